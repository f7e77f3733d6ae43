// The documents of a whole job hold together: the hours that the package and the work orders plan are those that the
// costing charges, and the costing times the laser on what the cutting files cut.
#include <nlohmann/json.hpp>

#include <fmt/core.h>

#include <map>

#include "base/geometry.h"
#include "base/json.h"
#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"
#include "formats/dxffile/dxffile.h"
#include "formats/dxffile/geometry.h"
#include "formats/xlsx/reader.h"
#include "model/bukumkayit/katman.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/places.h"
#include "support/common/samples.h"
#include "support/xlsxref/xlsxref.h"

namespace morvel {
namespace {

/// The hours of an operation by its first word in lower case: "kesim", "boya", ...
using Saatler = std::map<std::string, double>;

std::string islem(const Cell& hucre) {
  return text::lower(text::split(text::replace(hucre.to_text(), "ü", "u"), " ").front());
}

const xlsx::Sheet& sayfa(const std::vector<xlsx::Sheet>& sayfalar, std::string_view ad) {
  for (const xlsx::Sheet& s : sayfalar) {
    if (s.name == ad) return s;
  }
  throw InvalidValue("no sheet {}", ad);
}

class Tutarlilik : public test::FreshData {
 protected:
  void calistir(const fs::path& liste, std::vector<std::string> secenekler = {}) {
    os::discard(cikti);  // Each package is named by the second it was written in, so the folder would keep them all.
    secenekler.insert(secenekler.begin(), {"analiz", os::to_text(liste), "-o", os::to_text(cikti)});
    os::run({os::sibling_program("morvel"), secenekler}, {.time_limit_s = 300});
    rapor = xlsx::read(cikti / "rapor.xlsx");
  }

  /// The operations sheet: the hours of each operation, and per part its contour in m and its pierces.
  Saatler ucretlenen() const {
    Saatler saatler;
    for (const Row& satir : sayfa(rapor, "Operasyonlar").table()) {
      if (satir.size() < 2 || !satir[1].is_number() || text::upper(satir[0].to_text()) == "TOPLAM") continue;
      if (satir[0].to_text().starts_with("Toplam") || satir[0].to_text().starts_with("Adam")) break;
      saatler[islem(satir[0])] += satir[1].to_real();
    }
    return saatler;
  }

  Saatler is_emirlerinde() const {
    Saatler saatler;
    for (const Row& satir : sayfa(rapor, "İş Emirleri").table()) {
      if (satir.size() > 7 && satir[7].is_number()) saatler[islem(satir[1])] += satir[7].to_real();
    }
    return saatler;
  }

  Saatler pakette() const {
    Saatler saatler;
    for (const fs::path& dosya : os::list_dir(cikti)) {
      if (dosya.extension() != ".selvo") continue;
      const Json paket = json::parse(os::read_file(dosya));
      for (const Json& parca : paket["parcalar"]) {
        for (const auto& [ad, saat] : parca["sureler_saat"].items()) {
          saatler[ad] += saat.get<double>() * parca["etkin"].get<double>();
        }
      }
    }
    return saatler;
  }

  /// Per part number, the length in m and the pierces of the first piece that the cutting files place.
  std::map<std::string, std::pair<double, int>> kesilen() const {
    std::map<std::string, std::pair<double, int>> parcalar;
    for (const fs::path& dosya : os::list_dir(cikti / "kesim")) {
      const std::string ad = os::to_text(dosya.filename());
      if (!text::contains(ad, "_Kesim_") || ad.ends_with("_Kesim_Listesi.dxf") || dosya.extension() != ".dxf") continue;
      const dxffile::Document cizim = dxffile::read(dosya);
      std::map<std::string, std::vector<dxffile::Entity>> parcada;  // By the piece's tag.
      for (const dxffile::Entity& varlik : cizim.entities) {
        const auto* etiket = varlik.find_xdata("QVTK");
        if (!etiket || etiket->empty() || !text::is_one_of(varlik.layer, {"PARCA", "DELIK"})) continue;
        parcada[etiket->front().value].push_back(varlik);
      }
      for (const auto& [etiket, varliklar] : parcada) {
        const Json tag = json::parse(etiket);
        const std::string no = json::if_truthy(tag, "o").text_or("");
        if (no.empty() || parcalar.contains(no)) continue;
        double uzunluk = 0;
        for (const dxffile::Entity& varlik : varliklar) uzunluk += geom::length(dxffile::flatten(varlik, 1e-4));
        parcalar[no] = {uzunluk / 1000, bukumkayit::kesim_yollari(varliklar).delme};
      }
    }
    return parcalar;
  }

  /// Holds the package and the work orders against the costing, and the costing's cut against the cutting files.
  void hepsi_uyar() const {
    const Saatler ucret = ucretlenen();
    for (const auto& [ad, plan] : {std::pair{"paket", pakette()}, {"iş emirleri", is_emirlerinde()}}) {
      for (const auto& [islem_adi, saat] : ucret) {
        EXPECT_NEAR(plan.contains(islem_adi) ? plan.at(islem_adi) : 0, saat, 0.01 + 0.001 * saat) << ad << islem_adi;
      }
    }
    const auto dosyada = kesilen();
    int karsilastirilan = 0;
    for (const Row& satir : sayfa(rapor, "Operasyonlar").table()) {
      if (satir.size() < 6 || !satir[4].is_number() || !satir[5].is_number()) continue;
      const auto parca = dosyada.find(satir[0].to_text());
      if (parca == dosyada.end()) continue;
      ++karsilastirilan;
      EXPECT_NEAR(satir[4].to_real(), parca->second.first, 0.006) << satir[0].to_text();
      EXPECT_EQ(satir[5].to_real(), parca->second.second) << satir[0].to_text();
    }
    EXPECT_GT(karsilastirilan, 0);
  }

  /// The value beside the first label of the sheet that starts with `etiket`.
  double degeri(std::string_view sayfa_adi, std::string_view etiket) const {
    for (const Row& satir : sayfa(rapor, sayfa_adi).table()) {
      if (satir.size() > 1 && satir[0].to_text().starts_with(etiket) && satir[1].is_number()) return satir[1].to_real();
    }
    ADD_FAILURE() << sayfa_adi << ": no row " << etiket;
    return 0;
  }

  /// Every document states the one labour that is quoted: the cost sheet's man-days are those that the plan and the
  /// quotation show, and its amount is the quotation's.
  void emek_uyar(bool operasyonla) const {
    const double adam_gun = degeri("Maliyet", "Gereken adam-gün");
    const double iscilik = degeri("Maliyet", "İşçilik maliyeti (");
    EXPECT_NEAR(degeri("Gantt", "Toplam adam-gün"), adam_gun, 0.011);
    EXPECT_NEAR(degeri("Maliyet", operasyonla ? "İşçilik — operasyon" : "İşçilik — kg/gün"), iscilik, 0.005);
    for (const Row& satir : sayfa(rapor, "Teklif").table()) {
      if (satir.size() > 4 && satir[0].to_text() == "İşçilik") {
        EXPECT_NEAR(satir[4].to_real(), iscilik, 0.005);
      }
    }
    if (operasyonla) {
      EXPECT_NEAR(degeri("Operasyonlar", "Adam-gün eşdeğeri"), adam_gun, 0.005);
      EXPECT_NEAR(degeri("Operasyonlar", "Toplam işçilik"), iscilik, 0.005);
    }
    const std::string teklif = os::read_file(cikti / "teklif.html");
    const std::string gosterilen = text::replace(fmt::format("{:.1f}", adam_gun), ".", ",");
    // Of several products, the label says that the man-days are of them all.
    EXPECT_THAT(teklif, testing::ContainsRegex("Gereken adam-gün(, [0-9]+ adet)?</th><td>" + gosterilen + "<"));
  }

  const fs::path cikti = dir / "out";
  std::vector<xlsx::Sheet> rapor;
};

TEST_F(Tutarlilik, TheExampleJobStatesOneLabourForAnyNumberOfProductsAndEitherMethod) {
  const fs::path ornek = test::examples_dir() / "sehpa_isi/MS-100_A.xlsx";
  os::copy(ornek.parent_path() / "veri", data_dir.path());
  const fs::path ayar_dosyasi = data_dir.path() / "ayarlar.json";
  const Json ayarlar = json::parse(os::read_file(ayar_dosyasi));
  for (const bool operasyonla : {false, true}) {
    Json ayar = ayarlar;
    ayar["operasyon_ayarlari"]["yontem"] = operasyonla ? "operasyon" : "kg_gun";
    os::write_file(ayar_dosyasi, ayar.dump());
    for (const char* adet : {"1", "3", "5"}) {
      SCOPED_TRACE(fmt::format("--adet {}, yontem {}", adet, operasyonla ? "operasyon" : "kg_gun"));
      calistir(ornek, {"--adet", adet});
      hepsi_uyar();
      emek_uyar(operasyonla);
    }
  }
}

TEST_F(Tutarlilik, TheShredderPlansWhatItChargesAndChargesWhatItCuts) {
  SKIP_WITHOUT_SAMPLES();
  calistir(test::sample("shredder/parts-list.xlsx"), {"--profil", os::to_text(test::sample("shredder/profile.json"))});
  hepsi_uyar();
}

// Every sheet of both jobs' workbooks, every cell as read back, written again by our writer and by the workbook library
// as a second witness: both read back alike.
class IkiYazici : public Tutarlilik {
 protected:
  void iki_yaziciyla_tut() {
    for (const char* kitap : {"rapor.xlsx", "kaynak_takip.xlsx"}) {
      SCOPED_TRACE(kitap);
      const auto sayfalar = xlsx::read(cikti / kitap, {.formulas = xlsx::Formulas::kAsText});
      const os::TempDir yer;
      EXPECT_THAT(test::writers_differ(sayfalar, yer.path()), testing::IsEmpty());
    }
  }
};

TEST_F(IkiYazici, EverySheetOfTheExampleJobReadsBackAlikeFromEitherWriter) {
  const fs::path ornek = test::examples_dir() / "sehpa_isi/MS-100_A.xlsx";
  os::copy(ornek.parent_path() / "veri", data_dir.path());
  calistir(ornek);
  iki_yaziciyla_tut();
}

TEST_F(IkiYazici, EverySheetOfTheShredderReadsBackAlikeFromEitherWriter) {
  SKIP_WITHOUT_SAMPLES();
  calistir(test::sample("shredder/parts-list.xlsx"), {"--profil", os::to_text(test::sample("shredder/profile.json"))});
  iki_yaziciyla_tut();
}

}  // namespace
}  // namespace morvel
