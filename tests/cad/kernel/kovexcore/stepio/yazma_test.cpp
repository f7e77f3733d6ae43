// The STEP writers, checked by the kernel's reader and by the kernel-free one of the parts-list side.
#include "cad/kernel/kovexcore/stepio/yazma.h"

#include <Interface_Static.hxx>
#include <gp_Ax2.hxx>

#include "base/order.h"
#include "base/text.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "intake/step/parametre.h"
#include "intake/step/step.h"
#include "intake/step/varliklar.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"

namespace morvel::kovexcore {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class StepYazma : public test::FreshData {
 protected:
  /// The name of every entity of that type: a product's second text, which follows its id, any other's first.
  std::vector<std::string> adlar(std::string_view tip) const {
    std::vector<std::string> sonuc;
    for (const step::Varlik& varlik : step::varliklar(os::read_file(yol))) {
      if (varlik.tip == tip) sonuc.push_back(step::dizeler(varlik.param).at(tip == "PRODUCT" ? 1 : 0));
    }
    return sonuc;
  }

  TopoDS_Shape yerlesik(double x) const { return kup.Moved(oteleme({x, 0, 0})); }

  const fs::path yol = dir / "yeni klasör/çıktı.step";
  const TopoDS_Shape kup = test::kutu_kati({10, 10, 10});
  const TopoDS_Shape yuz = yuzler(test::kutu_kati({3, 3, 3}, {-5, 0, 0})).front();
};

TEST_F(StepYazma, ThePlainWayGivesOneProductUnderExactlyTheGivenName) {
  const YuzeyKaydi yuzey{"y1", yuz};
  step_yaz(kup, yol, "");
  EXPECT_THAT(adlar("PRODUCT"), ElementsAre("Kovex"));

  step_yaz(kap(Sekiller{yerlesik(20), yerlesik(40)}), yol, "Plaka", {}, {&yuzey, 1});
  EXPECT_THAT(adlar("PRODUCT"), ElementsAre("Plaka"));
  EXPECT_THAT(os::read_file(yol), HasSubstr("AUTOMOTIVE_DESIGN { 1 0 10303 214"));
  EXPECT_THAT(step_oku(yol)->sekil, test::Kaplar(Vec3{20, 0, 0}, Vec3{50, 10, 10}));
}

TEST_F(StepYazma, TheNamedWayGivesEverySolidAndSurfaceItsOwnProduct) {
  const Sekiller parcalar = {yerlesik(20), yerlesik(40), yerlesik(60), kup, yuzler(test::kutu_kati({2, 2, 2})).front()};
  const GovdeKaydi adlilar[] = {
      {.ad = "Sağ", .sekil = parcalar[1]}, {.ad = "İkinci", .sekil = parcalar[1]}, {.sekil = parcalar[2]}};
  const YuzeyKaydi yuzey{"y1", yuz};
  step_yaz(kap(parcalar), yol, "Şase", adlilar, {&yuzey, 1});

  EXPECT_THAT(adlar("PRODUCT"), ElementsAre("Şase", "Sağ", "Kovex", "Şase", "Şase", "Şase yüzey 1"));
  const auto okunan = step_oku(yol);
  EXPECT_NEAR(yuzey_alani(okunan->sekil), 4 * 600 + 4 + 9, 1e-6);
  EXPECT_THAT(okunan->parcalar.at(1).kati, test::Kaplar(Vec3{40, 0, 0}, Vec3{50, 10, 10}));

  step_yaz({}, yol, "Şase", adlilar, {&yuzey, 1});
  EXPECT_THAT(adlar("PRODUCT"), ElementsAre("Şase yüzey 1"));
}

/// A part is written under its number as the product's id and its name as the product's name, and both readers
/// read both back: the number as it is written, with no revision read out of its last digits. A part of no number
/// has an empty id, and both readers number it by its whole name, never by its first word.
TEST_F(StepYazma, APartIsWrittenUnderItsNumberAndNamedByItsName) {
  const auto urunler = [&] {
    std::vector<std::pair<std::string, std::string>> sonuc;
    for (const step::Varlik& varlik : step::varliklar(os::read_file(yol))) {
      if (varlik.tip == "PRODUCT")
        sonuc.emplace_back(step::dizeler(varlik.param).at(0), step::dizeler(varlik.param).at(1));
    }
    return sonuc;
  };
  using Urun = std::pair<std::string, std::string>;
  step_yaz(kup, yol, "Menteşe", {}, {}, "HNG-60");
  EXPECT_THAT(urunler(), ElementsAre(Urun{"HNG-60", "Menteşe"}));
  EXPECT_EQ(step_oku(yol)->parcalar.at(0).no, "HNG-60");
  const std::vector<Kalem> kalemler = step::step_oku(yol).kalemler;
  ASSERT_EQ(kalemler.size(), 2);
  EXPECT_EQ(std::tie(kalemler[1].objekt_id, kalemler[1].rev, kalemler[1].ad), std::tuple("HNG-60", "", "Menteşe"));

  step_yaz(kup, yol, "Support tube");
  EXPECT_THAT(urunler(), ElementsAre(Urun{"", "Support tube"}));
  EXPECT_EQ(step_oku(yol)->parcalar.at(0).no, "Support tube");
  const Kalem numarasiz = step::step_oku(yol).kalemler.at(1);
  EXPECT_EQ(std::tie(numarasiz.objekt_id, numarasiz.rev, numarasiz.ad), std::tuple("Support tube", "", "Support tube"));

  const Sekiller parcalar = {yerlesik(20), yerlesik(40), yerlesik(60)};
  const GovdeKaydi adlilar[] = {{.ad = "DP-21", .ic = "Dayanma plakası", .sekil = parcalar[0], .no = "DP-21"},
                                {.ad = "Pul", .ic = "ISO 7089 10", .sekil = parcalar[1], .standart = true}};
  step_yaz(kap(parcalar), yol, "Kapı grubu", adlilar, {}, "MT-5");
  EXPECT_THAT(urunler(), ElementsAre(Urun{"DP-21", "Dayanma plakası"}, Urun{"", "Pul"}, Urun{"MT-5", "Kapı grubu"}));
  const auto okunan = step_oku(yol);
  EXPECT_EQ(okunan->parcalar.at(0).no, "DP-21");
  EXPECT_EQ(okunan->parcalar.at(1).no, "Pul");
  std::vector<std::string> satirlar;
  for (const Kalem& kalem : step::step_oku(yol).kalemler) {
    satirlar.push_back(fmt::format("{} {}/{} {}", kalem.seviye, kalem.objekt_id, kalem.rev, kalem.ad));
  }
  EXPECT_THAT(satirlar, testing::IsSupersetOf({"1 DP-21/ Dayanma plakası", "1 Pul/ Pul", "1 MT-5/ Kapı grubu"}));
}

/// An assembly of placed parts is written as the model's product holding its parts, and a part placed many times is
/// one product placed as often: the analysis reads the assembly's number and name, and a copy costs a placement, not
/// its geometry once more. Both readers find every copy where it was placed.
TEST_F(StepYazma, AnAssemblyHoldsItsPartsOnceAndPlacesThemAsOftenAsTheModel) {
  const Sekiller parcalar = {yerlesik(0), yerlesik(20), yerlesik(40), test::kutu_kati({5, 5, 5}, {0, 30, 0})};
  std::vector<GovdeKaydi> adlilar;
  for (std::size_t i = 0; i < 3; ++i) {
    adlilar.push_back({.ad = "DP-21", .ic = "Dayanma plakası", .sekil = parcalar[i], .no = "DP-21"});
  }
  adlilar.push_back({.ad = "Pul", .ic = "ISO 7089 10", .sekil = parcalar[3], .standart = true});
  // Named by its number, as a shop names a part's file.
  const fs::path montaj = dir / "MT-5.step";
  step_yaz(kap(parcalar), montaj, "Kapı grubu", adlilar, {}, "MT-5");

  std::vector<std::string> urunler;
  int katilar = 0;
  for (const step::Varlik& varlik : step::varliklar(os::read_file(montaj))) {
    if (varlik.tip == "PRODUCT") urunler.push_back(step::dizeler(varlik.param).at(1));
    katilar += varlik.tip == "MANIFOLD_SOLID_BREP";
  }
  EXPECT_THAT(urunler, ElementsAre("Kapı grubu", "Dayanma plakası", "Pul"));
  EXPECT_EQ(katilar, 2);
  const auto okunan = step_oku(montaj);
  EXPECT_NEAR(isaretli_hacim(okunan->sekil), 3000 + 125, 1e-6);
  EXPECT_THAT(okunan->parcalar.at(2).kati, test::Kaplar(Vec3{40, 0, 0}, Vec3{50, 10, 10}));
  std::vector<std::string> satirlar;
  for (const Kalem& kalem : step::step_oku(montaj).kalemler) {
    satirlar.push_back(fmt::format("{} {} {} × {}", kalem.seviye, kalem.objekt_id, kalem.ad, kalem.miktar));
  }
  EXPECT_THAT(satirlar, ElementsAre("0 MT-5 Kapı grubu × 1", "1 DP-21 Dayanma plakası × 3", "1 Pul Pul × 1"));
}

TEST_F(StepYazma, CopiesOfOneSolidKeepTheirOwnNamesAndPlaces) {
  gp_Trsf ayna;
  ayna.SetMirror(gp_Ax2({}, {1, 0, 0}));
  const std::string zor_ad = "L'köşe (1); " + text::repeat("Çğİ", 40);
  const MontajKatisi parcalar[] = {
      {"A", yerlesik(20)}, {"B", yerlesik(40)}, {"C", kup}, {"D", kup}, {zor_ad, kup.Moved(ayna, false)}};
  step_montaj_yaz(parcalar, yol, "");

  EXPECT_THAT(adlar("PRODUCT"), ElementsAre("Kovex", "A", "B", "C", "D", zor_ad));
  EXPECT_THAT(adlar("ADVANCED_BREP_SHAPE_REPRESENTATION"),
              ElementsAre("A-MODEL", "B-MODEL", "C-MODEL", "D-MODEL", zor_ad + "-MODEL"));
  EXPECT_THAT(os::read_file(yol), Not(HasSubstr("SURFACE_CURVE")));
  EXPECT_EQ(Interface_Static::IVal("write.surfacecurve.mode"), 1);

  const auto okunan = step_oku(yol);
  EXPECT_NEAR(isaretli_hacim(okunan->sekil), 5000, 1e-6);
  EXPECT_THAT(okunan->parcalar.at(1).kati, test::Kaplar(Vec3{40, 0, 0}, Vec3{50, 10, 10}));
  EXPECT_THAT(okunan->parcalar.at(4).kati, test::Kaplar(Vec3{-10, 0, 0}, Vec3{0, 10, 10}));
  EXPECT_EQ(okunan->parcalar.at(4).ad, zor_ad);
}

TEST_F(StepYazma, ThePartsListReaderCountsEqualNamesAndGroups) {
  const MontajKatisi parcalar[] = {{"A", yerlesik(20)},
                                   {"Boru", yerlesik(40), "Çerçeve"},
                                   {"B", yerlesik(60), "Tek"},
                                   {"Boru", yerlesik(80), "Çerçeve"}};
  step_montaj_yaz(parcalar, yol, "Masa", {{"Çerçeve", 3}, {"Tek", 0}});
  std::vector<std::string> satirlar;
  for (const Kalem& kalem : step::step_oku(yol).kalemler) {
    satirlar.push_back(fmt::format("{} {} x{}", kalem.seviye, kalem.ad, kalem.miktar));
  }
  EXPECT_THAT(satirlar, ElementsAre("0 Masa x1", "1 A x1", "1 Çerçeve x3", "2 Boru x2", "1 Tek x1", "2 B x1"));
}

TEST_F(StepYazma, Failures) {
  EXPECT_ERROR(step_yaz({}, yol), KovexHata, "Dışa aktarılacak bir katı ya da yüzey yok");
  EXPECT_ERROR(step_montaj_yaz({}, yol, "A"), KovexHata, "Analiz edilecek bir katı yok");
  EXPECT_ERROR(step_yaz(kup, os::make_dirs(yol)), KovexHata,
               "STEP dosyası yazılamadı (Dosya yazılamadı: " + os::to_text(yol) + " (Is a directory))");
}

}  // namespace
}  // namespace morvel::kovexcore
