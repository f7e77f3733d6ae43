// The command "kovex cizim", run as a user would.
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

  /// The texts in the drawing of an example, which must come out without any complaint.
  std::vector<std::string> yazilar(const char* ornek, const std::string& dil = "tr") const {
    const os::RunResult sonuc = ciz(test::examples_dir() / ornek, "resim.DXF", dil);
    EXPECT_EQ(sonuc.exit_code, 0);
    EXPECT_EQ(sonuc.err, "");
    std::vector<std::string> metinler;
    for (const dxffile::Entity& varlik : dxffile::read(dir / "resim.DXF").entities) {
      if (const auto* yazi = varlik.as<dxffile::Text>()) metinler.push_back(yazi->content);
    }
    return metinler;
  }
};

TEST_F(CizimKomutu, AMachinedPartHasItsThreadsSectionAndDetail) {
  EXPECT_THAT(yazilar("yatak.kovex"), AllOf(IsSupersetOf({"2× M6", "4× Ø11", "A-A", "DETAY B (2:1)", "1010   Rev. B"}),
                                            Not(Contains("PARÇA LİSTESİ"))));
}

// The tray's own K is 0.42 (332,92 × 227,92); it is cut by the shop's, 0.27311 by default, as its STEP is analysed.
TEST_F(CizimKomutu, ABentSheetGetsItsFlatPatternByTheShopsK) {
  EXPECT_THAT(yazilar("tepsi.kovex"), Contains("AÇINIM · 332 × 227 · t 2"));
}

TEST_F(CizimKomutu, AWeldedFrameGetsItsThreeLists) {
  EXPECT_THAT(yazilar("sehpa.kovex", "en"), IsSupersetOf({"PARTS LIST", "Uç kapağı 8×80×80", "0,39", "CUT LIST", "2784",
                                                          "WELD SUMMARY", "Weld: a4 × 80 mm"}));
}

TEST_F(CizimKomutu, ThePartsListHoldsThePartBesideItsBolts) {
  // The flange weighs 1,123 kg and each bolt 0,032 kg, 1,25 kg together as the title block says.
  EXPECT_THAT(yazilar("flans.kovex"), IsSupersetOf({"PARÇA LİSTESİ", "FL-120", "Bağlantı flanşı", "1,12", "1,25"}));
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
                                      "Kaynak: a4 × 80 mm", "10", "8,86"}));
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
