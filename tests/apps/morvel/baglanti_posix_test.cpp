// Links that a customer's archive brings into a job's folder: no run writes, removes or reads through them outside it.
#include <unistd.h>

#include <map>

#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/places.h"
#include "support/common/samples.h"
#include "support/liste/liste.h"

namespace morvel {
namespace {

using namespace testing;

/// Every entry below `klasor`, links not followed, with what it holds or where it leads.
std::map<std::string, std::string> goruntu(const fs::path& klasor) {
  std::map<std::string, std::string> girdiler;
  for (auto girdi = fs::recursive_directory_iterator(klasor); girdi != fs::recursive_directory_iterator(); ++girdi) {
    const std::string ad = os::to_text(girdi->path().lexically_relative(klasor));
    if (const std::optional<fs::path> hedef = os::link_target(girdi->path())) {
      girdiler[ad] = "-> " + os::to_text(*hedef);
    } else {
      girdiler[ad] = girdi->is_directory() ? "/" : os::read_file(girdi->path());
    }
  }
  return girdiler;
}

void baglanti(const fs::path& hedef, const fs::path& yol) {
  os::make_dirs(yol.parent_path());
  fs::create_symlink(hedef, yol);
}

struct Is {
  std::string ad;
  fs::path klasor;  ///< Copied whole into the test's folder.
  std::string liste;
  std::vector<std::string> secenekler;
  /// A drawing that the job would read, in whose place a link stands.
  std::string cizim;
};

class Baglantilar : public test::FreshData {
 protected:
  os::RunResult analiz(const Is& is) const {
    std::vector<std::string> secenekler{"analiz", os::to_text(isin_klasoru / is.liste), "-o", os::to_text(cikti)};
    secenekler.insert(secenekler.end(), is.secenekler.begin(), is.secenekler.end());
    return os::run({os::sibling_program("morvel"), secenekler}, {.time_limit_s = 300});
  }

  std::vector<Is> isler() const {
    const fs::path plaka = dir / "plaka";
    test::liste_yaz(plaka / "plaka.xlsx", {{"Level", "Part No", "Description", "Qty", "Unit", "Material"},
                                           {1, "G1", "Frame", 1, "pcs"},
                                           {2, "P1", "PL 8x200x300", 2, "pcs", "S235JR"}});
    std::vector<Is> hepsi{{"ornek", test::examples_dir() / "sehpa_isi", "MS-100_A.xlsx", {}, "MS-121_A_CON.dxf"},
                          {"plaka", plaka, "plaka.xlsx", {}, "P1_CON.dxf"}};
    if (test::has_samples()) {
      hepsi.push_back({"shredder",
                       test::sample("shredder"),
                       "parts-list.xlsx",
                       {"--profil", os::to_text(test::sample("shredder/profile.json"))},
                       "SHRPRO-V1 1000.02-A Bearing-coupling spacer - 10mm_QTY-1.dxf"});
    }
    return hepsi;
  }

  const fs::path isin_klasoru = dir / "is";
  const fs::path cikti = isin_klasoru / "out";
  const fs::path disari = dir / "disari";
};

/// A folder link that the run would write through is refused by name before anything is written; a file link that it
/// writes is replaced as a link; a list of the last run that names paths outside, or through a link, removes nothing;
/// drawings that lead out of the job's folder are named with their targets, and not read where they lead to the system.
TEST_F(Baglantilar, NothingOutsideTheOutputFolderChangesOnAnyJob) {
  for (const Is& is : isler()) {
    SCOPED_TRACE(is.ad);
    os::discard(isin_klasoru);
    os::discard(disari);
    os::copy(is.klasor, isin_klasoru);
    write("disari/kesim/MS-100_Barfit.dxf", "baskasinin");
    write("disari/Acinim/ACINIM_LISTESI.csv", "baskasinin");
    write("disari/teklif.html", "baskasinin");
    write("disari/rapor.xlsx", "baskasinin");
    write("disari/liste/silinmez.txt", "baskasinin");
    write("disari/cizim.dxf", "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n5\n20\n5\n40\n5\n0\nENDSEC\n0\nEOF\n");
    // Beside the list: a drawing of the job that leads outside, one that leads to the system, a loop and a device.
    const fs::path cizim = isin_klasoru / is.cizim;
    os::discard(cizim);
    baglanti(disari / "cizim.dxf", cizim);
    baglanti("/etc/passwd", isin_klasoru / "X-1_A_CON.dxf");
    baglanti("dongu.dxf", isin_klasoru / "dongu.dxf");
    baglanti("/dev/zero", isin_klasoru / "X-2_A_DRW.pdf");
    baglanti(disari / "yok.dxf", isin_klasoru / "X-3_A_CON.dxf");
    const std::map<std::string, std::string> once = goruntu(disari);

    // The last two lead to nothing: writing through them would create their targets.
    const std::vector<std::pair<fs::path, fs::path>> klasor_baglantilari{{"kesim", disari / "kesim"},
                                                                         {"kesim/Acinim", disari / "Acinim"},
                                                                         {".morvel.kilit", disari / "kilit"},
                                                                         {"kesim", disari / "yok"}};
    for (const auto& [klasor_baglantisi, hedef] : klasor_baglantilari) {
      os::discard(cikti);
      baglanti(hedef, cikti / klasor_baglantisi);
      const os::RunResult sonuc = analiz(is);
      EXPECT_EQ(sonuc.exit_code, 1) << klasor_baglantisi;
      EXPECT_THAT(sonuc.err, HasSubstr(os::to_text(cikti / klasor_baglantisi) + ": çıktı klasöründeki bu bağlantı"));
      EXPECT_FALSE(os::exists(cikti / "rapor.xlsx"));
      EXPECT_EQ(goruntu(disari), once);
    }

    os::discard(cikti);
    baglanti(disari / "teklif.html", cikti / "teklif.html");
    baglanti(disari / "rapor.xlsx", cikti / "rapor.xlsx");
    baglanti(disari / "liste", cikti / "eski");
    baglanti(disari / "yok.html", cikti / "is_emirleri.html");
    write("is/out/.morvel.json", fmt::format(R"({{"kaynak": "x", "dosyalar": ["../../disari/teklif.html", "{}",
                                                  "eski/silinmez.txt"]}})",
                                             os::to_text(disari / "rapor.xlsx")));
    const os::RunResult sonuc = analiz(is);
    EXPECT_NE(sonuc.exit_code, 1) << sonuc.err;
    EXPECT_EQ(goruntu(disari), once);
    for (const char* belge : {"teklif.html", "is_emirleri.html"}) {
      EXPECT_FALSE(os::link_target(cikti / belge)) << belge;
      EXPECT_THAT(os::read_file(cikti / belge), HasSubstr("<html")) << belge;
    }
    EXPECT_THAT(sonuc.out + sonuc.err,
                AllOf(HasSubstr(fmt::format("{}: iş klasörünün dışındaki {} dosyasına bağlantı; oradan okundu",
                                            is.cizim, os::to_text(disari / "cizim.dxf"))),
                      HasSubstr("X-1_A_CON.dxf: /etc/passwd konumuna bağlantı (bir sistem dosyası), okunmadı"),
                      HasSubstr("dongu.dxf: "), HasSubstr("X-2_A_DRW.pdf: /dev/zero konumuna bağlantı"),
                      HasSubstr(fmt::format("X-3_A_CON.dxf: {} konumuna bağlantı (bulunamadı), okunmadı",
                                            os::to_text(disari / "yok.dxf")))));
  }
}

}  // namespace
}  // namespace morvel
