// Cut lengths, and the hours of each operation.
#include "costing/operasyon/operasyon.h"

#include <nlohmann/json.hpp>
#include <numbers>

#include "analysis/analiz/analiz.h"
#include "services/depo/depo.h"
#include "support/common/expect.h"
#include "support/dxf/drawings.h"
#include "support/liste/liste.h"
#include "support/urun/urun.h"

namespace morvel::operasyon {
namespace {

using std::nullopt;
using std::numbers::pi;
using testing::ElementsAre;
using testing::IsEmpty;

// Checks the way from a drawing to labour hours. dxf_kontur measures what is cut, kesim_hizi picks
// the speed for a thickness, and operasyon_hesapla turns the analysed product tree into hours of
// cutting, bending, welding, painting and assembly. From its result operasyon_ozeti makes the
// summary, and is_emegi shares the hours among the level-one items in the form that the labour
// cost accepts. Tests that use hesapla fill the tree and save their drawings first, because the
// analysis runs inside it. Settings are the operasyon_ayarlari block with a test's own JSON
// changes laid over it.
Json ayarlar(std::string_view degisen = "{}") { return depo::ayar_blogu("operasyon_ayarlari", json::parse(degisen)); }

using Kontur = test::DxfFiles;

// The arc runs through zero, from 350° to 10°, so 20° at radius 9 make π. Bulge 1 turns the first
// side of the polyline into a half circle over 3 mm, 1.5π long; the side of 4 and the closing side
// of 5 give the 9. The ellipse has half-axes 10 and 5 and no closed formula, hence the plain
// number.
TEST_F(Kontur, EachKindOfEntityIsMeasuredAlongItsCurve) {
  using namespace dxffile;
  const struct {
    Shape sekil;
    KonturBilgisi beklenen;
  } kOrnekler[] = {
      {Line{{0, 0}, {3, 4}}, {5, 1}},
      {Circle{{0, 0}, 5}, {10 * pi, 1}},
      {Arc{{0, 0}, 9, 350, 10}, {pi, 1}},
      {Polyline{{{{0, 0}, 1}, {{3, 0}}, {{3, 4}}}, /*closed=*/true}, {1.5 * pi + 9, 1}},
      {Spline{2, {{0, 0}, {3, 4}, {6, 0}}, {0, 0, 0, 1, 1, 1}, {}, {}}, {5 + 2.25 * std::log(3), 1}},
      {Ellipse{{0, 0}, {10, 0}, 0.5}, {48.4422, 1}},
  };
  for (const auto& [sekil, beklenen] : kOrnekler) {
    Document cizim;
    // This line also puts the shape into the drawing, inside the trace message; without it an
    // empty drawing would be saved.
    SCOPED_TRACE(cizim.add(sekil).type);
    const KonturBilgisi kontur = dxf_kontur(save(cizim)).value();
    EXPECT_NEAR(kontur.uzunluk_mm, beklenen.uzunluk_mm, 1e-3);
    EXPECT_EQ(kontur.delik, beklenen.delik);
  }
}

TEST_F(Kontur, OnlyWhatTheLaserCutsCostsTimeAndEachClosedPathIsPiercedOnce) {
  const KonturBilgisi kontur = dxf_kontur(save(test::drawn_twice())).value();
  EXPECT_NEAR(kontur.uzunluk_mm, 320 + 16 * pi + 60, 1e-3);
  EXPECT_EQ(kontur.delik, 3);

  // A bend line, a title frame and leader lines, none of which the cutting file cuts.
  dxffile::Document cizim = test::plate(100, 50);
  cizim.add(dxffile::Circle{{20, 25}, 5});
  cizim.add(dxffile::Line{{50, 0}, {50, 50}}, "BUKUM");
  cizim.add_polyline(Box2{{-20, -20}, {200, 100}}.corners(), true, "TITLE");
  cizim.add(dxffile::Line{{25, 25}, {150, 80}}, "diry a zavity");
  cizim.add(dxffile::Line{{150, 80}, {180, 80}}, "diry a zavity");
  const KonturBilgisi kesilen = dxf_kontur(save(cizim)).value();
  // 300 is the outline of the 100 × 50 plate and 10π the hole of radius 5, one piercing each. The
  // first leader starts at (25, 25), on the rim of that hole, so touching a cut contour does not
  // make a line part of the cut.
  EXPECT_NEAR(kesilen.uzunluk_mm, 300 + 10 * pi, 1e-3);
  EXPECT_EQ(kesilen.delik, 2);
}

TEST_F(Kontur, AReplacedFileIsMeasuredAgain) {
  const fs::path dosya = dir / "a.dxf";
  EXPECT_EQ(dxf_kontur(dosya), nullopt);
  write("a.dxf", "no drawing");
  EXPECT_EQ(dxf_kontur(dosya), nullopt);
  dxffile::save(test::plate(100, 50), dosya);
  EXPECT_EQ(dxf_kontur(dosya), (KonturBilgisi{300, 1}));
  dxffile::save(test::plate(1000, 50), dosya);
  EXPECT_EQ(dxf_kontur(dosya), (KonturBilgisi{2100, 1}));
  // Also where it keeps its size and its time was put back, as `cp -p` leaves it.
  test::rewrite_keeping_time(dosya, dxffile::serialize(test::plate(1000, 90)));
  // 50 and 90 have the same number of digits, so the file keeps its size as well as its time. An
  // answer remembered by those two alone would still be 2100 instead of 2 × (1000 + 90).
  EXPECT_EQ(dxf_kontur(dosya), (KonturBilgisi{2180, 1}));
}

TEST(KesimHizi, APartBetweenTwoRowsIsCutAtTheThickerRowsSpeed) {
  const Json tablo = json::parse(R"({"10": "1600", "3": 4000, "4": 3500, "5": "hızlı"})");
  // Rows are compared as numbers, though "10" sorts before "3" as text. A hair above 3 still
  // counts as 3 mm, 3.01 moves on to the 4 mm row, and 30, beyond the table, takes the last one.
  // The unreadable speed at 5 does not spoil the other rows, whereas an unreadable thickness such
  // as "2,5" is refused.
  const std::pair<double, double> kHizlar[] = {{0, 4000}, {3 + 5e-10, 4000}, {3.01, 3500}, {7, 1600}, {30, 1600}};
  for (const auto& [kalinlik, hiz] : kHizlar) EXPECT_EQ(kesim_hizi(tablo, kalinlik), hiz) << kalinlik;
  EXPECT_EQ(kesim_hizi(json::empty_object(), 3), 1500);
  EXPECT_THROW(kesim_hizi(json::parse(R"({"3": 4000, "2,5": 1})"), 3), InvalidValue);
}

class Operasyon : public test::FreshData {
 protected:
  // Analyses the tree anew on each call, so one test can compare several settings on the same
  // product.
  OperasyonSonucu hesapla(const Json& ayar = ayarlar(), const std::vector<LevhaGrubu>& levhalar = {}) {
    const auto ha = analiz::analiz_et(urun.bom, profil, dir.path());
    return operasyon_hesapla(urun.bom, ha, profil, dir.path(), ayar, levhalar);
  }

  test::UrunAgaci urun;
  const profil::Profil profil = test::profil_yap(R"({"cizim_kaliplari": {"CON": "{objekt_id}_{rev}.dxf"}})");
};

TEST_F(Operasyon, AHundredPlatesAreCutPiercedAndPainted) {
  dxffile::Document plaka = test::plate(300, 200);
  plaka.add(dxffile::Circle{{150, 100}, 20});
  dxffile::save(plaka, dir / "P_A.dxf");
  for (const double adet : {60, 40}) {
    // Both lines are of revision B while only P_A.dxf exists; its contour is used all the same,
    // and the note in the row below stays empty.
    urun.sac(urun.kok(), {.objekt_id = "P", .rev = "B", .ad = "Plaka", .miktar = adet}, "Sac 3 mm", 0.0587);
  }
  EXPECT_NEAR(dxf_kontur(dir / "P_A.dxf")->uzunluk_mm, 1125.66, 0.005);

  const OperasyonSonucu sonuc = hesapla(ayarlar(), {{3, "Yapı çeliği", 6}});

  ASSERT_EQ(sonuc.parcalar.size(), 1u);
  // Two lines of one part make one row of 60 + 40 pieces. The contour is 1000 + 40π = 1125.66 mm.
  // Painting covers both sides of the full 300 × 200 rectangle, 0.06 × 2 × 100 = 12 m², without
  // taking off the hole.
  EXPECT_EQ(sonuc.parcalar[0].satir(), (Row{"P", "Plaka", 3, 100, 1.13, 2, 0.33, 0.55, 0, 12, 1, ""}));
  // The two lines of the part share its hours by their pieces, and the six sheets take five minutes each.
  ASSERT_EQ(sonuc.sac_saatleri.size(), 2u);
  EXPECT_NEAR(sonuc.sac_saatleri[0].kesim / sonuc.sac_saatleri[1].kesim, 1.5, 1e-12);
  EXPECT_NEAR(sonuc.sac_saatleri[0].boya + sonuc.sac_saatleri[1].boya, 1, 1e-12);
  ASSERT_EQ(sonuc.levha_hazirliklari.size(), 1u);
  EXPECT_NEAR(sonuc.levha_hazirliklari[0].saat, 0.5, 1e-12);
  EXPECT_NEAR(sonuc.sac_saatleri[0].kesim + sonuc.sac_saatleri[1].kesim + 0.5, sonuc.saatler.kesim, 0.005);
  // Amounts come from unrounded hours: cutting shows 1.05 h, yet costs 42.09 at 40 an hour, not
  // 42.00. The cutting hours include the half hour for the sheets.
  EXPECT_THAT(operasyon_ozeti(sonuc, ayarlar(), "EUR"),
              ElementsAre(Row{"Kesim (lazer)", 1.05, 40, 42.09}, Row{"Büküm", 0, 35, 0}, Row{"Kaynak", 0, 30, 0},
                          Row{"Boya", 1, 25, 25}, Row{"Montaj", 0, 30, 0}, Row{"TOPLAM", 2.05, nullopt, 67.09}, Row{},
                          Row{"Toplam işçilik (EUR)", 67.09, nullopt, nullopt},
                          Row{"Adam-gün eşdeğeri (8 saat)", 0.26, nullopt, nullopt}));
}

TEST_F(Operasyon, WithoutAContourTheCutIsEstimatedFromTheArea) {
  urun.sac(urun.kok(), {.objekt_id = "P", .miktar = 10}, "Sac 3 mm", 0.01);
  auto ha = analiz::analiz_et(urun.bom, profil, nullopt);
  // The bend is entered into the analysis by hand, as there is no drawing to find it in. The
  // contour then stays empty and only the cutting time is estimated, which the note and the last
  // summary row both say.
  ha.sac_parcalar.at(0).bukum.emplace().var = true;
  ha.sac_parcalar.at(0).bukum->tahmini_sayi = 2;

  const OperasyonSonucu sonuc = operasyon_hesapla(urun.bom, ha, profil, nullopt, ayarlar());

  const ParcaSatiri& parca = sonuc.parcalar.at(0);
  EXPECT_EQ(parca.kontur_m, nullopt);
  EXPECT_EQ(parca.kesim_dk, 0.15);
  EXPECT_EQ(parca.bukum_saat, 0.5);
  EXPECT_EQ(parca.not_, "DXF yok, tahmini · 2 büküm");
  EXPECT_EQ(operasyon_ozeti(sonuc, ayarlar(), "").back(),
            (Row{"DXF'siz parça (kesim süresi tahmini)", 1, nullopt, nullopt}));
}

TEST_F(Operasyon, EveryKilogramIsWeldedInOneGroupOnly) {
  Kalem& govde = urun.montaj(urun.kok(), {.objekt_id = "G", .net_kg = 100});
  Kalem& alt = urun.montaj(govde, {.objekt_id = "A", .net_kg = 30});
  urun.parca(alt, {});
  urun.satinalma(alt, {.net_kg = 10});
  urun.parca(urun.montaj(urun.kok(), {.objekt_id = "B", .miktar = 4}), {.miktar = 3, .net_kg = 2});
  urun.satinalma(urun.montaj(urun.kok(), {.objekt_id = "S", .net_kg = 20}), {});
  urun.satinalma(urun.kok(), {.net_kg = 500});

  std::vector<Row> satirlar;
  for (const GrupSatiri& grup : hesapla().gruplar) satirlar.push_back(grup.satir());
  // G leaves the 30 kg of its subgroup A to A and welds 70; A leaves out its bought 10 and welds
  // 20. B is 4 × 3 × 2 = 24 kg. S holds only a bought item, so it is assembled, 20 kg in 0.33 h,
  // with no weld weight. The 500 kg bought directly under the root do not enter the root's
  // assembly.
  EXPECT_THAT(satirlar,
              ElementsAre(Row{"G", "", 1, 70, "Kaynak", 3.5, nullopt}, Row{"A", "", 1, 20, "Kaynak", 1, nullopt},
                          Row{"B", "", 4, 24, "Kaynak", 1.2, nullopt},
                          Row{"S", "", 1, 0, "Montaj (satınalma grubu)", 0.33, nullopt},
                          Row{"K", "Ürün", 1, 120, "Montaj", 2, nullopt}));
}

TEST_F(Operasyon, EachLevelOneItemCarriesItsOwnHoursAndItsShareOfTheFinalAssembly) {
  Kalem& govde = urun.montaj(urun.kok(), {.objekt_id = "G", .net_kg = 100});
  urun.parca(urun.montaj(govde, {.objekt_id = "A", .net_kg = 30}), {});
  urun.parca(urun.montaj(urun.kok(), {.objekt_id = "B", .net_kg = 20}), {});
  urun.satinalma(urun.kok(), {.net_kg = 500});
  const auto ha = analiz::analiz_et(urun.bom, profil, dir.path());
  const OperasyonSonucu sonuc = operasyon_hesapla(urun.bom, ha, profil, dir.path(), ayarlar());
  // G welds 70 kg and A 30 kg, B 20 kg, at 20 kg an hour; the root assembles 120 kg at 60 kg an hour.
  ASSERT_NEAR(sonuc.toplam_saat, 3.5 + 1.5 + 1 + 2, 1e-9);

  const maliyet::IsEmegi emek = is_emegi(urun.bom, ha, sonuc, ayarlar());
  ASSERT_EQ(emek.gruplar.size(), 3u);
  // G carries its own 3.5 h and the 1.5 h of A beneath it, plus 100/120 of the two hours at the
  // root. The bought item, third in the tree, keeps a place with zero, so the entries stay in step
  // with the level-one items.
  EXPECT_NEAR(emek.gruplar[0].adam_gun * IS_GUNU_SAATI, 5 + 2 * 100.0 / 120, 1e-9);
  EXPECT_NEAR(emek.gruplar[1].adam_gun * IS_GUNU_SAATI, 1 + 2 * 20.0 / 120, 1e-9);
  EXPECT_EQ(emek.gruplar[2].adam_gun, 0);
  EXPECT_NEAR(emek.gruplar[0].tutar, 5 * 30 + 2 * 100.0 / 120 * 30, 1e-9);
  EXPECT_NEAR(emek.toplam.adam_gun, 1, 1e-9);
  EXPECT_EQ(emek.toplam.tutar, sonuc.toplam_tutar);
}

TEST_F(Operasyon, ASeamIsAShareOfTheContoursOfTheGroupsOwnParts) {
  dxffile::save(test::plate(302, 200), dir / "P_A.dxf");
  Kalem& grup = urun.montaj(urun.kok(), {.miktar = 3});
  urun.sac(grup, {.objekt_id = "P", .miktar = 2}, "Sac 3 mm", 0.06);
  urun.sac(grup, {.objekt_id = "KARE"}, "Sac 3 mm", 0.25);
  urun.cubuk(grup, {.objekt_id = "L"}, "Lama 40x10 mm", 500);

  const GrupSatiri satir = hesapla(ayarlar(R"({"kaynak_yontem": "dikis", "kaynak_dikis_mm_dk": 0})")).gruplar.at(0);
  // The 3.6 m are for all three groups, 1.2 m each. Unlike kaynak_kg_saat, a seam speed of 0 does
  // not leave the weld without hours: 0.2 h for 3.6 m comes to 300 mm a minute.
  EXPECT_EQ(satir.dikis_m, 3.6);
  EXPECT_EQ(satir.saat, 0.2);
}

TEST_F(Operasyon, ARateOfZeroLeavesItsOperationWithoutHoursAndNamesTheSetting) {
  urun.sac(urun.montaj(urun.kok(), {.net_kg = 10}), {}, "Sac 3 mm", 1);
  const OperasyonSonucu varsayilan = hesapla();
  EXPECT_THAT(varsayilan.uyarilar, IsEmpty());

  struct Durum {
    const char* ayar;
    double Operasyonlar::*islem;
    const char* uyari;
  };
  for (const Durum& durum : {
           Durum{R"({"kesim_hizi_mm_dk": {"3": 0, "5": 3000}})", &Operasyonlar::kesim,
                 "operasyon_ayarlari: kesim_hizi_mm_dk 3 mm için 0; bu kalınlıkta kesim süresi hesaplanmadı"},
           Durum{R"({"boya_m2_saat": 0})", &Operasyonlar::boya,
                 "operasyon_ayarlari: boya_m2_saat 0; boya süresi hesaplanmadı"},
           Durum{R"({"kaynak_kg_saat": 0})", &Operasyonlar::kaynak,
                 "operasyon_ayarlari: kaynak_kg_saat 0; kaynak süresi hesaplanmadı"},
           Durum{R"({"montaj_kg_saat": 0})", &Operasyonlar::montaj,
                 "operasyon_ayarlari: montaj_kg_saat 0; montaj süresi hesaplanmadı"},
       }) {
    // An operation that had no hours to begin with would prove nothing when set to zero. The
    // comparison below then demands that the other operations keep exactly their hours. For 3 mm,
    // the zero in its own row counts; the speed of the 5 mm row does not step in.
    ASSERT_GT(varsayilan.saatler.*durum.islem, 0) << durum.ayar;
    Operasyonlar beklenen = varsayilan.saatler;
    beklenen.*durum.islem = 0;
    const OperasyonSonucu sonuc = hesapla(ayarlar(durum.ayar));
    EXPECT_EQ(sonuc.saatler, beklenen) << durum.ayar;
    EXPECT_THAT(sonuc.uyarilar, ElementsAre(durum.uyari));
  }
  EXPECT_EQ(hesapla(json::empty_object()).toplam_tutar, 0);
}

TEST_F(Operasyon, ARateBeyondSenseIsRefusedByName) {
  urun.sac(urun.montaj(urun.kok(), {.net_kg = 10}), {}, "Sac 3 mm", 1);
  // Negative rates are refused outright, tiny ones by the hours they lead to: 1 m² painted on both
  // sides at 1e-300 m² an hour gives 2e+300 hours, still a finite number. The texts are matched by
  // their beginning only.
  const std::pair<const char*, const char*> durumlar[] = {
      {R"({"kaynak_kg_saat": -20})",
       "operasyon_ayarlari: kaynak_kg_saat -20 olamaz; sıfır ya da pozitif bir sayı girin"},
      {R"({"saat_ucreti": {"boya": -25}})", "operasyon_ayarlari: saat_ucreti.boya -25 olamaz"},
      {R"({"kesim_hizi_mm_dk": {"3": -4000}})", "operasyon_ayarlari: kesim_hizi_mm_dk 3 mm -4000 olamaz"},
      {R"({"boya_m2_saat": 1e-300})",
       "operasyon_ayarlari: boya_m2_saat 1e-300 ile boya süresi 2e+300 saat çıkıyor; ayar gerçekçi değil"},
      {R"({"kesim_hizi_mm_dk": {"3": 1e-9}})", "operasyon_ayarlari: kesim_hizi_mm_dk 1e-09 ile kesim süresi"},
  };
  for (const auto& [ayar, mesaj] : durumlar) {
    EXPECT_ERROR(hesapla(ayarlar(ayar)), InvalidValue, testing::StartsWith(mesaj)) << ayar;
  }
}

}  // namespace
}  // namespace morvel::operasyon
