// The command "kovex kur", run as a user would.
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"
#include "support/common/places.h"

namespace morvel::kovexcore {
namespace {

using KurKomutu = test::FreshData;
using testing::AllOf;
using testing::HasSubstr;

// Every test here goes through this helper, so each assertion sees only what a user would: exit
// status, standard output, standard error and the files left behind. The limit of 120 seconds
// bounds one run of the command.
os::RunResult kovex(std::vector<std::string> argumanlar) {
  return os::run({os::sibling_program("kovex"), std::move(argumanlar)}, {.time_limit_s = 120});
}

// Kept as text rather than a path, so that it goes straight into an argument list and can have a
// suffix joined to it.
const std::string PLAKA = os::to_text(test::examples_dir() / "plaka.kovex");

TEST_F(KurKomutu, WeighsThePlateAndWritesItAsStep) {
  // The test never makes the folder "yeni", so the command has to. The capital extension checks
  // that the format is matched without regard to case.
  const fs::path step = dir / "yeni" / "plaka.STP";
  const os::RunResult sonuc = kovex({"kur", "-o", os::to_text(step), PLAKA});
  ASSERT_EQ(sonuc.exit_code, 0) << sonuc.err;

  const Json ozet = json::parse(sonuc.out);
  EXPECT_EQ(ozet.at("hatalar"), Json::array());
  // The summary's figures are rounded, which is why exact comparison works. They agree with a 100
  // × 60 × 10 mm plate with an 11 mm hole through it: 60000 − π × 5.5² × 10 = 59049.668.
  EXPECT_EQ(ozet.at("kutle").at("hacim_mm3"), 59049.668);
  EXPECT_EQ(ozet.at("kutle").at("alan_mm2"), 15355.509);
  // 59049.668 mm³ at 7.85 g/cm³ is 0.46354 kg.
  EXPECT_EQ(ozet.at("kutle").at("kg"), 0.46354);

  const TopoDS_Shape okunan = step_oku(step)->sekil;
  // The volume measured from the file is not rounded but the expected figure is, so a tolerance is
  // needed.
  EXPECT_NEAR(hacim(okunan), 59049.668, 1e-3);
  // A box's six faces and the wall of the hole; its edges are the box's twelve, the hole's two
  // circles and the seam between them.
  EXPECT_EQ(yuz_sayisi(okunan), 7u);
  EXPECT_EQ(tekil_kenarlar(okunan).size(), 15u);
}

TEST_F(KurKomutu, ChoosesEachFilesFormatByItsExtension) {
  // Each mark is text from inside the format, so a file with the right name and the wrong content
  // fails. For 3MF it is an entry name, which a zip archive stores uncompressed.
  const std::pair<const char*, const char*> dosyalar[] = {{"a.igs", "IGES"},      {"a.iges", "IGES"},
                                                          {"a.stl", "STL"},       {"a.brep", "CASCADE Topology"},
                                                          {"a.obj", "\no Plaka"}, {"a.3MF", "3D/3dmodel.model"}};
  std::vector<std::string> argumanlar = {"kur", PLAKA};
  // One run gets six "-o" options, so a single build has to write all the files.
  for (const auto& [ad, iz] : dosyalar) argumanlar.insert(argumanlar.end(), {"-o", os::to_text(dir / ad)});
  const os::RunResult sonuc = kovex(argumanlar);
  ASSERT_EQ(sonuc.exit_code, 0) << sonuc.err;
  EXPECT_TRUE(json::try_parse(sonuc.out)) << sonuc.out;
  for (const auto& [ad, iz] : dosyalar) EXPECT_NE(os::read_file(dir / ad).find(iz), std::string::npos) << ad;
}

TEST_F(KurKomutu, FindsImportsBesideTheModel) {
  // This run must come first: it puts the STEP file in "ice" beside the model written next, which
  // names the file without its folder.
  ASSERT_EQ(kovex({"kur", PLAKA, "-o", os::to_text(dir / "ice" / "plaka.step")}).exit_code, 0);
  const fs::path model = write("m.kovex", R"({"ozellikler": [{"id": "s", "tur": "step", "kaynak": "plaka.step"}]})");
  EXPECT_THAT(kovex({"kur", os::to_text(model)}).out, testing::HasSubstr("59049.668"));
}

TEST_F(KurKomutu, TheExitStatusTellsFailureFromMisuse) {
  const os::RunResult hatali = kovex({"kur", os::to_text(write("a.kovex", R"({"ozellikler": [{"tur": "?"}]})"))});
  EXPECT_EQ(hatali.exit_code, 1);
  // The whole object is compared, so an extra key fails too. The feature has no id, hence the
  // null.
  EXPECT_EQ(json::parse(hatali.out),
            json::parse(R"({"hatalar": [{"id": null, "mesaj": "Bilinmeyen özellik: ?"}], "kutle": null})"));

  EXPECT_EQ(kovex({"kur", os::to_text(dir / "yok.kovex")}).exit_code, 1);
  EXPECT_EQ(kovex({"kur", os::to_text(write("b.kovex", "[1, 2"))}).exit_code, 1);
  // Damage that no feature owns still ends in an error record.
  for (const char* model : {R"({"ozellikler": "abc"})", "[1, 2]"}) {
    const os::RunResult bozuk = kovex({"kur", os::to_text(write("c.kovex", model))});
    EXPECT_EQ(bozuk.exit_code, 1) << model;
    const Json ozet = json::parse(bozuk.out);
    EXPECT_EQ(ozet.at("hatalar").size(), 1u) << model;
    EXPECT_EQ(ozet.at("kutle"), nullptr) << model;
  }
  // PLAKA is a regular file, so nothing can be created below it: a failed write gives 1, whereas
  // the unknown format below gives 2.
  EXPECT_EQ(kovex({"kur", PLAKA, "-o", PLAKA + "/altinda.step"}).exit_code, 1);
  const os::RunResult bicimsiz = kovex({"kur", PLAKA, "-o", "plaka.docx"});
  EXPECT_EQ(bicimsiz.exit_code, 2);
  EXPECT_THAT(bicimsiz.err, HasSubstr("Bilinmeyen dosya biçimi: plaka.docx (yazılabilenler: .step, .igs, .stl, .brep, "
                                      ".obj, .3mf)"));
  EXPECT_EQ(kovex({"kur"}).exit_code, 2);
  EXPECT_EQ(kovex({}).exit_code, 2);
}

/// A key written twice is refused as the settings refuse it, by its path: either value would give another part. So is
/// a text that would take gigabytes to read.
TEST_F(KurKomutu, AModelThatCannotSayWhatItMeansIsRefusedByName) {
  const std::string plaka = os::read_file(PLAKA);
  // The replacement matches the example's text literally, so respelling that entry in plaka.kovex
  // would leave this model undamaged and fail the test.
  const fs::path iki_kez =
      write("iki_kez.kovex", text::replace(plaka, R"("mesafe": 10)", R"("mesafe": 10, "mesafe": 1000)"));
  // The string value alone is one byte over the limit, whatever the rest of the model takes.
  const fs::path uzun = write(
      "uzun.kovex", text::replace(plaka, R"("mesafe": 10)",
                                  R"("mesafe": 10, "not": ")" + std::string(json::kMaxTextBytes + 1, 'x') + "\""));
  const std::pair<fs::path, std::string> durumlar[] = {{iki_kez, "ozellikler[].mesafe iki kez yazılmış"},
                                                       {uzun, "metin 64 MiB sınırından uzun"}};
  for (const auto& [model, hata] : durumlar) {
    const os::RunResult sonuc = kovex({"kur", os::to_text(model)});
    EXPECT_EQ(sonuc.exit_code, 1) << model;
    // The two streams are joined because the test asks only that the message names the file and
    // the cause, not where it is printed.
    EXPECT_THAT(sonuc.out + sonuc.err, AllOf(HasSubstr(os::to_text(model)), HasSubstr(hata)));
  }
}

TEST_F(KurKomutu, BuildsEveryExample) {
  for (const fs::path& yol : os::list_files_below(test::examples_dir())) {
    if (yol.extension() != ".kovex") continue;
    const os::RunResult sonuc = kovex({"kur", os::to_text(yol)});
    EXPECT_EQ(sonuc.exit_code, 0) << yol << sonuc.out << sonuc.err;
  }
}

}  // namespace
}  // namespace morvel::kovexcore
