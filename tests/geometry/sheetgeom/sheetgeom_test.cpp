// Sheet facts of solids that the kernel built and measured.
#include "geometry/sheetgeom/sheetgeom.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <ShapeUpgrade_ShapeDivideAngle.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <numbers>
#include <numeric>

#include "base/geometry.h"
#include "base/number.h"
#include "base/regex.h"
#include "base/text.h"
#include "formats/dxffile/dxffile.h"
#include "geometry/sheetgeom/acinim.h"
#include "geometry/sheetgeom/tanima.h"
#include "services/depo/depo.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/stepfile/stepfile.h"

namespace morvel::sheetgeom {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Katilari : public test::FreshData {
 protected:
  fs::path yaz(const test::Urun& urun) { return test::step_yaz(urun, dir / fmt::format("{}.stp", ++sayac_)); }

  std::optional<SacGeometri> olc(const TopoDS_Shape& sekil, std::optional<double> k = test::ATOLYE_K) {
    return katilar(yaz({"P", sekil}), k).at("");
  }

 private:
  int sayac_ = 0;
};

const test::BukuluSac L_BRAKET{.kollar = {50, 30}, .acilar = {90}};

TEST_F(Katilari, PlateWithAHole) {
  const SacGeometri sac = olc(test::delikli_plaka({250, 100, 2}, {{60, 50}}, 20)).value();
  EXPECT_EQ(std::tuple(sac.tur, sac.kalinlik, sac.en, sac.boy, sac.bukum), std::tuple(KatiTuru::sac, 2, 100, 250, 0));
  // The hole is a circle, not the polygon of its chords.
  EXPECT_NEAR(sac.alan_mm2, 250 * 100 - std::numbers::pi * 10 * 10, 0.005);
  EXPECT_NEAR(sac.kg(), 0.387568, 5e-6);
  EXPECT_EQ(Box2::of(sac.poli).min, Vec2{});
  ASSERT_THAT(sac.delikler, ElementsAre(testing::SizeIs(36)));
  EXPECT_NEAR(geom::boundary_distance(geom::mean(sac.delikler[0]), sac.poli), 50, 1e-6);
  EXPECT_FALSE(sac.yaklasik);
  EXPECT_THAT(sac.notlar, ElementsAre());
}

/// The edges of a solid along Z rounded to `r`.
TopoDS_Shape dik_kenarlari_yuvarlat(const TopoDS_Shape& sekil, double r) {
  BRepFilletAPI_MakeFillet yuvarlat(sekil);
  TopTools_IndexedMapOfShape kenarlar;
  TopExp::MapShapes(sekil, TopAbs_EDGE, kenarlar);
  for (int i = 1; i <= kenarlar.Extent(); ++i) {
    const BRepAdaptor_Curve egri(TopoDS::Edge(kenarlar(i)));
    if (egri.GetType() == GeomAbs_Line && std::abs(egri.Line().Direction().Z()) > 0.99)
      yuvarlat.Add(r, TopoDS::Edge(kenarlar(i)));
  }
  return yuvarlat.Shape();
}

/// What a flat pattern's DXF cuts: the radii of its circles, the turns of its arcs in degrees, and its shortest edge.
struct Kesilen {
  std::vector<double> daireler;
  std::vector<double> yaylar;
  double en_kisa = kInfinity;
};

Kesilen kesilen(const fs::path& dxf) {
  Kesilen sonuc;
  for (const dxffile::Entity& varlik : dxffile::read(dxf).entities) {
    if (const auto* daire = varlik.as<dxffile::Circle>()) sonuc.daireler.push_back(num::round(daire->radius, 6));
    const auto* cizgi = varlik.as<dxffile::Polyline>();
    if (!cizgi || varlik.layer != "0") continue;
    const auto& koseler = cizgi->vertices;
    for (std::size_t i = 0; i < koseler.size(); ++i) {
      const double boy = koseler[i].point.distance(koseler[(i + 1) % koseler.size()].point);
      sonuc.en_kisa = std::min(sonuc.en_kisa, boy);
      if (koseler[i].bulge != 0) sonuc.yaylar.push_back(num::round(num::degrees(4 * std::atan(koseler[i].bulge)), 6));
    }
  }
  std::ranges::sort(sonuc.daireler);
  std::ranges::sort(sonuc.yaylar);
  return sonuc;
}

/// The curved edges of a solid are cut as the arcs and circles they are, through the unfolding too: a laser slows on
/// thousands of short chords, and the chords of a hole are not the drawn hole.
TEST_F(Katilari, ArcsAndCirclesAreCutWhole) {
  using std::numbers::pi;
  // A plate 120 x 60 x 3, its corners rounded to 8, with a hole of 20 and a slot 30 x 10 with round ends.
  TopoDS_Shape plaka = test::delik_ac(dik_kenarlari_yuvarlat(test::kutu({120, 60, 3}), 8), {30, 30, 0}, {0, 0, 1}, 20);
  for (const double x : {70.0, 90.0}) plaka = test::delik_ac(plaka, {x, 30, 0}, {0, 0, 1}, 10);
  plaka = BRepAlgoAPI_Cut(plaka, test::kutu({20, 10, 5}, {70, 25, -1})).Shape();
  ShapeUpgrade_UnifySameDomain birlestir(plaka);
  birlestir.Build();
  const SacGeometri sac = olc(birlestir.Shape()).value();
  EXPECT_NEAR(sac.alan_mm2, 120 * 60 - (4 - pi) * 8 * 8 - pi * 10 * 10 - (20 * 10 + pi * 5 * 5), 1e-6);
  EXPECT_EQ(std::tuple(sac.en, sac.boy), std::tuple(60, 120));
  const Kesilen duz = kesilen(dxf_yaz(sac, dir / "plaka.dxf"));
  EXPECT_THAT(duz.daireler, ElementsAre(10));
  EXPECT_EQ(duz.yaylar.size(), 6u);
  for (const double aci : duz.yaylar)
    EXPECT_TRUE(std::abs(std::abs(aci) - 90) < 1e-6 || std::abs(std::abs(aci) - 180) < 1e-6) << aci;
  EXPECT_GE(duz.en_kisa, 10);

  // A hole in the flange of an L is a circle when the flange lies flat.
  const SacGeometri l = olc(test::delik_ac(test::bukulu_sac(L_BRAKET), {0, 20, 50}, {1, 0, 0}, 8), 0.5).value();
  EXPECT_EQ(l.bukum, 1);
  EXPECT_THAT(kesilen(dxf_yaz(l, dir / "l.dxf")).daireler, ElementsAre(4));
}

/// An L of 6 mm plate with a hole through its web and a pin hole drilled along its width, in the web's edge: the solid
/// has two openings and no flat pattern can show the second, so the flat that has only one is said to be approximate.
TEST_F(Katilari, AnOpeningThatTheFlatPatternLacksIsSaid) {
  TopoDS_Shape kati = test::bukulu_sac({.kalinlik = 6, .radyus = 6, .kollar = {50, 30}, .acilar = {90}});
  kati = test::delik_ac(kati, {30, 0, 50}, {0, 1, 0}, 10);
  kati = test::delik_ac(kati, {10, 3, 0}, {0, 0, 1}, 3);
  const SacGeometri sac = olc(kati, 0.5).value();
  EXPECT_EQ(std::tuple(sac.bukum, sac.delikler.size(), sac.yaklasik), std::tuple(1, 1u, true));
  EXPECT_THAT(sac.notlar, testing::Contains("katıda 2 açıklık, açınımda 1 delik: açınım tutmadı"));
}

TEST_F(Katilari, NeutralAxisAtMidThicknessConservesVolume) {
  const test::BukuluSac ornekler[] = {
      L_BRAKET,
      {.kollar = {20, 80, 20}, .acilar = {90, -90}},
      {.kalinlik = 3, .radyus = 8, .kollar = {15, 25, 90, 25, 15}, .acilar = {-60, 90, 135, -30}},
      // A hem, and a cover turned through a half circle: their flanges come back parallel to the face.
      {.kollar = {80, 10}, .acilar = {180}},
      {.radyus = 40, .kollar = {60, 60}, .acilar = {-180}},
      // A flange whose flat is shorter than the sheet is thick, as a rounded edge's cut face is narrow.
      {.kalinlik = 6, .radyus = 6, .kollar = {60, 4}, .acilar = {90}},
  };
  for (const test::BukuluSac& ornek : ornekler) {
    const TopoDS_Shape kati = test::bukulu_sac(ornek);
    const SacGeometri sac = olc(kati, 0.5).value();
    EXPECT_EQ(sac.bukum, std::ssize(ornek.acilar));
    EXPECT_NEAR(sac.alan_mm2 * sac.kalinlik, test::hacim(kati), 0.01);
    EXPECT_NEAR(Box2::of(sac.poli).area(), sac.alan_mm2, 0.01);
    EXPECT_THAT(sac.notlar, ElementsAre(fmt::format("{} büküm açıldı (BA k=0,5)", sac.bukum)));
  }
}

TEST_F(Katilari, ASheetEndingInItsBendUnfoldsAsFarAsTheBendTurns) {
  // The strip of a bend that ends the solid lies flat beyond its tangent line as its arc at the neutral fibre, and
  // its end is cut square there: the flat is its flats and every bend's arc at r + K·t, across the strip's width.
  const test::BukuluSac ornekler[] = {
      {.kollar = {50}, .acilar = {90}},
      {.kollar = {50, 30}, .acilar = {90}},
      // A Z whose second bend ends it, crossed from the skin that lay outside the first.
      {.kollar = {40, 30}, .acilar = {90, -90}},
      {.kalinlik = 3, .radyus = 8, .kollar = {60}, .acilar = {-135}},
      // A half turn ends where it faces back along the flat.
      {.kollar = {80}, .acilar = {180}},
      // A case's veneer split where its bend meets the side wall.
      {.kalinlik = 0.8, .radyus = 24.2, .kollar = {39}, .acilar = {90}, .en = 490},
  };
  // Far from the origin and turned about a slanted axis, as a part lies in an assembly.
  gp_Trsf donme;
  donme.SetRotation(gp_Ax1(gp::Origin(), gp_Dir(1, 2, 3)), 0.7);
  gp_Trsf kayma;
  kayma.SetTranslation(gp_Vec(-1800, 2500, 900));
  for (const test::BukuluSac& ornek : ornekler) {
    const TopoDS_Shape duz = test::bukulu_sac(ornek);
    for (const bool yatik : {false, true}) {
      const TopoDS_Shape kati = yatik ? BRepBuilderAPI_Transform(duz, kayma * donme).Shape() : duz;
      const double hacim = test::hacim(kati);
      for (const double k : {0.5, test::ATOLYE_K}) {
        double boy = std::accumulate(ornek.kollar.begin(), ornek.kollar.end(), 0.0);
        for (const double aci : ornek.acilar) boy += num::radians(std::abs(aci)) * (ornek.radyus + k * ornek.kalinlik);
        const SacGeometri sac = olc(kati, k).value();
        SCOPED_TRACE(
            fmt::format("{} mm, {} flats, K {}{}", ornek.kalinlik, ornek.kollar.size(), k, yatik ? ", moved" : ""));
        EXPECT_EQ(std::tuple(sac.tur, sac.bukum, sac.yaklasik),
                  std::tuple(KatiTuru::sac, std::ssize(ornek.acilar), false));
        EXPECT_EQ(std::pair(sac.en, sac.boy), std::minmax({num::round(boy, 1), ornek.en}));
        EXPECT_NEAR(sac.alan_mm2, boy * ornek.en, 0.01);
        EXPECT_NEAR(Box2::of(sac.poli).area(), sac.alan_mm2, 0.01);
        // At mid-thickness the flat holds the solid's steel.
        if (k == 0.5) {
          EXPECT_NEAR(sac.alan_mm2 * sac.kalinlik, hacim, 0.01);
        }
        EXPECT_THAT(sac.notlar,
                    ElementsAre(fmt::format("{} büküm açıldı (BA k={})", sac.bukum, num::general_comma(k))));
      }
    }
  }
}

TEST_F(Katilari, ABendWhoseRoundIsSplitIsOneBend) {
  // Exporters write a round as pieces of at most a quarter or a half turn, which meet at straight edges; the last
  // piece of a bend that ends the solid borders its end.
  for (const test::BukuluSac& ornek : {test::BukuluSac{.kollar = {80, 10}, .acilar = {180}}, L_BRAKET,
                                       test::BukuluSac{.kalinlik = 3, .radyus = 8, .kollar = {60}, .acilar = {-135}}}) {
    const TopoDS_Shape kati = test::bukulu_sac(ornek);
    ShapeUpgrade_ShapeDivideAngle bolunmus(std::numbers::pi / 4, kati);
    ASSERT_TRUE(bolunmus.Perform());
    const SacGeometri sac = olc(bolunmus.Result(), 0.5).value();
    EXPECT_EQ(std::tuple(sac.bukum, sac.yaklasik), std::tuple(1, false));
    EXPECT_NEAR(sac.alan_mm2 * sac.kalinlik, test::hacim(kati), 0.01);
  }
}

TEST_F(Katilari, AClosedHemUnfoldsFromEitherSkin) {
  // Its inner round is far thinner than the sheet, as a rounded edge's is, but the outer skin turns about the same
  // axis.
  const auto tablo =
      step::varliklar_oku(yaz({"H", test::bukulu_sac({.radyus = 0.05, .kollar = {80, 10}, .acilar = {180}})}));
  const Okuyucu ok(*tablo);
  const Yuzler z =
      yuzler(ok, kati_yuzleri(ok, std::ranges::find(*tablo, "MANIFOLD_SOLID_BREP", &step::Varlik::tip)->no));
  int kabuk = 0;
  for (const Yuz& yuz : z.duzlem) {
    if (std::abs(yuz.normal.y) < 0.5 || yuz.alan < 7000) continue;
    EXPECT_EQ(acinim(yuz, z, 2, 0.5).seritler.size(), 1) << yuz.normal.y;
    ++kabuk;
  }
  EXPECT_EQ(kabuk, 2);
}

TEST_F(Katilari, BendLineLiesInTheMiddleOfItsAllowance) {
  const SacGeometri sac = olc(test::bukulu_sac(L_BRAKET), 0.5).value();
  EXPECT_NEAR(sac.alan_mm2 * sac.kalinlik, 16942.48, 0.005);
  EXPECT_EQ(std::pair(sac.en, sac.boy), std::pair(84.7, 100.0));
  const AcinimBukumu& cizgi = sac.bukum_cizgileri.at(0);
  EXPECT_EQ(std::tuple(cizgi.aci, cizgi.r, sac.bukum_ek.at(0).ba), std::tuple(90, 2, 4.712));
  EXPECT_NEAR(cizgi.bas.distance(cizgi.son), 100, 1e-6);
  EXPECT_NEAR(geom::boundary_distance((cizgi.bas + cizgi.son) / 2, sac.poli), 30 + 4.712 / 2, 0.001);
}

TEST_F(Katilari, KFactorComesFromTheEnvironmentThenTheSettings) {
  EXPECT_EQ(ayar_k(depo::ayar_blogu("hammadde_ayarlari")), test::ATOLYE_K);
  EXPECT_EQ(olc(test::bukulu_sac(L_BRAKET))->en, 84.0);
  // A job asks its own settings, and the stored ones are never read below it.
  os::write_file(data_dir / "ayarlar.json", R"({"hammadde_ayarlari": {"bukum_k": "0,3"}})");
  EXPECT_EQ(ayar_k(Json{{"bukum_k", "0,3"}}), 0.3);
  EXPECT_EQ(ayar_k(Json{{"bukum_k", 0.4}}), 0.4);
  EXPECT_EQ(ayar_k(Json::object()), std::nullopt);
  EXPECT_EQ(olc(test::bukulu_sac(L_BRAKET))->en, 84.0);

  const std::pair<std::string, std::optional<double>> ornekler[] = {
      {"0,4", 0.4}, {" 0.6 ", 0.6}, {"0.05", 0.05}, {"0.61", {}}, {"0.049", {}}, {"oto", {}}, {"nan", {}}, {"", {}}};
  for (const auto& [metin, k] : ornekler) {
    const test::ScopedEnv degisken("PELMORA_BUKUM_K", metin);
    EXPECT_EQ(ayar_k(Json{{"bukum_k", 0.4}}), k) << metin;
  }

  const SacGeometri dar = olc(test::bukulu_sac(L_BRAKET), std::nullopt).value();
  EXPECT_EQ(dar.bukum_ek.at(0).ba, 4.178);
  EXPECT_THAT(dar.notlar, ElementsAre("1 büküm açıldı (BA k=0,33/0,5)"));
  EXPECT_EQ(olc(test::bukulu_sac({.radyus = 4, .kollar = {50, 30}, .acilar = {90}}), std::nullopt)->bukum_ek.at(0).ba,
            7.854);
}

TEST_F(Katilari, ChannelHasItsThicknessInAnyFaceOrder) {
  const auto tablo = step::varliklar_oku(yaz({"U", test::bukulu_sac({.kollar = {100, 30, 100}, .acilar = {90, 90}})}));
  const Okuyucu ok(*tablo);
  auto idler = kati_yuzleri(ok, std::ranges::find(*tablo, "MANIFOLD_SOLID_BREP", &step::Varlik::tip)->no);
  for (std::size_t i = 0; i < 2 * idler.size(); ++i) {
    std::ranges::rotate(idler, idler.begin() + 1);
    if (i == idler.size()) std::ranges::reverse(idler);
    const SacGeometri sac = levha("U", yuzler(ok, idler), 0.5).value();
    EXPECT_EQ(std::tuple(sac.kalinlik, sac.bukum, sac.boy), std::tuple(2, 2, 239.4)) << i;
  }
}

TEST_F(Katilari, AReliefThatReachesABendLeavesItsStripWhole) {
  // The relief ends at the bend, where it cuts the flange's tangent line in two.
  const TopoDS_Shape braket = test::bukulu_sac(L_BRAKET);
  const TopoDS_Shape kati = BRepAlgoAPI_Cut(braket, test::kutu({10, 6, 8}, {40, -2, 40})).Shape();
  const SacGeometri sac = olc(kati, 0.5).value();
  EXPECT_EQ(std::tuple(sac.bukum, sac.en, sac.boy, sac.yaklasik), std::tuple(1, 84.7, 100.0, false));
  EXPECT_NEAR(sac.alan_mm2 * sac.kalinlik, test::hacim(kati), 0.01);
  EXPECT_FALSE(sac.acinim_alani_mm2);
  EXPECT_NEAR(sac.bukum_cizgileri.at(0).bas.distance(sac.bukum_cizgileri.at(0).son), 100, 1e-6);
}

TEST_F(Katilari, ACutFaceBesideAFlangeIsNoSharpBend) {
  // A flange set back from both ends of its web, which runs on flat to the flange's outer skin there, with a relief
  // between. The cut face at the end of each such ear stands one thickness before the flange's inner skin, with the
  // bend's inner round behind the web, as a sharp bend's faces would; but it is no wider than the sheet is thick.
  TopoDS_Shape kati = test::bukulu_sac(L_BRAKET);
  for (const double z : {0.0, 90.0}) {
    kati = BRepAlgoAPI_Cut(kati, test::kutu({20, 40, 10}, {50, 0, z})).Shape();
    kati = BRepAlgoAPI_Fuse(kati, test::kutu({4, 2, 10}, {50, 0, z})).Shape();
  }
  for (const double z : {10.0, 88.0}) kati = BRepAlgoAPI_Cut(kati, test::kutu({6, 8, 2}, {49, -1, z})).Shape();
  // A hole sunk askew, whose cone leaves the volume unknown, so that no volume check can catch a wrong outline.
  kati = test::delik_ac(kati, {25, 0, 50}, {0, 1, 0}, 6);
  kati = BRepAlgoAPI_Cut(kati, BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(25, 1, 50), gp_Dir(0.3, 1, 0)), 3, 5, 2).Shape())
             .Shape();
  ShapeUpgrade_UnifySameDomain birlesik(kati);
  birlesik.Build();
  const SacGeometri sac = olc(birlesik.Shape(), 0.5).value();
  EXPECT_FALSE(sac.hacim_mm3);
  EXPECT_EQ(std::tuple(sac.bukum, sac.yaklasik, sac.boy, sac.delikler.size()), std::tuple(1, false, 100.0, 1));
}

TEST_F(Katilari, ACornerSharpOutsideAndRoundInsideUnfoldsFromTheInside) {
  // The bend's outer round, of radius 4 about (80, 4), is filled out to a square corner.
  const TopoDS_Shape bukulu = test::bukulu_sac({.kollar = {80, 60}, .acilar = {90}});
  const TopoDS_Shape yuvarlak = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(80, 4, 0), gp::DZ()), 4, 100).Shape();
  const TopoDS_Shape dolgu = BRepAlgoAPI_Cut(test::kutu({4, 4, 100}, {80, 0, 0}), yuvarlak).Shape();
  ShapeUpgrade_UnifySameDomain birlesik(BRepAlgoAPI_Fuse(bukulu, dolgu).Shape());
  birlesik.Build();
  const TopoDS_Shape kati = birlesik.Shape();
  const SacGeometri sac = olc(kati, 0.5).value();
  EXPECT_EQ(std::tuple(sac.bukum, sac.yaklasik), std::tuple(1, false));
  EXPECT_FALSE(sac.acinim_alani_mm2);
  // Less the steel that fills the sharp corner outside the bend.
  EXPECT_NEAR(sac.alan_mm2 * sac.kalinlik, test::hacim(kati) - 4 * 4 * (1 - std::numbers::pi / 4) * 100, 0.01);
}

TEST_F(Katilari, BendDirectionIsThatSeenOnTheFlatPattern) {
  const auto tablo = step::varliklar_oku(yaz({"Z", test::bukulu_sac({.kollar = {20, 80, 30}, .acilar = {90, -60}})}));
  const Okuyucu ok(*tablo);
  Yuzler z = yuzler(ok, kati_yuzleri(ok, std::ranges::find(*tablo, "MANIFOLD_SOLID_BREP", &step::Varlik::tip)->no));
  Yuz& taban = *std::ranges::max_element(z.duzlem, {}, &Yuz::alan);
  for (int bakis = 0; bakis < 2; ++bakis, taban.y = -taban.y) {
    // The web stands along Y. The flange behind the right angle points to -X, the other one to +X.
    const bool arti_x_tarafindan = taban.x.cross(taban.y).x > 0;
    const SacGeometri sac = levha("Z", z).value();
    ASSERT_EQ(sac.bukum, 2);
    for (const int i : {0, 1}) {
      const bool bakana_dogru = (sac.bukum_cizgileri[i].aci == 60) == arti_x_tarafindan;
      EXPECT_EQ(sac.bukum_ek[i].yon, bakana_dogru ? BukumYonu::yukari : BukumYonu::asagi);
    }
  }
}

TEST_F(Katilari, FacesEncloseTheSolidsVolume) {
  // A plate with holes, one with rounded corners and a round notch cut into its side (an arc that turns against its
  // outline), bent sheets with and without a hole, a tube, and a prism of straight sides.
  const TopoDS_Shape gentikli = BRepAlgoAPI_Cut(dik_kenarlari_yuvarlat(test::kutu({160, 70, 7}), 12),
                                                BRepPrimAPI_MakeCylinder(gp_Ax2({80, 0, -1}, gp::DZ()), 15, 9).Shape())
                                    .Shape();
  const TopoDS_Shape katilar[] = {
      test::delikli_plaka({250, 100, 2}, {{60, 50}, {200, 30}}, 20),
      gentikli,
      test::bukulu_sac({.kalinlik = 3, .radyus = 8, .kollar = {15, 25, 90, 25, 15}, .acilar = {-60, 90, 135, -30}}),
      test::delik_ac(test::bukulu_sac(L_BRAKET), {0, 20, 50}, {1, 0, 0}, 8),
      test::boru(60.3, 2.9, 1000),
      test::prizma({{0, 0}, {95, 0}, {100, 5}, {95, 10}, {0, 10}}, 200),
  };
  for (const TopoDS_Shape& kati : katilar) {
    const auto tablo = step::varliklar_oku(yaz({"K", kati}));
    const Okuyucu ok(*tablo);
    const Yuzler okunan =
        yuzler(ok, kati_yuzleri(ok, std::ranges::find(*tablo, "MANIFOLD_SOLID_BREP", &step::Varlik::tip)->no));
    // A plane's round holes and corners bound it as the circles they are, not as their chords, so that a part weighs
    // what its solid holds: a thousand copies of a plate add up to the kernel's weight of a thousand.
    EXPECT_NEAR(okunan.hacim.value() / test::hacim(kati), 1, 1e-9) << &kati - katilar;
  }
}

/// An angle of 3 mm sheet with legs of 60 and 40 mm, sharp on both skins.
const Points2 KESKIN_KOSELI{{0, 0}, {60, 0}, {60, 3}, {3, 3}, {3, 40}, {0, 40}};

TEST_F(Katilari, ASharpBendTurnsAboutItsInnerCrease) {
  // A flange 40 mm long rising at 45° from a 50 mm one, sharp on both skins: its inner crease lies at (-1.243, 3).
  const double s = std::numbers::sqrt2 / 2;
  const Points2 egik{{-50, 0}, {0, 0}, {40 * s, 40 * s}, {37 * s, 43 * s}, {-1.2426, 3}, {-50, 3}};
  // A corner sharp outside and rounded inside with 1 mm, too small a round for a bend of its own.
  const TopoDS_Shape yuvarlak = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(4, 4, 0), gp::DZ()), 1, 100).Shape();
  const TopoDS_Shape dolgu = BRepAlgoAPI_Cut(test::kutu({1, 1, 100}, {3, 3, 0}), yuvarlak).Shape();
  ShapeUpgrade_UnifySameDomain ici_yuvarlak(BRepAlgoAPI_Fuse(test::prizma(KESKIN_KOSELI, 100), dolgu).Shape());
  ici_yuvarlak.Build();

  struct Ornek {
    TopoDS_Shape kati;
    double celik_mm3;  ///< Flat length × 100 × 3, each flange from the tangent line over the inner crease.
    double uzunluk;    ///< Of the flat pattern, across its bends.
    double r;
  };
  // At K 0.5 a sharp right-angled bend's allowance is π/2 × 1.5 = 2.356 mm, and at 45° it is 1.178 mm; with the round
  // inside it is π/2 × (1 + 1.5) = 3.927 mm.
  const Ornek ornekler[] = {
      {test::prizma(KESKIN_KOSELI, 100), (57 + 37 + 2.3562) * 300, 96.4, 0},
      {test::prizma({{0, 0}, {80, 0}, {80, 30}, {77, 30}, {77, 3}, {3, 3}, {3, 30}, {0, 30}}, 100),
       (27 + 74 + 27 + 2 * 2.3562) * 300, 132.7, 0},
      // A Z whose web meets one flange at its outer skin and the other at its inner skin.
      {test::prizma({{0, 0}, {33, 0}, {33, 77}, {60, 77}, {60, 80}, {30, 80}, {30, 3}, {0, 3}}, 100),
       (30 + 74 + 27 + 2 * 2.3562) * 300, 135.7, 0},
      {test::prizma(egik, 100), (48.7574 + 38.7574 + 1.1781) * 300, 88.7, 0},
      {ici_yuvarlak.Shape(), (56 + 36 + 3.9270) * 300, 95.9, 1},
  };
  for (const Ornek& ornek : ornekler) {
    const SacGeometri sac = olc(ornek.kati, 0.5).value();
    const int bukum = std::ssize(sac.bukum_cizgileri);
    EXPECT_EQ(std::tuple(sac.bukum, sac.yaklasik), std::tuple(bukum, false));
    EXPECT_EQ(std::pair(sac.en, sac.boy), std::pair(std::min(ornek.uzunluk, 100.0), std::max(ornek.uzunluk, 100.0)));
    EXPECT_FALSE(sac.acinim_alani_mm2);
    EXPECT_NEAR(sac.alan_mm2 * sac.kalinlik, ornek.celik_mm3, 0.1);
    for (const AcinimBukumu& cizgi : sac.bukum_cizgileri) {
      EXPECT_EQ(cizgi.r, ornek.r);
      EXPECT_NEAR(cizgi.bas.distance(cizgi.son), 100, 1e-6);
    }
  }
  EXPECT_EQ(olc(test::prizma(KESKIN_KOSELI, 100), 0.44)->bukum_ek.at(0).ba, 2.073);
}

TEST_F(Katilari, FlatPatternThatMissesSteelTakesItsAreaFromTheVolume) {
  // A flange behind a face that the unfolding does not follow is missing from the outline.
  const TopoDS_Shape kati = test::prizma(KESKIN_KOSELI, 100);
  const auto tablo = step::varliklar_oku(yaz({"L", kati}));
  const Okuyucu ok(*tablo);
  Yuzler z = yuzler(ok, kati_yuzleri(ok, std::ranges::find(*tablo, "MANIFOLD_SOLID_BREP", &step::Varlik::tip)->no));
  std::erase_if(z.duzlem, [](const Yuz& yuz) { return std::abs(yuz.normal.x) > 0.5; });
  const SacGeometri sac = levha("L", z, 0.5).value();
  EXPECT_NEAR(sac.alan_mm2 * sac.kalinlik, test::hacim(kati), 0.002 * test::hacim(kati));
  ASSERT_TRUE(sac.acinim_alani_mm2);
  EXPECT_NEAR(*sac.acinim_alani_mm2, 6000, 0.01);
  EXPECT_TRUE(sac.yaklasik);
  EXPECT_THAT(sac.notlar, testing::Contains(HasSubstr("açınım tutmadı, alan hacimden alındı")));

  // What a bend allowance leaves out at a fixed K is no fault of the flat pattern.
  const SacGeometri dar = olc(test::bukulu_sac({.kollar = {20, 20}, .acilar = {90}}), 0.0).value();
  EXPECT_FALSE(dar.acinim_alani_mm2);
  EXPECT_FALSE(dar.yaklasik);
}

TEST_F(Katilari, WeldBevelWidensTheBlank) {
  const SacGeometri cift = olc(test::prizma({{0, 0}, {95, 0}, {100, 5}, {95, 10}, {0, 10}}, 200)).value();
  EXPECT_EQ(std::tuple(cift.kalinlik, cift.en, cift.boy), std::tuple(10, 100, 200));
  EXPECT_THAT(cift.notlar, ElementsAre("pah/kaynak ağzı: dış hat tüm yüzlerin izdüşümünden (+10.0 cm²)"));

  const TopoDS_Shape delikli =
      test::delik_ac(test::prizma({{0, 0}, {95, 0}, {100, 5}, {95, 10}, {0, 10}}, 200), {40, 5, 100}, {0, 1, 0}, 20);
  EXPECT_THAT(olc(delikli).value().delikler, ElementsAre(testing::SizeIs(testing::Gt(8))));

  const SacGeometri tek = olc(test::prizma({{0, 0}, {100, 0}, {100, 5}, {95, 10}, {0, 10}}, 200)).value();
  EXPECT_EQ(tek.en, 100);
  EXPECT_THAT(tek.notlar, ElementsAre());
}

TEST_F(Katilari, TheBlankIsTheShadowOfTheWholeSolid) {
  // A flange whose shoulder face is its largest, since a recess takes the middle of the other skin.
  const SacGeometri flans = olc(test::kademeli_disk({{69.85, 50, 2}, {69.85, 30, 3}, {66.25, 30, 5}})).value();
  EXPECT_EQ(std::tuple(flans.kalinlik, flans.en, flans.boy), std::tuple(10, 139.7, 139.7));
  EXPECT_THAT(flans.delikler, ElementsAre(testing::SizeIs(testing::Gt(8))));
  EXPECT_NEAR(flans.alan_mm2 / (std::numbers::pi * (69.85 * 69.85 - 30 * 30)), 1, 0.01) << "circles are sampled";
  EXPECT_THAT(flans.notlar, ElementsAre(testing::StartsWith("en büyük yüzün dışına taşan kademe ya da kenar")));

  const SacGeometri yuvarlak = olc(test::yuvarlak_kenarli_kutu({100, 180, 10}, 1)).value();
  EXPECT_EQ(std::tuple(yuvarlak.kalinlik, yuvarlak.en, yuvarlak.boy), std::tuple(10, 100, 180));
  EXPECT_NEAR(yuvarlak.alan_mm2, 18000, 0.01);
}

TEST_F(Katilari, ARoundedEdgeIsNoHem) {
  // A 3 mm blank whose one long edge is rounded about an axis on its lower skin: the round meets that skin square,
  // where a hem's outer skin would leave it tangent, and the blank stays as wide as its lower skin.
  for (const double radyus : {2.8, 3.0}) {
    const TopoDS_Shape govde = test::kutu({41 - radyus, 3, 149});
    const TopoDS_Shape yuvarlak =
        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(41 - radyus, 0, 0), gp::DZ()), radyus, 149).Shape();
    const TopoDS_Shape ceyrek = BRepAlgoAPI_Common(yuvarlak, test::kutu({radyus, 3, 149}, {41 - radyus, 0, 0})).Shape();
    ShapeUpgrade_UnifySameDomain birlesik(BRepAlgoAPI_Fuse(govde, ceyrek).Shape());
    birlesik.Build();
    const SacGeometri sac = olc(birlesik.Shape(), 0.5).value();
    EXPECT_EQ(std::tuple(sac.bukum, sac.kalinlik, sac.en, sac.boy), std::tuple(0, 3, 41, 149)) << radyus;
  }
}

/// A cone about the vertical through (50, 30), from radius `alt` at height `z` to `ust` one millimetre higher, and on
/// beyond both ends, so that it cuts clean through a skin.
TopoDS_Shape koni(double z, double alt, double ust) {
  const double egim = ust - alt;
  return BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(50, 30, z - 1), gp::DZ()), alt - egim, ust + egim, 3).Shape();
}

TEST_F(Katilari, AHoleIsCutAtItsNarrowestSection) {
  // A Ø11 bore through a 10 mm plate, widened at both skins, or sunk for a screw's head on one and bored on the other.
  const TopoDS_Shape delikli = test::delik_ac(test::kutu({100, 60, 10}), {50, 30, 0}, {0, 0, 1}, 11);
  const TopoDS_Shape havsa_ust = BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(50, 30, 5.5), gp::DZ()), 0, 10, 5.0).Shape();
  const TopoDS_Shape havsa_alt = BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(50, 30, 4.5), -gp::DZ()), 0, 10, 5.0).Shape();
  const TopoDS_Shape kademe = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(50, 30, -1), gp::DZ()), 9, 5).Shape();
  const auto kes = [](TopoDS_Shape sekil, std::initializer_list<TopoDS_Shape> aletler) {
    for (const TopoDS_Shape& alet : aletler) sekil = BRepAlgoAPI_Cut(sekil, alet).Shape();
    return sekil;
  };
  const TopoDS_Shape ornekler[] = {
      kes(delikli, {koni(10, 5.5, 6.5), koni(0, 6.5, 5.5)}),
      kes(delikli, {havsa_ust, havsa_alt}),
      kes(delikli, {havsa_ust, kademe}),
      // Sunk from both skins until the cones meet at the bore, with no land between them.
      kes(test::kutu({100, 60, 10}),
          {BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(50, 30, 5), gp::DZ()), 5.5, 10.5, 5.0).Shape(),
           BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(50, 30, 5), -gp::DZ()), 5.5, 10.5, 5.0).Shape()}),
  };
  const SacGeometri duz = olc(delikli).value();
  for (const TopoDS_Shape& kati : ornekler) {
    const SacGeometri sac = olc(kati).value();
    ASSERT_EQ(sac.delikler.size(), 1);
    EXPECT_NEAR(Box2::of(sac.delikler[0]).width(), 11, 0.01);
    EXPECT_NEAR(sac.alan_mm2, duz.alan_mm2, 0.5);
  }
}

TEST_F(Katilari, ACutSizeIsThePartsOwnWhereverItLies) {
  // A 30 × 100 bar with a hole, drawn turned in its plane; a bent bracket likewise, turned about its sheet's normal.
  for (const double derece : {30.0, -75.0, 1.5}) {
    const double aci = derece * std::numbers::pi / 180;
    Points2 kesit;
    for (const Vec2 p : Box2{{0, 0}, {100, 30}}.corners()) kesit.push_back(p.rotated(aci));
    const Vec2 delik = Vec2{20, 15}.rotated(aci);
    const TopoDS_Shape cubuk = test::delik_ac(test::prizma(kesit, 4), {delik.x, delik.y, 0}, {0, 0, 1}, 9);
    const SacGeometri sac = olc(cubuk).value();
    EXPECT_EQ(std::tuple(sac.en, sac.boy), std::tuple(30, 100)) << derece;
    EXPECT_NEAR(Box2::of(sac.poli).area(), 3000, 1e-6) << derece;
    ASSERT_EQ(sac.delikler.size(), 1);
    EXPECT_NEAR(geom::boundary_distance(geom::mean(sac.delikler[0]), sac.poli), 15, 1e-6) << derece;
  }
  gp_Trsf donme;
  donme.SetRotation(gp_Ax1(gp::Origin(), gp::DY()), 0.5);
  const TopoDS_Shape braket = BRepBuilderAPI_Transform(test::bukulu_sac(L_BRAKET), donme).Shape();
  const SacGeometri sac = olc(braket, 0.5).value();
  EXPECT_EQ(std::tuple(sac.bukum, sac.en, sac.boy), std::tuple(1, 84.7, 100.0));
  EXPECT_NEAR(sac.bukum_cizgileri.at(0).bas.distance(sac.bukum_cizgileri.at(0).son), 100, 1e-6);
  EXPECT_NEAR(std::abs((sac.bukum_cizgileri[0].son - sac.bukum_cizgileri[0].bas).x), 0, 1e-6) << "across the blank";
}

TEST_F(Katilari, NoEdgeOfAFlatPatternIsShorterThanALaserCuts) {
  // Faces of the file that meet a hair apart leave a step of a few thousandths in the outline and in a hole.
  const Points2 kesit{{0, 0}, {100, 0}, {100, 50}, {60, 50}, {59.997, 50.004}, {0, 50.004}};
  const TopoDS_Shape plaka = test::delik_ac(test::prizma(kesit, 2), {30, 25, 0}, {0, 0, 1}, 10);
  const SacGeometri sac = olc(plaka).value();
  std::vector<Points2> halkalar = sac.delikler;
  halkalar.push_back(sac.poli);
  for (const Points2& halka : halkalar) {
    for (std::size_t i = 0; i < halka.size(); ++i) EXPECT_GE(halka[i].distance(halka[(i + 1) % halka.size()]), 0.01);
  }
  EXPECT_NEAR(sac.alan_mm2 * 2 / test::hacim(plaka), 1, 1e-4) << "the hole is sampled";
}

TEST_F(Katilari, Tube) {
  const SacGeometri sac = olc(test::boru(60.3, 2.9, 1000)).value();
  EXPECT_EQ(std::tuple(sac.tur, sac.en, sac.kalinlik, sac.uzunluk), std::tuple(KatiTuru::boru, 60.3, 2.9, 1000));
  EXPECT_EQ(sac.kesit, "60.3x2.9");
  EXPECT_THAT(sac.notlar, ElementsAre("boru Ø60.3×2.9, L=1000"));
  EXPECT_NEAR(sac.kg(), 4.105, 0.0005);
}

TEST_F(Katilari, WhatIsNoPlateIsRefusedOrMarked) {
  EXPECT_FALSE(olc(test::kutu({100, 100, 0.2})));
  EXPECT_FALSE(olc(test::kutu({200, 200, 200})));
  EXPECT_FALSE(olc(test::boru(20, 10, 400)));
  EXPECT_FALSE(olc(test::prizma({{0, 0}, {100, 0}, {0, 60}}, 200)));

  const TopoDS_Shape ince_kose = test::prizma({{0, 0}, {100, 0}, {100, 9}, {9, 9}, {9, 100}, {0, 100}}, 2);
  for (const TopoDS_Shape& sekil : {test::kutu({20, 20, 300}), ince_kose}) {
    const SacGeometri sac = olc(sekil).value();
    EXPECT_TRUE(sac.yaklasik);
    EXPECT_THAT(sac.notlar, ElementsAre(HasSubstr("levha değil çubuk/eğri lama olabilir")));
  }
}

TEST_F(Katilari, ASheetPartIsToldByOneRule) {
  const SacGeometri plaka = olc(test::delikli_plaka({250, 100, 2}, {{60, 50}}, 20)).value();
  EXPECT_EQ(sac_degil(plaka, plaka.hacim_mm3), "");
  EXPECT_NEAR(plaka.hacim_mm3.value() / (2 * plaka.alan_mm2), 1, 1e-3);

  const SacGeometri cubuk = olc(test::kutu({20, 20, 300})).value();
  EXPECT_EQ(sac_degil(cubuk, std::nullopt), "kalınlık 20 mm, genişlik 20 mm: çubuk ya da blok, levha değil");

  // A cap holds its wall besides the plate of its outline.
  const SacGeometri kapak = olc(test::kademeli_disk({{20, 0, 2}, {20, 18, 10}})).value();
  EXPECT_THAT(sac_degil(kapak, kapak.hacim_mm3), testing::StartsWith("hacim 4.9 cm³, levha olsaydı 2.5 cm³"));
  EXPECT_EQ(sac_degil(kapak, std::nullopt), "") << "without a volume a thin solid is a plate";

  const SacGeometri braket = olc(test::bukulu_sac(L_BRAKET)).value();
  EXPECT_EQ(sac_degil(braket, 3 * test::hacim(test::bukulu_sac(L_BRAKET))), "") << "a bent solid is sheet metal";
}

TEST_F(Katilari, APlateMilledThinnerInPlacesIsNoSheetPartBeyondItsThicknessTolerance) {
  // A 10 mm plate, 200 × 100, whose tolerance under nominal is 0.5 mm: its floors between the skins take steel where
  // they rim no bore through it, and that steel is held to what the tolerance takes of the plate, 5 %.
  const TopoDS_Shape plaka = test::kutu({200, 100, 10});
  const TopoDS_Shape delikli = test::delik_ac(plaka, {100, 50, 0}, {0, 0, 1}, 11);
  const auto kes = [](TopoDS_Shape sekil, std::initializer_list<TopoDS_Shape> aletler) {
    for (const TopoDS_Shape& alet : aletler) sekil = BRepAlgoAPI_Cut(sekil, alet).Shape();
    return sekil;
  };
  const auto silindir = [](double z, double r, double boy) {
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(100, 50, z), gp::DZ()), r, boy).Shape();
  };
  // A 1 mm panel, 220 × 570, with a maker's mark sunk 0.5 mm: three letters of 3 × 7 mm; and the same panel with a
  // quarter of its area pocketed half its depth, 12.5 % of its steel.
  const TopoDS_Shape panel = test::kutu({220, 570, 1});
  TopoDS_Shape logolu = panel;
  for (const double x : {20.0, 25.0, 30.0}) logolu = kes(logolu, {test::kutu({3, 7, 1}, {x, 20, 0.5})});
  struct Ornek {
    const char* ne;
    TopoDS_Shape kati;
    const char* neden;      ///< How sac_degil begins; empty for a sheet part.
    const char* not_ = "";  ///< A note that names the sunk faces.
  };
  const Ornek ornekler[] = {
      {"a blind pocket", kes(plaka, {test::kutu({100, 50, 6}, {50, 25, 5})}),
       "kör cep ya da kademe: 10 mm levhada 5 mm derinde 5000 mm² taban, bir deliğin tabanı değil; levhanın "
       "çeliğinden %12.5 eksik (kalınlık toleransı 0.5 mm, %5)"},
      {"a rebate along an edge, from the other skin", kes(plaka, {test::kutu({20, 100, 7}, {0, 0, -1})}),
       "kör cep ya da kademe: 10 mm levhada 6 mm derinde 2000 mm² taban"},
      {"a flat-bottomed blind hole", kes(plaka, {silindir(4, 4, 7)}), "",
       "kör yüzeyler: 10 mm levhada 1 yüzde 6 mm derine kadar 50 mm² taban"},
      {"a counterbore", kes(delikli, {silindir(4, 9, 7)}), ""},
      {"counterbores from both skins", kes(delikli, {silindir(7, 9, 4), silindir(-1, 9, 4)}), ""},
      {"a mark sunk in a 1 mm panel", logolu, "",
       "kör yüzeyler: 1 mm levhada 3 yüzde 0.5 mm derine kadar 63 mm² taban, levhanın çeliğinden %0.0251 eksik "
       "(kalınlık toleransı 0.06 mm, %6): levhasından kesilir, yüzeyler frezeyle işlenir"},
      {"a flanged bush, Ø18 × 1 on Ø16 × 3 with an Ø8 bore", test::kademeli_disk({{8, 4, 3}, {9, 4, 1}}),
       // 160 mm³ of 817, the circles' areas taken from their chords.
       "kör cep ya da kademe: 4 mm levhada 3 mm derinde 53 mm² taban, bir deliğin tabanı değil; levhanın "
       "çeliğinden %19."},
      {"a 1 mm panel pocketed 12.5 %", kes(panel, {test::kutu({110, 285, 1}, {55, 142.5, 0.5})}),
       "kör cep ya da kademe: 1 mm levhada 0.5 mm derinde 31350 mm² taban, bir deliğin tabanı değil; levhanın "
       "çeliğinden %12.5 eksik (kalınlık toleransı 0.06 mm, %6)"},
  };
  for (const Ornek& ornek : ornekler) {
    const SacGeometri sac = olc(ornek.kati).value();
    if (*ornek.neden) {
      EXPECT_THAT(sac_degil(sac, sac.hacim_mm3), testing::StartsWith(ornek.neden)) << ornek.ne;
    } else {
      EXPECT_EQ(sac_degil(sac, sac.hacim_mm3), "") << ornek.ne;
    }
    if (*ornek.not_) {
      EXPECT_THAT(sac.notlar, testing::Contains(testing::StartsWith(ornek.not_))) << ornek.ne;
    }
  }
}

TEST_F(Katilari, AFrameOfTubesAndABoxSectionAreLeftToTheKernel) {
  // A box section drawn from two squares has sharp heels inside and out, as a rolled one does; a press brake leaves a
  // round inside each bend.
  const TopoDS_Shape profil =
      BRepAlgoAPI_Cut(test::kutu({60, 60, 800}), test::kutu({54, 54, 820}, {3, 3, -10})).Shape();
  const SacGeometri kutu = olc(profil).value();
  EXPECT_THAT(kapali_kesit(kutu), HasSubstr("keskin köşeli"));
  EXPECT_EQ(kapali_kesit(olc(test::bukulu_sac(L_BRAKET)).value()), "");

  // Four parallel bends close a section where they turn it the whole way round, as a box's do; a hat's bend up, down,
  // down and up, and turn it back to where it began.
  const SacGeometri sapka =
      olc(test::bukulu_sac({.kollar = {30, 40, 50, 40, 30}, .acilar = {90, -90, -90, 90}, .en = 200})).value();
  ASSERT_EQ(sapka.bukum, 4);
  EXPECT_EQ(kapali_kesit(sapka), "");
  EXPECT_THAT(yuzler_yetmez(sapka, nullptr), ElementsAre());
  SacGeometri kutu_kesit = sapka;
  for (BukumEki& ek : kutu_kesit.bukum_ek) ek.yon = sapka.bukum_ek.front().yon;
  EXPECT_THAT(kapali_kesit(kutu_kesit), HasSubstr("kapalı kesit"));

  // A railing of Ø42.4 × 2.6 tube, two posts and a rail across their tops, is three tubes and not one of them: its
  // walls lie on three axes, whatever its intersections leave of its volume.
  const auto birlestir = [](const TopoDS_Shape& a, const TopoDS_Shape& b) { return BRepAlgoAPI_Fuse(a, b).Shape(); };
  const auto tasi = [](const TopoDS_Shape& sekil, const gp_Trsf& donusum) {
    return BRepBuilderAPI_Transform(sekil, donusum, true).Shape();
  };
  const TopoDS_Shape dikme = test::boru(42.4, 2.6, 1000);
  gp_Trsf oteleme;
  oteleme.SetTranslation(gp_Vec(1000, 0, 0));
  gp_Trsf yatay;
  yatay.SetRotation(gp_Ax1(gp_Pnt(0, 0, 1000), gp::DY()), -std::numbers::pi / 2);
  const TopoDS_Shape korkuluk = birlestir(birlestir(dikme, tasi(dikme, yatay)), tasi(dikme, oteleme));
  const SacGeometri uc_boru = olc(korkuluk).value();
  ASSERT_EQ(uc_boru.tur, KatiTuru::boru);
  EXPECT_EQ(kapali_kesit(uc_boru), "tek boru değil: uzun cidarları 3 ayrı eksende");

  // A tube with a bore through its wall holds less steel than its wall over its length, and is one tube all the
  // same; a lug welded on it holds more, and is not.
  const TopoDS_Shape delikli = test::delik_ac(dikme, {0, 0, 500}, {1, 0, 0}, 10);
  const SacGeometri tek = olc(delikli).value();
  EXPECT_EQ(std::tuple(tek.tur, tek.cidar_ekseni), std::tuple(KatiTuru::boru, 1));
  // To half a percent, as its curved edges are followed at steps.
  EXPECT_NEAR(tek.hacim_mm3.value(), test::hacim(delikli), 0.005 * test::hacim(delikli));
  EXPECT_EQ(kapali_kesit(tek), "");
  const SacGeometri kulakli = olc(birlestir(dikme, test::kutu({20, 20, 20}, {20, -10, 490}))).value();
  EXPECT_EQ(kulakli.tur, KatiTuru::boru);
  EXPECT_THAT(kapali_kesit(kulakli), testing::StartsWith("tek boru değil: hacim"));
}

TEST_F(Katilari, AStripBentOnEdgeIsUnfoldedFromItsSkinNotItsSide) {
  // Strips whose side is larger than any of their faces: a clip of 2.3 mm sheet, 9.04 mm wide and bent four times, and
  // strips of 2 mm sheet only 1.5 and 2 times as wide as thick, bent through a right angle or a half turn.
  const test::BukuluSac seritler[] = {
      {.kalinlik = 2.3, .radyus = 2, .kollar = {15, 15, 15, 15, 15}, .acilar = {90, -90, 90, -90}, .en = 9.04},
      {.kalinlik = 2, .radyus = 2, .kollar = {30, 40}, .acilar = {90}, .en = 3},
      {.kalinlik = 2, .radyus = 3, .kollar = {50, 50}, .acilar = {180}, .en = 4},
  };
  for (const test::BukuluSac& serit : seritler) {
    const TopoDS_Shape kati = test::bukulu_sac(serit);
    // With the neutral axis at mid-thickness its flat pattern holds its steel.
    const SacGeometri sac = olc(kati, 0.5).value();
    EXPECT_EQ(std::tuple(sac.kalinlik, sac.en, sac.bukum, sac.yaklasik),
              std::tuple(serit.kalinlik, num::round(serit.en, 1), std::ssize(serit.acilar), false))
        << serit.en;
    EXPECT_EQ(sac_degil(sac, sac.hacim_mm3), "");
    EXPECT_NEAR(sac.alan_mm2 * sac.kalinlik / test::hacim(kati), 1, 0.005);
  }
}

TEST_F(Katilari, ACountersinkOrChamferAddsItsExactShareOfTheVolumeWhereverThePartStands) {
  // Ø10 through 4 mm, sunk 90° to Ø16 on one face, on both, and chamfered 1 mm both sides with each cone in halves.
  const TopoDS_Shape plaka = test::delikli_plaka({100, 60, 4}, {{50, 30}}, 10);
  const auto havsa = [](double z, gp_Dir yon, double r_dip, double r_agiz, gp_Dir x = gp::DX(),
                        double aci = 2 * std::numbers::pi) {
    return BRepPrimAPI_MakeCone(gp_Ax2({50, 30, z}, yon, x), r_dip, r_agiz, r_agiz - r_dip, aci).Shape();
  };
  const auto kes = [](TopoDS_Shape kati, std::initializer_list<TopoDS_Shape> aletler) {
    for (const TopoDS_Shape& alet : aletler) kati = BRepAlgoAPI_Cut(kati, alet).Shape();
    return kati;
  };
  const double yarim = std::numbers::pi;
  const TopoDS_Shape katilar[] = {
      kes(plaka, {havsa(1, gp::DZ(), 5, 8)}),
      kes(plaka, {havsa(1, gp::DZ(), 5, 8), havsa(3, -gp::DZ(), 5, 8)}),
      kes(plaka, {havsa(3, gp::DZ(), 5, 6, gp::DX(), yarim), havsa(3, gp::DZ(), 5, 6, -gp::DX(), yarim),
                  havsa(1, -gp::DZ(), 5, 6, gp::DX(), yarim), havsa(1, -gp::DZ(), 5, 6, -gp::DX(), yarim)}),
  };
  // Wherever the part stands: 2 m below the file's origin, 0.5 m above it, 1 m aside, and turned as well. A cone's
  // circles and the planes' sampled ones would part by that distance times the difference of their chords.
  const auto yerinde = [](const TopoDS_Shape& kati, gp_Vec kayma, double derece) {
    gp_Trsf donme;
    donme.SetRotation(gp_Ax1(gp::Origin(), gp_Dir(1, 2, 3)), num::radians(derece));
    gp_Trsf oteleme;
    oteleme.SetTranslation(kayma);
    return BRepBuilderAPI_Transform(kati, oteleme * donme, true).Shape();
  };
  const std::pair<gp_Vec, double> yerler[] = {
      {{0, 0, 0}, 0}, {{0, 0, -2000}, 0}, {{0, 0, 500}, 0}, {{1000, 0, 0}, 0}, {{-700, 3000, -467}, 37}};
  for (const TopoDS_Shape& kati : katilar) {
    for (const auto& [kayma, derece] : yerler) {
      SCOPED_TRACE(
          fmt::format("{} at ({}, {}, {}) turned {}°", &kati - katilar, kayma.X(), kayma.Y(), kayma.Z(), derece));
      const TopoDS_Shape yerlesik = yerinde(kati, kayma, derece);
      const KatiOkumasi okunan = katilari_oku(yaz({"P", yerlesik}), test::ATOLYE_K);
      EXPECT_NEAR(okunan.katilar.at("").value().hacim_mm3.value() / test::hacim(kati), 1, 1e-9);
      EXPECT_FALSE(okunan.kefilsiz.contains(""));
    }
  }
  // A cone sunk askew meets the faces in curves that are no circles about its axis: its share could only be guessed.
  const TopoDS_Shape egri = kes(plaka, {havsa(1, gp_Dir(0.3, 0, 1), 5, 8)});
  const KatiOkumasi okunan = katilari_oku(yaz({"P", egri}), test::ATOLYE_K);
  EXPECT_FALSE(okunan.katilar.at("").value().hacim_mm3);
  EXPECT_THAT(okunan.kefilsiz.at("").neden, HasSubstr("hacim bulunamadı"));
}

TEST_F(Katilari, ARolledShellIsCutAsItsArcAtTheNeutralRadius) {
  // Sheet of 1.5 mm rolled to an inner R100 through 60°, 200° and 350°, 200 wide; and through 90°, 400 wide, which
  // has a tube's two long walls. Its blank is the arc at mid-thickness.
  for (const auto& [derece, en] : {std::pair{60.0, 200.0}, {200.0, 200.0}, {350.0, 200.0}, {90.0, 400.0}}) {
    const double aci = derece * std::numbers::pi / 180;
    const TopoDS_Shape dis = BRepPrimAPI_MakeCylinder(gp_Ax2({0, 0, 0}, gp::DZ()), 101.5, en, aci).Shape();
    const TopoDS_Shape kabuk =
        BRepAlgoAPI_Cut(dis, BRepPrimAPI_MakeCylinder(gp_Ax2({0, 0, -1}, gp::DZ()), 100, en + 2).Shape()).Shape();
    const KatiOkumasi okunan = katilari_oku(yaz({"P", kabuk}), 0.5);
    const SacGeometri& sac = okunan.katilar.at("").value();
    const double boy = aci * 100.75;
    EXPECT_EQ(std::tuple(sac.tur, sac.kalinlik, sac.bukum, sac.yaklasik), std::tuple(KatiTuru::sac, 1.5, 0, false))
        << derece;
    EXPECT_EQ(std::pair(sac.en, sac.boy), std::pair(std::min(num::round(boy, 1), en), std::max(num::round(boy, 1), en)))
        << derece;
    EXPECT_NEAR(sac.alan_mm2 * 1.5 / test::hacim(kabuk), 1, 1e-9) << derece;
    EXPECT_NEAR(sac.hacim_mm3.value() / test::hacim(kabuk), 1, 1e-9) << derece;
    EXPECT_EQ(sac_degil(sac, sac.hacim_mm3), "") << derece;
    EXPECT_FALSE(okunan.kefilsiz.contains("")) << derece;
  }
  // A thick ring's sector, which is no sheet rolled, is still judged as a block.
  const TopoDS_Shape dolu = BRepAlgoAPI_Cut(BRepPrimAPI_MakeCylinder(gp_Ax2({0, 0, 0}, gp::DZ()), 60, 20, 1).Shape(),
                                            BRepPrimAPI_MakeCylinder(gp_Ax2({0, 0, -1}, gp::DZ()), 20, 22).Shape())
                                .Shape();
  if (const std::optional<SacGeometri> blok = olc(dolu)) {
    EXPECT_THAT(blok->notlar, testing::Not(testing::Contains(testing::StartsWith("silindirik kıvrım"))));
  }
}

TEST_F(Katilari, FirstRecognisedSolidOfANameCounts) {
  const std::pair<std::string, double> temsiller[] = {
      {"' A-B - 1'", 0.1}, {"'A-B-2'", 3}, {"'A-B-3'", 4}, {R"('It''s \X\C7')", 5}, {"$", 0.1}};
  test::Urun montaj{"T"};
  for (const auto& [ad, kalinlik] : temsiller) montaj.cocuklar.push_back({ad, test::kutu({50, 60, kalinlik})});
  std::size_t sira = 0;
  const std::string metin = Regex(R"((ADVANCED_BREP_SHAPE_REPRESENTATION\()'')")
                                .replace(os::read_file(yaz(montaj)),
                                         [&](const Match& eslesme) { return eslesme[1] + temsiller[sira++].first; });

  const Katilar sonuc = katilar(write("adli.stp", metin), test::ATOLYE_K);
  ASSERT_THAT(sonuc.keys(), ElementsAre("A-B", "It's Ç", testing::MatchesRegex("#[0-9]+")));
  EXPECT_EQ(sonuc.at("A-B").value().kalinlik, 3);
  EXPECT_EQ(sonuc.at("It's Ç").value().ad, "It's Ç");
  EXPECT_FALSE(sonuc.values().back());

  const KatiOkumasi bozuk = katilari_oku(
      write("bozuk.stp", "#1=SHAPE_REPRESENTATION('',(#2));#2=MANIFOLD_SOLID_BREP('',$);"), test::ATOLYE_K);
  EXPECT_FALSE(bozuk.katilar.at(""));
  EXPECT_THAT(bozuk.kefilsiz.at("").neden, HasSubstr("#2 MANIFOLD_SOLID_BREP kaydında başvuru yok"));
}

TEST_F(Katilari, EdgesOnSurfacesAreReadByTheirCurveInSpace) {
  const TopoDS_Shape katilar[] = {
      test::delikli_plaka({250, 100, 2}, {{60, 50}, {200, 30}}, 20),
      test::bukulu_sac({.kalinlik = 3, .radyus = 8, .kollar = {15, 25, 90, 25, 15}, .acilar = {-60, 90, 135, -30}}),
      test::boru(60.3, 2.9, 1000),
  };
  for (const TopoDS_Shape& kati : katilar) {
    const SacGeometri yalin = olc(kati).value();
    const fs::path dosya = test::step_yaz({"P", kati}, dir / "sarili.stp", /*sarili_egriler=*/true);
    ASSERT_THAT(os::read_file(dosya), HasSubstr("SURFACE_CURVE"));
    const KatiOkumasi sarili = katilari_oku(dosya, test::ATOLYE_K);
    const SacGeometri& okunan = sarili.katilar.at("").value();
    EXPECT_EQ(std::tuple(okunan.tur, okunan.kalinlik, okunan.en, okunan.boy, okunan.bukum, okunan.delikler.size()),
              std::tuple(yalin.tur, yalin.kalinlik, yalin.en, yalin.boy, yalin.bukum, yalin.delikler.size()));
    EXPECT_NEAR(okunan.alan_mm2, yalin.alan_mm2, 1e-6);
    EXPECT_EQ(okunan.hacim_mm3.has_value(), yalin.hacim_mm3.has_value());
    EXPECT_THAT(sarili.kefilsiz.keys(), ElementsAre());
  }
}

/// The text with the point that the first match of `desen` names (its group 1) moved by `kayma` along each axis.
std::string noktayi_kaydir(const std::string& metin, std::string_view desen, double kayma) {
  const Match ilk = Regex(desen).search(metin);
  if (!ilk) return metin;
  const Regex nokta(fmt::format(R"({} = CARTESIAN_POINT\('',\(([^,]+),([^,]+),([^)]+)\)\))", ilk[1]));
  return nokta.replace(metin, [&](const Match& m) {
    std::string kaydirilmis = fmt::format("{} = CARTESIAN_POINT('',(", ilk[1]);
    for (int i = 1; i <= 3; ++i)
      kaydirilmis += fmt::format("{}{}", num::parse_real(m[i]).value() + kayma, i < 3 ? "," : "))");
    return kaydirilmis;
  });
}

/// A control point moved leaves every record well formed but moves a B-spline off the vertices and edges that the
/// writer put on it, and the kernel widens its tolerance to close the gap and gives another volume.
TEST_F(Katilari, EdgesStandingOffTheirSplineConeOrTorusAreDamage) {
  // Every face and edge of a plate with a hole as B-splines: the plate's as plain ones, the hole's as rational ones.
  const std::string metin = os::read_file(
      yaz({"P", BRepBuilderAPI_NurbsConvert(test::delikli_plaka({80, 50, 2}, {{30, 25}}, 12), true).Shape()}));
  const fs::path simit = yaz({"P", BRepPrimAPI_MakeTorus(40, 10).Shape()});
  // A countersunk plate: a cone between two circles about its axis.
  const std::string havsali =
      os::read_file(yaz({"P", BRepAlgoAPI_Cut(test::kutu({60, 40, 5}),
                                              BRepPrimAPI_MakeCone(gp_Ax2({30, 20, 0}, {0, 0, 1}), 3, 8, 5).Shape())
                                  .Shape()}));
  ASSERT_THAT(metin, testing::AllOf(HasSubstr("RATIONAL_B_SPLINE_SURFACE"), HasSubstr("RATIONAL_B_SPLINE_CURVE")));
  const std::string simit_metni = os::read_file(simit);
  const std::string koni = Regex(R"(CONICAL_SURFACE\('',(#[0-9]+))").search(havsali)[1];
  for (const std::string* saglam : {&metin, &simit_metni, &havsali}) {
    for (const auto& [ad, kefilsiz] : katilari_oku(write("saglam.stp", *saglam), test::ATOLYE_K).kefilsiz)
      EXPECT_FALSE(kefilsiz.hasar) << kefilsiz.neden;
  }
  struct Kayma {
    std::string_view ne;
    std::string bozuk;
    std::string_view neden;
  };
  const Kayma kaymalar[] = {
      {"a corner of a plain spline face",
       noktayi_kaydir(metin, R"(B_SPLINE_SURFACE_WITH_KNOTS\('',1,1,\(\s*\((#[0-9]+))", 0.5), "yüzeyinden"},
      {"a point of the hole's rational spline face",
       noktayi_kaydir(metin, R"(B_SPLINE_SURFACE\(2,1,\(\s*\((#[0-9]+))", 0.5), "yüzeyinden"},
      {"an end of a straight spline edge", noktayi_kaydir(metin, R"(B_SPLINE_CURVE_WITH_KNOTS\('',1,\((#[0-9]+))", 0.5),
       "kenarının uçları eğrisinden"},
      // The hole's circle is written unclamped: its first control point is no end, and the curve moves off the faces.
      {"a point of the hole's rational spline edge", noktayi_kaydir(metin, R"(B_SPLINE_CURVE\(2,\((#[0-9]+))", 0.5),
       "yüzünün kenarları yüzeyinden"},
      {"the placement of a cone",
       noktayi_kaydir(havsali, fmt::format(R"({} = AXIS2_PLACEMENT_3D\('',(#[0-9]+))", koni), 1), "yüzeyinden"},
      {"the tube of a torus",
       Regex(R"(TOROIDAL_SURFACE\('',(#[0-9]+),40\.,10\.\))").replace(simit_metni, "TOROIDAL_SURFACE('',\\1,40.,10.5)"),
       "yüzeyinden 0.5 mm uzakta"},
  };
  for (const Kayma& kayma : kaymalar) {
    ASSERT_TRUE(kayma.bozuk != metin && kayma.bozuk != simit_metni && kayma.bozuk != havsali) << kayma.ne;
    const KatiOkumasi okunan = katilari_oku(write("bozuk.stp", kayma.bozuk), test::ATOLYE_K);
    ASSERT_THAT(okunan.kefilsiz.keys(), ElementsAre("")) << kayma.ne;
    EXPECT_THAT(okunan.kefilsiz.at("").neden, HasSubstr(kayma.neden)) << kayma.ne;
    EXPECT_TRUE(okunan.kefilsiz.at("").hasar) << kayma.ne;
  }
}

/// One change to the text of a file, by a pattern, and whether it is damage rather than a form not read.
struct Bozulma {
  std::string_view ne;
  std::string_view desen;
  std::string_view yerine;
  std::string_view neden;
  bool hasar = true;
};

TEST_F(Katilari, WhatTheReadingCannotVouchForIsSaidOfTheSolidsItTouches) {
  test::Urun montaj{
      "T", {}, {{"A", test::delikli_plaka({100, 50, 2}, {{30, 25}}, 10)}, {"B", test::kutu({80, 40, 3})}}};
  std::size_t sira = 0;
  const std::string metin = Regex(R"((ADVANCED_BREP_SHAPE_REPRESENTATION\()'')")
                                .replace(os::read_file(yaz(montaj)), [&](const Match& eslesme) {
                                  return eslesme[1] + (sira++ == 0 ? "'A'" : "'B'");
                                });
  // The kernel writes each solid's entities together, those of A first.
  const std::size_t a_basi = metin.find("MANIFOLD_SOLID_BREP");
  const Bozulma bozulmalar[] = {
      {"a letter changed", "= ORIENTED_EDGE", "= OZIENTED_EDGE", "kenar yerine OZIENTED_EDGE"},
      {"a record cut short", R"(= CARTESIAN_POINT\('',\(([-0-9.E+]+),[^;]*;)", "= CARTESIAN_POINT('',(\\1;",
       "okunamayan kayıt"},
      {"a NUL byte", R"(= CARTESIAN_POINT\('',\(([-0-9.E+]+))", "= CARTESIAN_POINT('',(\\1<NUL>", "yeri olmayan"},
      {"a control byte", R"(= CARTESIAN_POINT\('',\(([-0-9.E+]+))", "= CARTESIAN_POINT('',(\x01\\1", "yeri olmayan"},
      {"a number that overflows", R"(= CARTESIAN_POINT\('',\(([-0-9.E+]+))", "= CARTESIAN_POINT('',(1.E999",
       "çok büyük"},
      {"a reference to nothing", R"(VERTEX_POINT\('',#[0-9]+)", "VERTEX_POINT('',#987654", "#987654 kaydı dosyada yok"},
      {"a curve not read", "= CIRCLE\\(", "= OFFSET_CIRCLE(", "OFFSET_CIRCLE eğrisi okunmadı, kirişi alındı", false},
      {"a point beyond reason", R"(= CARTESIAN_POINT\('',\(([-0-9.E+]+))", "= CARTESIAN_POINT('',(1.E300",
       "hesaplanamayacak kadar uzakta"},
      {"a sense damaged", R"(= ADVANCED_FACE\(([^;]*),\.F\.\);)", "= ADVANCED_FACE(\\1,,F.);", "yönü okunamadı"},
      {"a radius damaged", R"(= CIRCLE\('',(#[0-9]+),5\.\))", "= CIRCLE('',\\1,5.5)", "yüzeyinden 0.5 mm uzakta"},
      {"a digit damaged", R"(= CARTESIAN_POINT\('',\(([-0-9.E+]+))", "= CARTESIAN_POINT('',(\\1&",
       "sayı olarak okunamadı"},
  };
  for (const Bozulma& bozulma : bozulmalar) {
    std::string bozuk = metin.substr(0, a_basi) + Regex(bozulma.desen).replace(metin.substr(a_basi), bozulma.yerine, 1);
    bozuk = text::replace(bozuk, "<NUL>", std::string(1, '\0'));
    ASSERT_TRUE(bozuk != metin) << bozulma.ne;
    const KatiOkumasi okunan = katilari_oku(write("bozuk.stp", bozuk), test::ATOLYE_K);
    ASSERT_THAT(okunan.kefilsiz.keys(), ElementsAre("A")) << bozulma.ne;
    EXPECT_THAT(okunan.kefilsiz.at("A").neden, HasSubstr(bozulma.neden)) << bozulma.ne;
    EXPECT_EQ(okunan.kefilsiz.at("A").hasar, bozulma.hasar) << bozulma.ne;
    EXPECT_EQ(okunan.katilar.at("B").value().kalinlik, 3) << bozulma.ne;
  }
  EXPECT_THAT(katilari_oku(write("saglam.stp", metin), test::ATOLYE_K).kefilsiz.keys(), ElementsAre());

  // A representation whose type name was damaged holds its solid out of reach, which the file then says.
  const KatiOkumasi temsilsiz = katilari_oku(
      write("temsilsiz.stp", Regex("ADVANCED_BREP_SHAPE_REPRESENTATION").replace(metin, "ADVANCEDZBREP_SHAPE", 1)),
      test::ATOLYE_K);
  EXPECT_THAT(temsilsiz.katilar.keys(), ElementsAre("B"));
  EXPECT_THAT(temsilsiz.hasarlar, ElementsAre(HasSubstr("katısı okunan bir şekil temsilinde değil")));
}

TEST_F(Katilari, ADamagedRecordIsSaidOfEverySolidThatReachesIt) {
  const std::string metin = os::read_file(yaz({"P", test::delikli_plaka({100, 50, 2}, {{30, 25}}, 10)}));
  const Match temsil = Regex(R"(ADVANCED_BREP_SHAPE_REPRESENTATION\(''(,\([^)]*\),#[0-9]+\);))").search(metin);
  ASSERT_TRUE(temsil);
  // The solid under a second name, with one of its loops named by a number.
  std::string bozuk = text::replace(metin, temsil[0], "ADVANCED_BREP_SHAPE_REPRESENTATION('A'" + temsil[1]);
  bozuk = Regex(R"(= EDGE_LOOP\('')").replace(bozuk, "= EDGE_LOOP(7", 1);
  bozuk.insert(bozuk.rfind("ENDSEC;"), "#999999=ADVANCED_BREP_SHAPE_REPRESENTATION('B'" + temsil[1] + "\n");
  const KatiOkumasi okunan = katilari_oku(write("iki_adli.stp", bozuk), test::ATOLYE_K);
  ASSERT_THAT(okunan.kefilsiz.keys(), ElementsAre("A", "B"));
  for (const auto& [ad, kefilsiz] : okunan.kefilsiz) {
    EXPECT_THAT(kefilsiz.neden, HasSubstr("EDGE_LOOP kaydının nitelikleri türüne uymuyor")) << ad;
    EXPECT_TRUE(kefilsiz.hasar) << ad;
  }
}

TEST_F(Katilari, AFaceOfNoAreaAlongABendIsNoFaceOfTheSheet) {
  // A 0.8 mm panel bent once, as a computer case's veneer is, whose exporter left a face of no area along a tangent
  // line of each of the bend's skins: on the flange's plane, or on the bend's cylinder.
  const TopoDS_Shape panel =
      test::bukulu_sac({.kalinlik = 0.8, .radyus = 3, .kollar = {150, 100}, .acilar = {90}, .en = 120});
  const SacGeometri beklenen = olc(panel).value();
  ASSERT_EQ(beklenen.bukum, 1);
  for (const bool silindirde : {false, true}) {
    const fs::path dosya = yaz({"P", test::alansiz_yuzlerle(panel, silindirde)});
    ASSERT_EQ(Regex(R"(EDGE_LOOP\('',\(#[0-9]+,#[0-9]+\)\))").find_all(os::read_file(dosya)).size(), 2)
        << "each face of no area is bounded by two edges on one line";
    const KatiOkumasi okunan = katilari_oku(dosya, test::ATOLYE_K);
    EXPECT_THAT(okunan.kefilsiz.keys(), ElementsAre()) << silindirde;
    const SacGeometri sac = okunan.katilar.at("").value();
    EXPECT_EQ(sac.bukum, 1) << silindirde;
    EXPECT_FALSE(sac.yaklasik) << silindirde;
    EXPECT_NEAR(sac.alan_mm2, beklenen.alan_mm2, 1e-6) << silindirde;
    EXPECT_NEAR(sac.hacim_mm3.value_or(0), beklenen.hacim_mm3.value(), 1e-6) << silindirde;
    EXPECT_EQ(sac.poli.size(), beklenen.poli.size()) << silindirde;
    EXPECT_EQ(sac_degil(sac, test::hacim(panel)), "") << silindirde;
  }
}

TEST_F(Katilari, AFlangeJoinedByTwoBridgesKeepsTheSlotBetweenThem) {
  // The bend of an L cut away between two bridges: exactly, or reaching into both flanges.
  const Box2 kesikler[] = {{{50, -1}, {60, 4}}, {{46, -1}, {60, 10}}};
  for (const Box2& kesik : kesikler) {
    const TopoDS_Shape kati =
        BRepAlgoAPI_Cut(test::bukulu_sac(L_BRAKET),
                        test::kutu({kesik.width(), kesik.height(), 30}, {kesik.min.x, kesik.min.y, 35}))
            .Shape();
    const SacGeometri sac = olc(kati, 0.5).value();
    EXPECT_EQ(std::tuple(sac.bukum, sac.en, sac.boy, sac.yaklasik), std::tuple(2, 84.7, 100.0, false));
    EXPECT_NEAR(sac.alan_mm2 * sac.kalinlik, test::hacim(kati), 0.01);
    ASSERT_EQ(sac.delikler.size(), 1);
    const double ba = std::numbers::pi / 2 * 3;
    EXPECT_NEAR(Box2::of(sac.delikler[0]).area(), 30 * (kesik.max.y - 4 + ba + 50 - kesik.min.x), 0.01);
    // Each side of the strips is one straight cut.
    EXPECT_EQ(std::pair(sac.poli.size(), sac.delikler[0].size()), std::pair(4ul, 4ul));
    for (const AcinimBukumu& cizgi : sac.bukum_cizgileri) EXPECT_NEAR(cizgi.bas.distance(cizgi.son), 35, 1e-6);
  }
  // The same across a sharp corner, whose flat lengths run from the tangent lines over its inner crease.
  const TopoDS_Shape keskin =
      BRepAlgoAPI_Cut(test::prizma(KESKIN_KOSELI, 100), test::kutu({11, 11, 30}, {-1, -1, 35})).Shape();
  const SacGeometri sac = olc(keskin, 0.5).value();
  EXPECT_EQ(std::tuple(sac.bukum, sac.delikler.size(), sac.yaklasik), std::tuple(2, 1u, false));
  EXPECT_NEAR(sac.alan_mm2 * sac.kalinlik, (57 + 37 + 2.3562) * 300 - (7 + 7 + 2.3562) * 30 * 3, 0.1);
}

/// A flange inset between two ears of its face, as an edge flange with corner reliefs is, turns away from the face
/// however far the ears reach past its bend, where the face's mean point lies: the flange folded back over the face
/// was a cut that ran out along its sides and back, and no blank.
TEST_F(Katilari, AFlangeInsetBetweenEarsTurnsAwayFromItsFace) {
  // The L's bend and flange kept between 10 and 90 along Z, and ears of the web 100 mm past the bend at both ends.
  TopoDS_Shape kati = test::bukulu_sac(L_BRAKET);
  for (const double z : {-1.0, 90.0}) kati = BRepAlgoAPI_Cut(kati, test::kutu({150, 100, 11}, {50, -1, z})).Shape();
  for (const double z : {0.0, 94.0}) kati = BRepAlgoAPI_Fuse(kati, test::kutu({100, 2, 6}, {50, 0, z})).Shape();
  ShapeUpgrade_UnifySameDomain birlestir(kati);
  birlestir.Build();
  const SacGeometri sac = olc(birlestir.Shape(), 0.5).value();
  const double ba = std::numbers::pi / 2 * 3;
  EXPECT_EQ(std::tuple(sac.bukum, sac.yaklasik, sac.delikler.size()), std::tuple(1, false, 0u));
  EXPECT_NEAR(sac.alan_mm2 * sac.kalinlik, test::hacim(birlestir.Shape()), 0.01 * test::hacim(birlestir.Shape()));
  // The flange lies beyond its bend, between the ears: 50 of web, the strip and 30 of flange.
  EXPECT_NEAR(sac.boy, 150, 1e-6);
  EXPECT_NEAR(sac.alan_mm2, 50 * 100 + 2 * 100 * 6 + (ba + 30) * 80, 1);
}

TEST_F(Katilari, AHoleThatReachesIntoABendIsCutWhole) {
  // Ø6 through the web of an L, 2 mm before its bend, so that a third of it is cut through the bend's round; and Ø4
  // through the middle of a wide round, which leaves both tangent lines whole.
  const TopoDS_Shape kesilen = test::delik_ac(test::bukulu_sac(L_BRAKET), {48, 0, 50}, {0, 1, 0}, 6);
  const TopoDS_Shape ortada =
      test::delik_ac(test::bukulu_sac({.radyus = 8, .kollar = {50, 30}, .acilar = {90}}), {50, 10, 50}, {1, -1, 0}, 4);
  for (const auto& [kati, cap] : {std::pair(kesilen, 6.0), std::pair(ortada, 4.0)}) {
    const SacGeometri sac = olc(kati, 0.5).value();
    EXPECT_EQ(std::tuple(sac.bukum, sac.boy, sac.yaklasik), std::tuple(1, 100.0, false));
    ASSERT_EQ(sac.delikler.size(), 1);
    EXPECT_NEAR(Box2::of(sac.delikler[0]).height(), cap, 0.01);
    EXPECT_NEAR(sac.alan_mm2 * sac.kalinlik / test::hacim(kati), 1, 0.001);
  }
}

TEST_F(Katilari, EdgesOffTheirSurfaceWithinTheFilesOwnUncertaintyAreNoDamage) {
  // A radius 0.02 mm larger than its hole: within a commercial program's declared 0.05 mm, beyond the kernel's 1e-7.
  const std::string metin = Regex(R"(= CIRCLE\('',(#[0-9]+),5\.\))")
                                .replace(os::read_file(yaz({"A", test::delikli_plaka({100, 50, 2}, {{30, 25}}, 10)})),
                                         "= CIRCLE('',\\1,5.02)", 1);
  for (const auto& [belirsizlik, hasar] : {std::pair{"0.001", true}, {"0.05", false}}) {
    const std::string yazilan = Regex(R"(LENGTH_MEASURE\([-0-9.E+]+\)(,#[0-9]+,\s*'distance_accuracy_value'))")
                                    .replace(metin, fmt::format("LENGTH_MEASURE({})\\1", belirsizlik));
    ASSERT_TRUE(text::contains(yazilan, fmt::format("LENGTH_MEASURE({})", belirsizlik)));
    const KatiOkumasi okunan = katilari_oku(write("kayik.stp", yazilan), test::ATOLYE_K);
    EXPECT_EQ(std::ranges::any_of(okunan.kefilsiz, [](const auto& k) { return k.second.hasar; }), hasar) << belirsizlik;
  }
}

}  // namespace
}  // namespace morvel::sheetgeom
