// Flat-pattern drawings, copies told by signature, STEP names and the weld summary.
#include "base/error.h"
#include "base/number.h"
#include "base/os/files.h"
#include "cad/exchange/kovexbridge/hazirlik.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cubuklar.h"
#include "formats/dxffile/dxffile.h"
#include "support/common/expect.h"

namespace morvel::kovexbridge {
namespace {

using namespace test;
using kovexcore::EskizSekli;
using morvel::test::kutu_kati;
using testing::ElementsAre;

EskizSekli bukum_cizgisi(Vec2 a, Vec2 b) {
  EskizSekli cizgi = EskizSekli::cizgi(a, b);
  cizgi.yapi = true;
  return cizgi;
}

std::vector<std::string> bukum_verileri(const std::filesystem::path& yol) {
  std::vector<std::string> veriler;
  for (const dxffile::Entity& varlik : dxffile::read(yol).entities) {
    if (const auto* etiketler = varlik.find_xdata("QVT")) {
      EXPECT_EQ(varlik.layer, "BUKUM");
      veriler.push_back(etiketler->at(0).value);
    }
  }
  return veriler;
}

TEST(AcinimDxf, WritesBendsWithTheirAngleAndRadius) {
  const os::TempDir dizin;
  kovexcore::SacAcinimi acinim{.kalinlik = 2};
  acinim.bukumler = {{.aci = 135.5, .x = 40}, {.aci = 60, .y = 30.004}};
  acinim.sekiller = {EskizSekli::dikdortgen({250, 0}, {0, 100}), bukum_cizgisi({40, -5}, {40, 105}),
                     bukum_cizgisi({-10, 30}, {260, 30}), bukum_cizgisi({-10, 70}, {260, 70}),
                     EskizSekli::daire({20, 20}, 5)};
  const AcinimDosyasi dosya = acinim_dxf(acinim, 1.5, dizin / "yeni" / "a.dxf");
  EXPECT_EQ(std::tuple(dosya.en, dosya.boy, dosya.bukum), std::tuple(100.0, 250.0, 3));
  EXPECT_THAT(bukum_verileri(dosya.yol), ElementsAre("aci=135.5;r=1.5", "aci=60;r=1.5", "aci=90;r=1.5"));
  // Without a radius, the thickness stands in for it.
  EXPECT_THAT(bukum_verileri(acinim_dxf(acinim, 0, dizin / "b.dxf").yol),
              ElementsAre("aci=135.5;r=2", "aci=60;r=2", "aci=90;r=2"));

  kovexcore::SacAcinimi bos;
  bos.sekiller = {bukum_cizgisi({0, 0}, {10, 0})};
  EXPECT_ERROR(acinim_dxf(bos, 2, dizin / "c" / "c.dxf"), InvalidValue, "açınım boş");
  EXPECT_FALSE(os::exists(dizin / "c"));
}

/// A flat pattern's arcs, both ways round, are cut as the arcs they are, not as chords: a laser slows on short
/// segments, and a chord is not the drawn edge.
TEST(AcinimDxf, WritesArcsAsArcs) {
  const os::TempDir dizin;
  kovexcore::SacAcinimi acinim{.kalinlik = 2};
  // A plate 100 x 50 with its right end a half circle, outward, and a notch of radius 10 bitten from its left end.
  acinim.sekiller = {EskizSekli::cizgi({0, 0}, {75, 0}),          EskizSekli::yay({75, 0}, {75, 50}, {100, 25}),
                     EskizSekli::cizgi({75, 50}, {0, 50}),        EskizSekli::cizgi({0, 50}, {0, 35}),
                     EskizSekli::yay({0, 35}, {0, 15}, {10, 25}), EskizSekli::cizgi({0, 15}, {0, 0})};
  const AcinimDosyasi dosya = acinim_dxf(acinim, 2, dizin / "a.dxf");
  EXPECT_EQ(std::tuple(dosya.en, dosya.boy), std::tuple(50.0, 100.0));
  const dxffile::Document belge = dxffile::read(dosya.yol);
  std::vector<std::tuple<Vec2, double, double, double>> yaylar;
  for (const dxffile::Entity& varlik : belge.entities) {
    EXPECT_NE(varlik.type, "LWPOLYLINE");
    if (const auto* yay = varlik.as<dxffile::Arc>())
      yaylar.emplace_back(Vec2{num::round(yay->center.x, 6), num::round(yay->center.y, 6)}, num::round(yay->radius, 6),
                          num::round(yay->start_angle, 6), num::round(yay->end_angle, 6));
  }
  EXPECT_THAT(yaylar,
              ElementsAre(std::tuple(Vec2{75, 25}, 25.0, 270.0, 90.0), std::tuple(Vec2{0, 25}, 10.0, 270.0, 90.0)));

  // A blank's size is that of its arcs: one of radius 100 from -10° over the top to 170°, closed by its chord, reaches
  // x = 100 and y = 100 between any of 24 even steps from its start, which stop 0.095 mm short.
  const Vec2 bas = Vec2::polar(100, num::radians(-10));
  const Vec2 son = Vec2::polar(100, num::radians(170));
  acinim.sekiller = {EskizSekli::yay(bas, son, Vec2::polar(100, num::radians(80))), EskizSekli::cizgi(son, bas)};
  const AcinimDosyasi kavis = acinim_dxf(acinim, 2, dizin / "b.dxf");
  EXPECT_EQ(std::tuple(kavis.en, kavis.boy), std::tuple(117.4, 198.5));
}

/// A flat pattern's spline is cut as the smooth curve through its points that the model's solid has, not as the chords
/// between them, and the blank is as large as the curve.
TEST(AcinimDxf, WritesSplinesAsTheModelsCurves) {
  const os::TempDir dizin;
  kovexcore::SacAcinimi acinim{.kalinlik = 2};
  const Points2 nok{{100, 0}, {125, 10}, {120, 40}, {100, 50}};
  acinim.sekiller = {EskizSekli::cizgi({0, 0}, {100, 0}), EskizSekli::spline(nok),
                     EskizSekli::cizgi({100, 50}, {0, 50}), EskizSekli::cizgi({0, 50}, {0, 0})};
  const AcinimDosyasi dosya = acinim_dxf(acinim, 2, dizin / "a.dxf");
  // Between (100, 0) and (125, 10) the curve runs out to x = 126.211.
  EXPECT_EQ(std::tuple(dosya.en, dosya.boy), std::tuple(50.0, 126.2));
  const dxffile::Document belge = dxffile::read(dosya.yol);
  ASSERT_EQ(belge.entities.size(), 4u);
  ASSERT_EQ(belge.entities[1].type, "SPLINE");
  const Points2 yol = dxffile::flatten(belge.entities[1], 1e-3);
  for (const Vec2 nokta : nok) {
    EXPECT_TRUE(std::ranges::any_of(yol, [&](Vec2 p) { return p.distance(nokta) < 1e-9; })) << nokta.x;
  }
}

TEST(Imza, IsTheSameForEveryCopyWhereverItLies) {
  const TopoDS_Shape parca = fark(kutu_kati({120, 40, 8}), silindir(10, 20, {20, 20, -5}));
  const GovdeImzasi imza_ = imza(parca);
  for (const double aci : {0.0, 17.0, 90.0, 133.0}) {
    EXPECT_TRUE(ayni_parca(imza(yatir(parca, aci, {aci * 31, -aci, 7})), imza_)) << aci;
  }
  EXPECT_FALSE(ayni_parca(imza(kutu_kati({120, 40, 8})), imza_));
  EXPECT_FALSE(ayni_parca(imza(fark(kutu_kati({120, 40, 8}), silindir(10.2, 20, {20, 20, -5}))), imza_));
}

/// A mirror image is another part unless the part is its own mirror image turned: a plate with a hole anywhere is
/// one blank turned over, a bracket with a hole off its middle is the bracket of the other hand.
TEST(Imza, TellsTheOtherHandFromTheSamePartTurned) {
  const TopoDS_Shape sol = braket();
  const TopoDS_Shape plaka = fark(kutu_kati({120, 40, 8}), silindir(10, 20, {20, 13, -5}));
  const TopoDS_Shape kutu = kutu_kati({100, 100, 8});
  struct Durum {
    std::string ad;
    TopoDS_Shape parca, obur;
    bool ayni, ayna;
  };
  const std::vector<Durum> durumlar{
      {"bracket turned", sol, yatir(sol, 133), true, false},
      {"bracket mirrored", sol, yansit(sol), false, true},
      {"bracket mirrored across another plane, then turned", sol, yatir(yansit(sol, {1, 2, 3}, {9, 0, 4}), 71), false,
       true},
      {"bracket mirrored twice", sol, yansit(yansit(sol), {0, 1, 0}), true, false},
      {"plate mirrored", plaka, yatir(yansit(plaka, {1, 1, 0}), 17), true, false},
      {"square plate mirrored", kutu, yansit(kutu, {1, 2, 0}), true, false},
  };
  for (const Durum& d : durumlar) {
    const GovdeImzasi a = imza(d.parca), b = imza(d.obur);
    EXPECT_EQ(ayni_parca(a, b), d.ayni) << d.ad;
    EXPECT_EQ(ayni_parca(b, a), d.ayni) << d.ad;
    EXPECT_EQ(ayna_goruntusu(a, b), d.ayna) << d.ad;
  }
}

/// Copies that share the part's geometry at their own places, as an assembly's placements do, are measured by the
/// part: turned and moved they are the part, mirrored its other hand, scaled another part.
TEST(Imza, APlacedCopyIsSignedByItsPartWithTheHandOfItsPlacement) {
  const TopoDS_Shape sol = braket();
  gp_Trsf donme, ayna, olcek;
  donme.SetRotation(gp_Ax1(gp_Pnt(5, 7, 9), gp_Dir(1, 2, 3)), 0.9);
  ayna.SetMirror(gp_Ax2(gp_Pnt(3, 0, 0), gp_Dir(1, 1, 0)));
  olcek.SetScale(gp::Origin(), 2);
  Imzalar imzalar;
  const GovdeImzasi parca = imzalar(sol.Moved(donme));
  EXPECT_TRUE(ayni_parca(parca, imza(sol)));
  EXPECT_TRUE(ayni_parca(imzalar(sol), parca));
  const GovdeImzasi aynali = imzalar(sol.Moved(donme * ayna, /*theRaiseExc=*/false));
  EXPECT_TRUE(ayna_goruntusu(aynali, parca));
  EXPECT_TRUE(ayni_parca(aynali, imza(yansit(sol))));
  EXPECT_TRUE(ayni_parca(imzalar(sol.Moved(ayna * ayna, /*theRaiseExc=*/false)), parca));
  const GovdeImzasi buyuk = imzalar(sol.Moved(olcek, /*theRaiseExc=*/false));
  EXPECT_FALSE(ayni_parca(buyuk, parca));
  EXPECT_NEAR(buyuk.hacim, 8 * parca.hacim, 1);
}

TEST(TemizAd, MakesOneLineFitForAStepText) {
  EXPECT_EQ(temiz_ad("  Şase'nin\n  ön\\arka \t kolu "), "Şasenin ön/arka kolu");
  EXPECT_EQ(temiz_ad(" \t\n"), "");
}

/// Two posts of one cut that the rail parts a little unevenly at its mitres are one row of two, which weighs what the
/// two weigh together: the frame's rows weigh what its solid does.
TEST(KesimListesi, ARowOfMembersWeighsWhatTheyWeighTogether) {
  const KesimUyesi dikmeler[] = {
      {.profil = "Boru 33.7x2", .boy = 844.9, .a2 = 45, .kg_m = 1.564, .kg = 1.3212},
      {.profil = "Boru 33.7x2", .boy = 844.9, .a1 = 45, .kg_m = 1.564, .kg = 1.2688},
      {.profil = "Boru 33.7x2", .boy = 849.7, .a1 = 45, .a2 = 45, .kg_m = 1.564, .kg = 1.276}};
  const Json satirlar = kesim_listesi("F", dikmeler);
  ASSERT_EQ(satirlar.size(), 2u);
  EXPECT_EQ(satirlar[0]["kg"], 1.276);
  EXPECT_EQ(std::tuple(satirlar[1]["adet"], satirlar[1]["kg"]), std::tuple(Json(2), Json(1.295)));
}

TEST(KaynakOzeti, SumsBySeamSizeRoundingAsItGoes) {
  const std::vector<kovexcore::KaynakKaydi> kaynaklar{
      {.a = 5, .boy_mm = 0.06}, {.a = 3, .boy_mm = 40}, {.a = 5.0, .boy_mm = 0.06}, {.a = 5, .boy_mm = 0.06}};
  EXPECT_THAT(kaynak_ozeti(kaynaklar), ElementsAre(KaynakOzeti{3, 40, 1}, KaynakOzeti{5, 0.3, 3}));
  EXPECT_THAT(kaynak_ozeti({}), testing::IsEmpty());
}

}  // namespace
}  // namespace morvel::kovexbridge
