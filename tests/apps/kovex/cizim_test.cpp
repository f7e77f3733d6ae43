// The command "kovex cizim", run as a user would.
#include "apps/kovex/modeller.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "formats/dxffile/dxffile.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"
#include "support/common/places.h"

namespace morvel::kovexcore {
namespace {

using namespace testing;

class CizimKomutu : public test::FreshData {
 protected:
  os::RunResult ciz(const fs::path& model, const fs::path& dosya, const std::string& dil = "tr") const {
    return os::run(
        {os::sibling_program("kovex"), {"cizim", os::to_text(model), "-o", os::to_text(dir / dosya), "--dil", dil}},
        {.time_limit_s = 120});
  }

  /// The texts in the drawing of a model, which must come out without any complaint.
  std::vector<std::string> yazilar(const fs::path& model, const std::string& dil = "tr") const {
    const os::RunResult sonuc = ciz(model, "resim.DXF", dil);
    EXPECT_EQ(sonuc.exit_code, 0);
    EXPECT_EQ(sonuc.err, "");
    std::vector<std::string> metinler;
    for (const dxffile::Entity& varlik : dxffile::read(dir / "resim.DXF").entities) {
      if (const auto* yazi = varlik.as<dxffile::Text>()) metinler.push_back(yazi->content);
    }
    return metinler;
  }
  std::vector<std::string> yazilar(const char* ornek, const std::string& dil = "tr") const {
    return yazilar(test::examples_dir() / ornek, dil);
  }
};

/// A hole from the top face of a plate `kalinlik` thick; `alanlar` says what kind.
std::string delik(std::string_view id, Vec2 konum, double kalinlik, std::string_view alanlar) {
  return fmt::format(R"({{"id": "{}", "tur": "delik", "duzlem": {{"o": [0, 0, {}]}}, "konum": [{}, {}], {}}})", id,
                     kalinlik, konum.x, konum.y, alanlar);
}

// Each hole is called out as what it is, and holes that share a head's diameter stay apart.
TEST_F(CizimKomutu, AHoleCalloutSaysWhatTheHoleIs) {
  const std::string ozellikler = test::dizi({
      test::blok(160, 60, 20),
      delik("kademe", {20, 30}, 20, R"("tip": "kademe", "cap": 11, "ustCap": 18, "ustDerinlik": 11)"),
      delik("havsa", {50, 30}, 20, R"("tip": "havsa", "cap": 9, "ustCap": 18, "havsaAci": 90)"),
      delik("kor", {80, 30}, 20, R"("cap": 6, "derinlik": 15)"),
      delik("m1", {110, 15}, 20, R"("tip": "disli", "dis": {"boyut": "M8", "derinlik": 12}, "derinlik": 12)"),
      delik("m2", {110, 45}, 20, R"("tip": "disli", "dis": {"boyut": "M8", "derinlik": 12}, "derinlik": 12)"),
      delik("m3", {140, 30}, 20, R"("tip": "disli", "dis": {"boyut": "M6"}, "derinlik": 16)"),
      delik("gecen", {140, 10}, 20, R"("cap": 6, "derinlik": 25)"),
  });
  const fs::path model = write("plaka.kovex", R"({"no": "PL-1", "ozellikler": [)" + ozellikler + "]}");
  const std::vector<std::string> metinler = yazilar(model);
  EXPECT_THAT(metinler, IsSupersetOf({"Ø11, kademe Ø18 × 11", "Ø9, havşa Ø18 × 90°", "Ø6 ↧15", "2× M8 ↧12", "M6 ↧16",
                                      "Ø6", "160", "60", "20"}));
  EXPECT_THAT(metinler, Not(Contains(HasSubstr("2× Ø18"))));
  EXPECT_THAT(yazilar(model, "en"), IsSupersetOf({"Ø11, c'bore Ø18 × 11", "Ø9, c'sink Ø18 × 90°"}));
}

// The bolts stand out of the plate and cover its holes: the holes are called out, the heads are not, and the height
// is the plate's own 10 mm.
TEST_F(CizimKomutu, BoltsInAPartAreNeitherCalledOutNorDimensioned) {
  const std::string ozellikler = test::dizi({
      test::blok(80, 40, 10),
      test::eskiz("e", R"({"t": "daire", "c": [20, 20], "r": 4.5}, {"t": "daire", "c": [60, 20], "r": 4.5})",
                  R"({"o": [0, 0, 10]})"),
      R"({"id": "d", "tur": "delik", "eskiz": "e", "tip": "kademe", "std": "M8"})",
      R"({"id": "c1", "tur": "standart", "tip": "imbus", "boyut": "M8", "boy": 30, "delik": "d", "delikSira": 0})",
      R"({"id": "c2", "tur": "standart", "tip": "imbus", "boyut": "M8", "boy": 30, "delik": "d", "delikSira": 1})",
  });
  const std::vector<std::string> metinler =
      yazilar(write("plaka.kovex", R"({"no": "PL-2", "ozellikler": [)" + ozellikler + "]}"));
  EXPECT_THAT(metinler, IsSupersetOf({"2× Ø9, kademe Ø15 × 9", "80", "40", "10"}));
  EXPECT_THAT(metinler, Not(Contains(AnyOf(StartsWith("2× Ø13"), StartsWith("2× Ø15"), "39"))));
}

TEST_F(CizimKomutu, AMachinedPartHasItsThreadsSectionAndDetail) {
  EXPECT_THAT(yazilar("yatak.kovex"),
              AllOf(IsSupersetOf({"2× M6 ↧10 / Ø5 ↧13", "4× Ø11", "A-A", "DETAY B (2:1)", "1010   Rev. B", "1 / 1"}),
                    Not(Contains("PARÇA LİSTESİ"))));
}

// The tray's own K is 0.42 (332,92 × 227,92); it is cut by the shop's, 0.27311 by default, as its STEP is analysed.
TEST_F(CizimKomutu, ABentSheetGetsItsFlatPatternByTheShopsK) {
  EXPECT_THAT(yazilar("tepsi.kovex"), Contains("AÇINIM · 332 × 227 · t 2"));
}

// The cut list names the bars as the job buys them, "Kutu profil 40x40x2", not as the model names its profile.
TEST_F(CizimKomutu, AWeldedFrameGetsItsThreeLists) {
  EXPECT_THAT(yazilar("sehpa.kovex", "en"),
              IsSupersetOf({"PARTS LIST", "Uç kapağı 8×80×80", "0,39", "CUT LIST", "2784", "Kutu profil 40x40x2",
                            "WELD SUMMARY", "Weld: a4 × 40 mm", "TOTAL: 80 mm",
                            // Both sheets have a title block that numbers them.
                            "1 / 2", "2 / 2", "SHEET", "PAPER"}));
}

TEST_F(CizimKomutu, ThePartsListHoldsThePartBesideItsBolts) {
  // The flange weighs 1,123 kg and each bolt 0,032 kg, 1,25 kg together as the title block says.
  EXPECT_THAT(yazilar("flans.kovex"), IsSupersetOf({"PARÇA LİSTESİ", "FL-120", "Bağlantı flanşı", "1,12", "1,25"}));
  // In English, the bolts' kind is named in English too.
  EXPECT_THAT(yazilar("flans.kovex", "en"),
              AllOf(Contains("Socket head cap screw ISO 4762 M10x30"), Not(Contains(HasSubstr("imbus")))));
}

TEST_F(CizimKomutu, AnAssemblyListsThePartsOfItsPartsWithTheirCutsAndWelds) {
  for (const char* parca : {"sehpa", "flans"}) {
    write(fmt::format("{}.kovex", parca), os::read_file(test::examples_dir() / fmt::format("{}.kovex", parca)));
  }
  const fs::path montaj = write("montaj.kovex", R"({"no": "MT-1", "ozellikler": [
    {"id": "p1", "tur": "parca", "no": "sehpa", "sabit": true},
    {"id": "p2", "tur": "parca", "no": "flans", "m": [1, 0, 0, 1000, 0, 1, 0, 0, 0, 0, 1, 0]}]})");
  ASSERT_EQ(ciz(montaj, "montaj.dxf").exit_code, 0);
  std::vector<std::string> metinler;
  for (const dxffile::Entity& varlik : dxffile::read(dir / "montaj.dxf").entities) {
    if (const auto* yazi = varlik.as<dxffile::Text>()) metinler.push_back(yazi->content);
  }
  // The frame 6,46 kg, two gussets, two caps, the flange and its four bolts: 8,86 kg in 10 pieces.
  EXPECT_THAT(metinler, IsSupersetOf({"Takviye sacı 5×100×100", "ISO 4762 M10×30", "KESİM LİSTESİ", "2784",
                                      "Kaynak: a4 × 40 mm", "10", "8,86"}));
  // Each part under its own number, as its own drawing's title block gives it, not the file it was placed from.
  EXPECT_THAT(metinler, AllOf(IsSupersetOf({"1004", "FL-120"}), Not(Contains(AnyOf("sehpa", "flans")))));
}

// An imported part is listed under the number that its file gives it, as every road numbers it, never under the name
// of the feature that imports it.
TEST_F(CizimKomutu, AnImportedPartIsListedByItsOwnNumber) {
  const fs::path plaka = write("PL-01.kovex", R"({"no": "PL-01", "ad": "Taban plakası", "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [200, 100]}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 5}]})");
  os::make_dirs(dir / "ice");
  ASSERT_EQ(
      os::run({os::sibling_program("kovex"), {"kur", os::to_text(plaka), "-o", os::to_text(dir / "ice/PL-01.step")}})
          .exit_code,
      0);
  const fs::path model = write("IM-01.kovex", R"({"no": "IM-01", "ad": "İthal plaka", "ozellikler": [
    {"id": "s1", "tur": "step", "kaynak": "PL-01.step", "ad": "Dış plaka"}]})");
  const std::vector<std::string> metinler = yazilar(model);
  EXPECT_THAT(metinler, AllOf(IsSupersetOf({"PARÇA LİSTESİ", "PL-01", "Taban plakası"}), Not(Contains("Dış plaka"))));
}

// A frame of round tube whose crossbar meets its posts in T-joints is left by the kernel in two solids, which are one
// welded part: placed twice, it is listed twice at its whole weight (8,53 kg by hand from its four members), as the job
// lists it, not four times at half of it.
TEST_F(CizimKomutu, AFrameInPiecesIsListedOnceForEachPlacement) {
  write("FR-03.kovex", test_modelleri::BORU_CERCEVE);
  const fs::path model = write("AS-21.kovex", R"({"ad": "İki çerçeve", "no": "AS-21", "ozellikler": [
    {"id": "p1", "tur": "parca", "no": "FR-03", "sabit": true},
    {"id": "p2", "tur": "parca", "no": "FR-03", "sabit": true, "m": [1, 0, 0, 2000, 0, 1, 0, 0, 0, 0, 1, 0]}]})");
  const std::vector<std::string> metinler = yazilar(model);
  const auto satir = std::ranges::find(metinler, "FR-03");
  ASSERT_GE(metinler.end() - satir, 6);
  EXPECT_THAT(std::vector(satir, satir + 6), ElementsAre("FR-03", "Boru çerçeve", "2", "—", "8,53", "17,06"));
}

// A part placed in both hands is two parts, as the job holds it: a block with a blind hole off its centre lines, placed
// twice as drawn and once mirrored, is listed as two of its number and one of its other hand.
TEST_F(CizimKomutu, ThePartsListHoldsThePartsOtherHandApart) {
  write("EL-1.kovex", R"({"no": "EL-1", "ad": "Köşe takozu", "ozellikler": [)" + test::blok(40, 20, 10) + R"(,
    {"id": "d", "tur": "delik", "cap": 6, "derinlik": 5, "konum": [10, 5],
     "duzlem": {"o": [0, 0, 10], "n": [0, 0, 1], "x": [1, 0, 0]}}]})");
  const fs::path model = write("MT-3.kovex", R"({"no": "MT-3", "ozellikler": [
    {"id": "p1", "tur": "parca", "no": "EL-1", "sabit": true},
    {"id": "p2", "tur": "parca", "no": "EL-1", "sabit": true, "m": [-1, 0, 0, -100, 0, 1, 0, 0, 0, 0, 1, 0]},
    {"id": "p3", "tur": "parca", "no": "EL-1", "sabit": true, "m": [0, -1, 0, 0, 1, 0, 0, 100, 0, 0, 1, 0]}]})");
  const std::vector<std::string> metinler = yazilar(model);
  const auto satir = [&](std::string_view no) {
    const auto yer = std::ranges::find(metinler, no);
    return metinler.end() - yer < 3 ? std::vector<std::string>{} : std::vector(yer, yer + 3);
  };
  EXPECT_THAT(satir("EL-1"), ElementsAre("EL-1", "Köşe takozu", "2"));
  EXPECT_THAT(satir("EL-1-AYNA"), ElementsAre("EL-1-AYNA", "Köşe takozu (ayna)", "1"));
}

// A flat pattern on an assembly's sheet is named by its part; where the flats are of two parts, none is drawn, since
// the one would be taken for the other's.
TEST_F(CizimKomutu, AnAssemblysFlatPatternIsNumberedOrNoneIsDrawn) {
  std::string tepsi = os::read_file(test::examples_dir() / "tepsi.kovex");
  tepsi.replace(tepsi.find(R"("no": "tepsi")"), 13, R"("no": "TP-9")");
  write("t_9.kovex", tepsi);
  write("taban.kovex", R"({"no": "TB-1", "ozellikler": [)" + test::blok(400, 300, 5) + "]}");
  const fs::path montaj = write("montaj.kovex", R"({"no": "MT-2", "ozellikler": [
    {"id": "p1", "tur": "parca", "no": "taban", "sabit": true},
    {"id": "p2", "tur": "parca", "no": "t_9", "m": [1, 0, 0, 20, 0, 1, 0, 20, 0, 0, 1, 5]}]})");
  EXPECT_THAT(yazilar(montaj), Contains(StartsWith("AÇINIM TP-9 · 332 × 227 · t 2")));
  EXPECT_THAT(yazilar("kapakli-tepsi.kovex"), Not(Contains(StartsWith("AÇINIM"))));
}

// What is left of a model whose feature failed would read as the part's drawing, with its weight and blank: the
// drawing is not written, as neither its STEP nor its bridge is, and every program names the failure alike. A model
// that places itself fails so too, and so on every program.
TEST_F(CizimKomutu, AFailedFeatureIsReportedAndNothingIsDrawn) {
  const std::string yarim = R"({"ozellikler": [)" + test::blok(9, 9, 9) + R"(, {"id": "x", "tur": "ekstruzyon"}]})";
  const std::string kendi =
      R"({"no": "KENDI", "ozellikler": [)" + test::blok(9, 9, 9) + R"(, {"id": "k", "tur": "parca", "no": "KENDI"}]})";
  const std::pair<std::string, std::string> DURUMLAR[] = {
      {os::to_text(write("yarim.kovex", yarim)), "kovex: x: "},
      {os::to_text(write("KENDI.kovex", kendi)),
       "kovex: k: KENDI kendi içinde kullanılamaz (iç içe montaj döngüsü: KENDI → "
       "KENDI)\n"},
  };
  for (const auto& [model, hata] : DURUMLAR) {
    const os::RunResult sonuc = ciz(model, "yarim.pdf");
    EXPECT_EQ(sonuc.exit_code, 1) << model;
    EXPECT_THAT(sonuc.err, AllOf(HasSubstr(hata), HasSubstr("kovex: model kurulamadı, resim çizilmedi"),
                                 Not(HasSubstr(R"("mesaj")"))))
        << model;
    EXPECT_FALSE(fs::exists(dir / "yarim.pdf")) << model;
    const os::RunResult kurulan =
        os::run({os::sibling_program("kovex"), {"kur", model, "-o", os::to_text(dir / "y.step")}});
    EXPECT_EQ(kurulan.exit_code, 1) << model;
    EXPECT_FALSE(fs::exists(dir / "y.step")) << model;
    const os::RunResult kopru = os::run({os::sibling_program("kovex"), {"kopru", model, "-o", os::to_text(dir / "k")}});
    EXPECT_EQ(kopru.exit_code, 1) << model;
    EXPECT_THAT(kopru.err, HasSubstr(hata)) << model;
  }
}

TEST_F(CizimKomutu, RefusesWhatItCannotDraw) {
  const fs::path bos = write("bos.kovex", R"({"ozellikler": []})");
  EXPECT_EQ(ciz(bos, "a.svg").exit_code, 2);
  // A file from outside, or a folder, is named for what it is.
  const os::RunResult step = ciz(write("parca.step", "ISO-10303-21;"), "a.pdf");
  EXPECT_EQ(step.exit_code, 1);
  EXPECT_THAT(step.err, HasSubstr("bir Kovex modeli (.kovex) değil, bir .step dosyası; dışarıdan gelen bir dosyayı "
                                  "`kovex kopru` analize hazırlar"));
  EXPECT_THAT(ciz(dir.path(), "a.pdf").err, HasSubstr("(bir klasör, dosya değil)"));
  EXPECT_EQ(ciz(bos, "a.pdf", "de").exit_code, 2);
  const os::RunResult sonuc = ciz(bos, "a.pdf");
  EXPECT_EQ(sonuc.exit_code, 1);
  EXPECT_EQ(sonuc.err, "kovex: Teknik resim için önce bir gövde oluşturun\n");
  EXPECT_FALSE(os::exists(dir / "a.pdf"));
}

}  // namespace
}  // namespace morvel::kovexcore
