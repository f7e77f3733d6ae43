// Bars and plates told from their solids, with sizes and weights that the stock tables give.
#include <fmt/format.h>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "base/geometry.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/regex.h"
#include "cad/exchange/kovexbridge/hazirlik.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"
#include "cubuklar.h"
#include "formats/dxffile/dxffile.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "services/ceviri/ceviri.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::kovexbridge {

void PrintTo(const ProfilKaydi& profil, std::ostream* out) { *out << json::write(Json(profil)); }

namespace {

using namespace test;
using morvel::test::kutu_kati;
using testing::ElementsAre;
using testing::Optional;
using testing::VariantWith;

Points2 dikdortgen(double w, double h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }

struct ProfilDurumu {
  const char* ad;
  TopoDS_Shape kati;
  std::optional<ProfilKaydi> beklenen;
};

/// A 40 × 40 aluminium extrusion, 290 mm long, with T-slots in each side (a neck 6 wide and 3 deep, a chamber 9 wide
/// and 3 deep beyond it), two 11 mm from the corners or one in the middle, and an 8 mm bore through its middle:
/// 1600 − 8 × 45 − 16π mm², or 1600 − 4 × 45 − 16π.
TopoDS_Shape t_kanalli(std::initializer_list<double> kanallar = {11.0, 29.0}) {
  Points2 dis;
  const auto kenar = [&](Vec2 bas, Vec2 yon, Vec2 ic) {
    dis.push_back(bas);
    for (const double m : kanallar) {
      for (const auto& [u, v] : std::initializer_list<std::pair<double, double>>{{m - 3, 0},
                                                                                 {m - 3, 3},
                                                                                 {m - 4.5, 3},
                                                                                 {m - 4.5, 6},
                                                                                 {m + 4.5, 6},
                                                                                 {m + 4.5, 3},
                                                                                 {m + 3, 3},
                                                                                 {m + 3, 0}}) {
        dis.push_back(bas + yon * u + ic * v);
      }
    }
  };
  kenar({-20, -20}, {1, 0}, {0, 1});
  kenar({20, -20}, {0, 1}, {-1, 0});
  kenar({20, 20}, {-1, 0}, {0, -1});
  kenar({-20, 20}, {0, -1}, {1, 0});
  return fark(cubuk(dis, 290), silindir(8, 292, {0, 0, -1}));
}

TopoDS_Shape nurbs(const TopoDS_Shape& sekil) { return BRepBuilderAPI_NurbsConvert(sekil, true).Shape(); }

/// The name is the raw material's identity for prices and stock, in Turkish, and an English document says it in
/// English, with its grade.
void ingilizcesi_var(const ProfilKaydi& profil) {
  static const Regex TURKCE_HARF("[çğıöşüÇĞİÖŞÜ]");
  const std::string ingilizce = ceviri::cevir(profil.ad + " - S235JR", "en", "hammadde");
  EXPECT_FALSE(TURKCE_HARF.contains(ingilizce) || ingilizce.starts_with(profil.tur + " ")) << ingilizce;
}

TEST(ProfilTani, TellsTheSevenStockSections) {
  const TopoDS_Shape kutu = fark(cubuk(dikdortgen(60, 60), 1500), kutu_kati({54, 54, 1600}, {3, 3, -50}));
  const Points2 kosebent{{0, 0}, {50, 0}, {50, 5}, {5, 5}, {5, 50}, {0, 50}};
  const Points2 u{{0, 0}, {50, 0}, {50, 6}, {6, 6}, {6, 94}, {50, 94}, {50, 100}, {0, 100}};
  const Points2 i{{0, 0},    {80, 0},  {80, 8},  {44, 8},   {44, 152}, {80, 152},
                  {80, 160}, {0, 160}, {0, 152}, {36, 152}, {36, 8},   {0, 8}};
  const std::vector<ProfilDurumu> durumlar{
      {"flat bar, turned", yatir(cubuk(dikdortgen(40, 5), 1000)),
       ProfilKaydi{"Lama", "40x5", 1000, 1.57, "Lama 40x5 mm"}},
      {"round bar", silindir(40, 500), ProfilKaydi{"Yuvarlak çubuk", "40", 500, 9.865, "Yuvarlak çubuk 40 mm"}},
      {"box section", kutu, ProfilKaydi{"Kutu profil", "60x60x3", 1500, 5.369, "Kutu profil 60x60x3 mm"}},
      {"round tube", yatir(boru(60.3, 3, 2000)), ProfilKaydi{"Boru", "60.3x3", 2000, 4.239, "Boru 60.3x3 mm"}},
      {"angle", cubuk(kosebent, 1200), ProfilKaydi{"Köşebent", "50x50x5", 1200, 3.729, "Köşebent 50x50x5 mm"}},
      {"channel", yatir(cubuk(u, 2000)), ProfilKaydi{"U profil", "100x50x6", 2000, 8.855, "U profil 100x50x6 mm"}},
      {"I section", cubuk(i, 3000), ProfilKaydi{"I profil", "160x80", 3000, 19.091, "I profil 160x80 mm"}},
      {"block", kutu_kati({200, 100, 50}), std::nullopt},
      {"plate", kutu_kati({1000, 500, 10}), std::nullopt},
      // Hollow, with material at the middle of each side and on the diagonals, as a round tube is: its outline is
      // neither two circles nor a box section's, so it is an extrusion of its own.
      {"T-slot extrusion", yatir(t_kanalli()), ProfilKaydi{"Profil", "40x40", 290, 9.339, "Profil 40x40 mm"}},
      // The same with every face a spline, as an exporter writes one: its outline is not read, and its box's corners
      // hold material, as no round tube's do. A round tube of spline faces is one still.
      {"T-slot extrusion of spline faces", nurbs(t_kanalli()),
       ProfilKaydi{"Profil", "40x40", 290, 9.339, "Profil 40x40 mm"}},
      {"round tube of spline faces", nurbs(boru(60.3, 3, 2000)),
       ProfilKaydi{"Boru", "60.3x3", 2000, 4.239, "Boru 60.3x3 mm"}},
      // Its side probes fall into the slots, as no stock section's do.
      {"T-slot extrusion, one slot a side", t_kanalli({20}),
       ProfilKaydi{"Profil", "40x40", 290, 10.752, "Profil 40x40 mm"}},
      // Open, its middle empty and no side probe in steel but the flange's, each side one wall from its other skin
      // but the two ends: a bent sheet, no extrusion.
      {"sheet ending in its bend", yatir(bukumde_biten_sac()), std::nullopt},
      // The same outline with walls of two thicknesses is an open extrusion of its own.
      {"open extrusion of two walls", yatir(bukumde_biten_sac(2)),
       ProfilKaydi{"Profil", "64x25", 490, 0.855, "Profil 64x25 mm"}},
      {"hexagon", cubuk({{20, 0}, {10, 17.32}, {-10, 17.32}, {-20, 0}, {-10, -17.32}, {10, -17.32}}, 800),
       std::nullopt},
  };
  for (const ProfilDurumu& durum : durumlar) {
    SCOPED_TRACE(durum.ad);
    EXPECT_EQ(profil_tani(durum.kati, 7.85), durum.beklenen);
    if (durum.beklenen) ingilizcesi_var(*durum.beklenen);
  }
}

/// An I section of height `h`, flange width `b`, web `tw` and flanges `tf` about its middle: with sharp corners, as
/// the profile library draws it, or with roots of radius `r` between web and flanges, as it is rolled (each a quarter
/// circle of eight straight pieces).
Points2 i_kesiti(double h, double b, double tw, double tf, double r = 0) {
  const auto kok = [&](Points2& hat, Vec2 kose, Vec2 ic, double bas_derece) {
    if (r == 0) return hat.push_back(kose);
    constexpr int PARCA = 8;
    const Vec2 merkez = kose + ic * r;
    for (int i = 0; i <= PARCA; ++i) {
      const double aci = (bas_derece - 90.0 * i / PARCA) * std::numbers::pi / 180;
      hat.push_back(merkez + Vec2{std::cos(aci), std::sin(aci)} * r);
    }
  };
  Points2 hat{{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, -h / 2 + tf}};
  kok(hat, {tw / 2, -h / 2 + tf}, {1, 1}, 270);
  kok(hat, {tw / 2, h / 2 - tf}, {1, -1}, 180);
  for (const Vec2 nokta : {Vec2{b / 2, h / 2 - tf}, {b / 2, h / 2}, {-b / 2, h / 2}, {-b / 2, h / 2 - tf}})
    hat.push_back(nokta);
  kok(hat, {-tw / 2, h / 2 - tf}, {-1, -1}, 90);
  kok(hat, {-tw / 2, -h / 2 + tf}, {-1, 1}, 0);
  hat.push_back({-b / 2, -h / 2 + tf});
  return hat;
}

// A channel or an I section of the size tables is bought by its designation, as the library draws it and as it is
// rolled; one of its box that is no such section, by its figures.
TEST(ProfilTani, ARolledSectionOfTheSizeTablesIsBoughtByItsDesignation) {
  const Points2 upn100{{-25, -50}, {25, -50}, {25, -41.5}, {-19, -41.5}, {-19, 41.5}, {25, 41.5}, {25, 50}, {-25, 50}};
  // As it is rolled: its flanges taper by 8 %, from 10.26 mm at the web to 6.74 at the toe.
  const Points2 upn100_konik{{-25, -50},   {25, -50},   {25, -43.26}, {-19, -39.74},
                             {-19, 39.74}, {25, 43.26}, {25, 50},     {-25, 50}};
  const std::vector<ProfilDurumu> durumlar{
      {"UPN 100 as drawn", yatir(cubuk(upn100, 2000)),
       ProfilKaydi{"Profil", "UPN 100", 2000, 10.582, "Profil UPN 100"}},
      {"UPN 100 of tapered flanges", cubuk(upn100_konik, 1500),
       ProfilKaydi{"Profil", "UPN 100", 1500, 10.582, "Profil UPN 100"}},
      {"IPE 200 as drawn", cubuk(i_kesiti(200, 100, 5.6, 8.5), 3000),
       ProfilKaydi{"Profil", "IPE 200", 3000, 21.39, "Profil IPE 200"}},
      {"HEA 160 as drawn", yatir(cubuk(i_kesiti(152, 160, 6, 9), 2400)),
       ProfilKaydi{"Profil", "HEA 160", 2400, 28.919, "Profil HEA 160"}},
      // An I of that box welded of 4 mm plate.
      {"an I of plate", cubuk(i_kesiti(200, 100, 4, 4), 3000),
       ProfilKaydi{"I profil", "200x100", 3000, 12.309, "I profil 200x100 mm"}},
  };
  for (const ProfilDurumu& durum : durumlar) {
    SCOPED_TRACE(durum.ad);
    EXPECT_EQ(profil_tani(durum.kati, 7.85), durum.beklenen);
    if (durum.beklenen) ingilizcesi_var(*durum.beklenen);
  }
  const std::optional<ProfilKaydi> haddelenmis =
      profil_tani(yatir(cubuk(i_kesiti(200, 100, 5.6, 8.5, 12), 3000)), 7.85);
  ASSERT_TRUE(haddelenmis);
  EXPECT_EQ(haddelenmis->ad, "Profil IPE 200");
  EXPECT_TRUE(stok_kesiti(*haddelenmis));
}

/// A 40 × 40 × 3 box tube between two corners of its box, open at the ends along `eksen` (0 x, 1 y).
TopoDS_Shape kutu_boru(Vec3 alt, Vec3 ust, int eksen) {
  Vec3 ic_alt = alt + Vec3{3, 3, 3};
  Vec3 ic_ust = ust - Vec3{3, 3, 3};
  (eksen == 0 ? ic_alt.x : ic_alt.y) -= 4;
  (eksen == 0 ? ic_ust.x : ic_ust.y) += 4;
  return fark(kutu_kati(ust - alt, alt), kutu_kati(ic_ust - ic_alt, ic_alt));
}

TopoDS_Shape birlestir(std::initializer_list<TopoDS_Shape> parcalar) {
  TopoDS_Shape sonuc;
  for (const TopoDS_Shape& p : parcalar) sonuc = sonuc.IsNull() ? p : BRepAlgoAPI_Fuse(sonuc, p).Shape();
  return kovexbase::katilar(sonuc).at(0);
}

TEST(IskeletTani, AFusedFrameIsTheMembersThatHoldAllOfItsSteel) {
  // Two legs 500 long under a rail 400 long, butted: 444 mm² of section each.
  const TopoDS_Shape sol = kutu_boru({0, 0, 0}, {40, 500, 40}, 1);
  const TopoDS_Shape sag = kutu_boru({360, 0, 0}, {400, 500, 40}, 1);
  const TopoDS_Shape ust = kutu_boru({0, 500, 0}, {400, 540, 40}, 0);
  const auto uyeler = iskelet_tani(yatir(birlestir({sol, sag, ust})), 7.85);
  ASSERT_TRUE(uyeler);
  std::vector<std::tuple<std::string, double, double, double>> bulunan;
  for (const TaninanUye& u : *uyeler) {
    bulunan.emplace_back(u.profil.ad, u.profil.boy, u.a1 + u.a2, num::round(u.kg, 3));
    EXPECT_EQ(u.profil.kg_m, 3.485);
  }
  std::ranges::sort(bulunan);
  EXPECT_THAT(bulunan, ElementsAre(std::tuple("Kutu profil 40x40x3 mm", 400, 0, 1.394),
                                   std::tuple("Kutu profil 40x40x3 mm", 500, 0, 1.743),
                                   std::tuple("Kutu profil 40x40x3 mm", 500, 0, 1.743)));

  // A fillet weld in the corner of a leg and the rail lies outside both prisms and joins them: the frame is told as
  // before. The weld is left over only once both are cut, and is judged against both.
  const TopoDS_Shape kaynak = fark(kutu_kati({6, 6, 40}, {40, 494, 0}),
                                   BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(46, 494, -1), gp::DZ()), 6, 42).Shape());
  const auto kaynakli = iskelet_tani(yatir(birlestir({sol, sag, ust, kaynak})), 7.85);
  ASSERT_TRUE(kaynakli);
  EXPECT_EQ(kaynakli->size(), 3u);

  // A gusset plate welded across a joint is no member and no weld: the frame is not told.
  const TopoDS_Shape levha = kutu_kati({100, 140, 5}, {0, 400, 40});
  EXPECT_FALSE(iskelet_tani(birlestir({sol, sag, ust, levha}), 7.85));
  // A hole through the rail changes its section, so it is no member; the steel left outside the legs is not weld.
  const TopoDS_Shape delik = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(200, 520, -1), gp::DZ()), 6, 42).Shape();
  EXPECT_FALSE(iskelet_tani(birlestir({sol, sag, fark(ust, delik)}), 7.85));
  // One tube alone is a bar, not a frame.
  EXPECT_FALSE(iskelet_tani(ust, 7.85));
}

TEST(IskeletTani, ALaddersRungsAreMembersAsItsRailsAre) {
  // Rungs between two rails end at the same heights along their axis, and are weighed from the layer between the
  // rails: each is its own piece of it.
  std::vector<TopoDS_Shape> parcalar{kutu_boru({0, 0, 0}, {40, 600, 40}, 1), kutu_boru({360, 0, 0}, {400, 600, 40}, 1)};
  for (const double y : {40.0, 200.0, 360.0, 520.0}) parcalar.push_back(kutu_boru({40, y, 0}, {360, y + 40, 40}, 0));
  TopoDS_Shape merdiven = parcalar.front();
  for (std::size_t i = 1; i < parcalar.size(); ++i) merdiven = BRepAlgoAPI_Fuse(merdiven, parcalar[i]).Shape();
  const auto uyeler = iskelet_tani(yatir(kovexbase::katilar(merdiven).at(0)), 7.85);
  ASSERT_TRUE(uyeler);
  std::vector<std::pair<double, double>> bulunan;
  for (const TaninanUye& u : *uyeler) bulunan.emplace_back(u.profil.boy, num::round(u.kg, 3));
  std::ranges::sort(bulunan);
  const std::pair<double, double> basamak{320, 1.115};
  const std::pair<double, double> ray{600, 2.091};
  EXPECT_THAT(bulunan, ElementsAre(basamak, basamak, basamak, basamak, ray, ray));
}

TEST(Acikliklar, CountsWhatGoesThroughASolid) {
  const auto delik = [](TopoDS_Shape sekil, double x, double derinlik) {
    return BRepAlgoAPI_Cut(sekil, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, 20, -1), gp::DZ()), 5, derinlik).Shape())
        .Shape();
  };
  const TopoDS_Shape plaka = kutu_kati({100, 40, 4});
  EXPECT_EQ(acikliklar(plaka), 0);
  EXPECT_EQ(acikliklar(delik(plaka, 20, 10)), 1);
  EXPECT_EQ(acikliklar(delik(delik(delik(plaka, 20, 10), 50, 10), 80, 3)), 2) << "a blind hole is no opening";
}

TEST(ProfilTani, WeighsTheBarAtItsMaterialsDensity) {
  // 30 x 20 mm is 600 mm², 1.62 kg a metre of aluminium at 2.7 kg/dm³.
  EXPECT_THAT(profil_tani(cubuk(dikdortgen(30, 20), 600), 2.7),
              Optional(ProfilKaydi{"Lama", "30x20", 600, 1.62, "Lama 30x20 mm"}));
}

TEST(ProfilTani, AHoleThroughABarKeepsTheFullSection) {
  const TopoDS_Shape delikli = fark(cubuk(dikdortgen(40, 5), 1000),
                                    BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(20, -5, 500), gp::DY()), 6.5, 20).Shape());
  EXPECT_THAT(profil_tani(delikli, 7.85), Optional(ProfilKaydi{"Lama", "40x5", 1000, 1.57, "Lama 40x5 mm"}));
}

TEST(Olcu, SnapsToHalfMillimetres) {
  for (const auto& [deger, metin] : std::vector<std::pair<double, std::string>>{
           {39.9, "40"}, {40.3, "40.3"}, {2.45, "2.5"}, {5.14, "5"}, {5.16, "5.2"}, {3.0, "3"}, {1.25, "1.2"}}) {
    EXPECT_EQ(olcu(deger), metin) << deger;
  }
}

TEST(DuzLevha, FindsThicknessOutlineAndHoles) {
  const TopoDS_Shape levha = fark(kutu_kati({300, 200, 10}), silindir(20, 30, {150, 100, -10}));
  const auto sonuc = duz_levha(yatir(levha));
  ASSERT_TRUE(sonuc);
  EXPECT_EQ(sonuc->kalinlik, 10);
  EXPECT_EQ(sonuc->en, 200);
  EXPECT_EQ(sonuc->boy, 300);
  EXPECT_NEAR(sonuc->alan_mm2, 59685.8, 0.05);
  EXPECT_EQ(sonuc->dis.size(), 4u);
  ASSERT_EQ(sonuc->delikler.size(), 1u);
  const auto* daire = std::get_if<LevhaDairesi>(&sonuc->delikler[0]);
  ASSERT_TRUE(daire);
  EXPECT_NEAR(daire->r, 10, 1e-9);
  EXPECT_LT(daire->merkez.distance(Box2::of(sonuc->dis).center()), 1e-6);
  EXPECT_NEAR(Box2::of(sonuc->dis).min.distance({0, 0}), 0, 1e-9);

  const os::TempDir dizin;
  const auto yol = levha_dxf(*sonuc, dizin.path() / "yeni" / "levha.dxf");
  const dxffile::Document belge = dxffile::read(yol);
  EXPECT_THAT(belge.entities, testing::SizeIs(2));
  EXPECT_EQ(belge.header_integer("$INSUNITS"), 4);
}

/// The arcs of a plate's slot and of its rounded end are cut as arcs, whichever way the plate lies: the kernel's points
/// along them are chords 0.05 mm off the edge, hundreds of them, where a laser wants one arc.
TEST(DuzLevha, CutsItsArcsAsArcs) {
  // 200 x 100 x 5, its right end a half circle, with a slot 40 x 10 with round ends.
  TopoDS_Shape levha = BRepAlgoAPI_Fuse(kutu_kati({150, 100, 5}), silindir(100, 5, {150, 50, 0})).Shape();
  for (const double x : {50.0, 80.0}) levha = fark(levha, silindir(10, 20, {x, 50, -5}));
  levha = fark(levha, kutu_kati({30, 10, 20}, {50, 45, -5}));
  ShapeUpgrade_UnifySameDomain birlestir(levha);
  birlestir.Build();
  const auto sonuc = duz_levha(yatir(birlestir.Shape()));
  ASSERT_TRUE(sonuc);
  const os::TempDir dizin;
  std::vector<double> yaylar;
  std::vector<double> alanlar;
  for (const dxffile::Entity& varlik : dxffile::read(levha_dxf(*sonuc, dizin.path() / "levha.dxf")).entities) {
    const auto* cizgi = varlik.as<dxffile::Polyline>();
    ASSERT_TRUE(cizgi) << varlik.type;
    alanlar.push_back(geom::area(dxffile::flatten(varlik, 1e-4)));
    for (const auto& kose : cizgi->vertices) {
      if (kose.bulge != 0) yaylar.push_back(num::round(num::degrees(4 * std::atan(std::abs(kose.bulge))), 6));
    }
  }
  EXPECT_THAT(yaylar, testing::UnorderedElementsAre(180, 180, 180));
  // Each arc bulges the way the edge does.
  ASSERT_EQ(alanlar.size(), 2u);
  EXPECT_NEAR(alanlar[0], 150 * 100 + std::numbers::pi * 50 * 50 / 2, 0.5);
  EXPECT_NEAR(alanlar[1], 30 * 10 + std::numbers::pi * 5 * 5, 0.01);
}

/// A blank is as large as its arcs, whose extremes may fall between the kernel's points along them, and the corner of
/// its box is the drawing's origin.
TEST(DuzLevha, HasTheBoxOfItsArcs) {
  // 150 x 100 x 5 and a disc of radius 50 about (150, 30): an arc from (110, 0) round through (150, -20) and (200, 30)
  // to (150, 80).
  const TopoDS_Shape levha = BRepAlgoAPI_Fuse(kutu_kati({150, 100, 5}), silindir(100, 5, {150, 30, 0})).Shape();
  ShapeUpgrade_UnifySameDomain birlestir(levha);
  birlestir.Build();
  const auto sonuc = duz_levha(birlestir.Shape());
  ASSERT_TRUE(sonuc);
  EXPECT_EQ(std::tuple(sonuc->en, sonuc->boy), std::tuple(120.0, 200.0));
  const os::TempDir dizin;
  const Box2 kutu = dxffile::bounding_box(dxffile::read(levha_dxf(*sonuc, dizin.path() / "levha.dxf"))).value();
  EXPECT_THAT(kutu.min, test::IsNear(Vec2{0, 0}, 1e-9));
  EXPECT_THAT(kutu.max, test::IsNear(Vec2{200, 120}, 1e-9));
}

TEST(DuzLevha, KnownThicknessesPickTheThickestMatch) {
  const TopoDS_Shape cubuk = kutu_kati({10, 12, 500});
  const std::vector<double> bilinen{10, 12};
  const auto sonuc = duz_levha(cubuk, bilinen);
  ASSERT_TRUE(sonuc);
  EXPECT_EQ(std::tuple(sonuc->kalinlik, sonuc->en, sonuc->boy), std::tuple(12.0, 10.0, 500.0));

  const TopoDS_Shape blok = kutu_kati({200, 1000, 1200});
  EXPECT_FALSE(duz_levha(blok));
  // Past the thickest plate, a thickness of the model's is none either, as it is to the faces of a STEP text.
  EXPECT_FALSE(duz_levha(blok, std::vector<double>{200}));
  const TopoDS_Shape kalin = kutu_kati({120, 1000, 1200});
  EXPECT_TRUE(duz_levha(kalin, std::vector<double>{120.1}));
  EXPECT_FALSE(duz_levha(kalin, std::vector<double>{120.12}));
  EXPECT_FALSE(duz_levha(kutu_kati({0.5, 1, 1})));
}

/// A plate 100 × 180 × 10 whose edges on the skin at z = 0 are rounded by `alt` and those at z = 10 by `ust`, with a
/// hole of 20 through its middle.
TopoDS_Shape yuvarlatilmis_levha(double alt, double ust) {
  const TopoDS_Shape kutu = fark(kutu_kati({100, 180, 10}), silindir(20, 30, {50, 90, -10}));
  BRepFilletAPI_MakeFillet yuvarlat(kutu);
  for (TopExp_Explorer kenarlar(kutu, TopAbs_EDGE); kenarlar.More(); kenarlar.Next()) {
    const TopoDS_Edge& kenar = TopoDS::Edge(kenarlar.Current());
    const double z = BRep_Tool::Pnt(TopExp::FirstVertex(kenar)).Z();
    // The skins' outer edges; those of the hole lie within 10 of its middle.
    if (BRep_Tool::Pnt(TopExp::FirstVertex(kenar)).Distance({50, 90, z}) < 11) continue;
    if (std::abs(z - BRep_Tool::Pnt(TopExp::LastVertex(kenar)).Z()) > 1e-9) continue;
    const double r = z < 5 ? alt : ust;
    if (r > 0) yuvarlat.Add(r, kenar);
  }
  return yuvarlat.Shape();
}

/// Holds a plate's reading on both roads, the bridge's faces and the STEP file read back: its thickness, width and
/// length, and its one hole's radius on the bridge.
void iki_yolda_levha(const TopoDS_Shape& kati, const std::tuple<double, double, double>& olcu, double delik_r) {
  const std::optional<DuzLevha> kopru = duz_levha(kati);
  ASSERT_TRUE(kopru);
  EXPECT_EQ(std::tuple(kopru->kalinlik, kopru->en, kopru->boy), olcu);
  ASSERT_EQ(kopru->delikler.size(), 1u);
  EXPECT_NEAR(std::get<LevhaDairesi>(kopru->delikler[0]).r, delik_r, 1e-6);

  const os::TempDir dizin;
  kovexcore::step_yaz(kati, dizin / "levha.step", "Levha");
  const sheetgeom::KatiOkumasi okunan = sheetgeom::katilari_oku(dizin / "levha.step", test::ATOLYE_K);
  ASSERT_EQ(okunan.katilar.size(), 1u);
  const std::optional<sheetgeom::SacGeometri>& yuzler = okunan.katilar.begin()->second;
  ASSERT_TRUE(yuzler);
  EXPECT_EQ(std::tuple(yuzler->kalinlik, yuzler->en, yuzler->boy), olcu);
}

/// A plate whose sides stand outside its skins, its edges rounded on both, is cut by its widest section, the blank
/// that the laser cut before the edges were rounded, on both roads: cut by its largest skin, it came short by the
/// rounding on every side, or was refused, its volume past its skin's area times its thickness. Rounded on one skin,
/// the other skin is the blank.
TEST(DuzLevha, APlateWithRoundedEdgesIsCutByItsWidestSectionOnBothRoads) {
  const struct { double alt, ust; } ornekler[] = {{0.5, 0.5}, {1, 1}, {2, 1}, {0, 2}};
  for (const auto& ornek : ornekler) {
    SCOPED_TRACE(fmt::format("R{} and R{}", ornek.alt, ornek.ust));
    const TopoDS_Shape kati = yuvarlatilmis_levha(ornek.alt, ornek.ust);
    iki_yolda_levha(kati, {10, 100, 180}, 10);
  }
}

/// A 3 mm plate 100 × 60 whose edge steps in by 1 mm below a ledge 0.9 mm above its bottom skin, its top edges
/// chamfered 2 mm, with a Ø6 bore counterbored Ø10 from the top 1 mm deep: its bottom skin is 98 × 58, its section
/// at mid-thickness 99 × 59, and only between the ledge and the chamfer is it 100 × 60.
TopoDS_Shape kademeli_levha() {
  TopoDS_Shape kati =
      BRepAlgoAPI_Fuse(kutu_kati({100, 60, 2.1}, {0, 0, 0.9}), kutu_kati({98, 58, 1}, {1, 1, 0})).Shape();
  ShapeUpgrade_UnifySameDomain birlestir(kati);
  birlestir.Build();
  kati = birlestir.Shape();
  BRepFilletAPI_MakeChamfer pah(kati);
  for (TopExp_Explorer kenarlar(kati, TopAbs_EDGE); kenarlar.More(); kenarlar.Next()) {
    const TopoDS_Edge& kenar = TopoDS::Edge(kenarlar.Current());
    const double z1 = BRep_Tool::Pnt(TopExp::FirstVertex(kenar)).Z();
    const double z2 = BRep_Tool::Pnt(TopExp::LastVertex(kenar)).Z();
    if (std::abs(z1 - 3) < 1e-9 && std::abs(z2 - 3) < 1e-9) pah.Add(2, kenar);
  }
  kati = fark(pah.Shape(), silindir(6, 5, {50, 30, -1}));
  return fark(kati, silindir(10, 2, {50, 30, 2}));
}

/// The blank of a plate is the shadow of its whole solid, whatever its edge does between the skins: cut by its skin
/// or by its middle, the stepped plate came short on every side, on both roads. The hole is the bore.
TEST(DuzLevha, APlateSteppedOnOneSkinIsCutByItsWholeOutlineOnBothRoads) {
  const TopoDS_Shape kati = yatir(kademeli_levha(), 23, {-3000, 1500, -900});
  iki_yolda_levha(kati, {3, 60, 100}, 3);
}

/// Both roads hold what a plate's floors between its skins take to what its thickness tolerance takes: a mark sunk in
/// a 1 mm panel is milled into a sheet part, a flanged bush is turned, and a 1 mm panel pocketed 12.5 % is milled from
/// a block. The faces and the kernel give one reason.
TEST(DuzLevha, BothRoadsHoldSunkFloorsToThePlatesThicknessTolerance) {
  TopoDS_Shape logolu = kutu_kati({220, 570, 1});
  for (const double x : {20.0, 25.0, 30.0}) logolu = fark(logolu, kutu_kati({3, 7, 1}, {x, 20, 0.5}));
  const TopoDS_Shape burc = BRepAlgoAPI_Fuse(fark(silindir(16, 3), silindir(8, 9, {0, 0, -1})),
                                             fark(silindir(18, 1, {0, 0, 3}), silindir(8, 9, {0, 0, -1})))
                                .Shape();
  const TopoDS_Shape cepli = fark(kutu_kati({220, 570, 1}), kutu_kati({110, 285, 1}, {55, 142.5, 0.5}));
  const struct {
    const char* ne;
    TopoDS_Shape kati;
    const char* neden;
  } ornekler[] = {{"a mark", logolu, ""},
                  {"a flanged bush", burc, "kör cep ya da kademe: 4 mm levhada 3 mm derinde 53 mm² taban"},
                  {"a pocket", cepli, "kör cep ya da kademe: 1 mm levhada 0.5 mm derinde 31350 mm² taban"}};
  for (const auto& ornek : ornekler) {
    SCOPED_TRACE(ornek.ne);
    ShapeUpgrade_UnifySameDomain birlestir(ornek.kati);
    birlestir.Build();
    const TopoDS_Shape kati = yatir(birlestir.Shape(), 41, {500, -2000, 300});
    const std::optional<DuzLevha> kopru = duz_levha(kati);
    ASSERT_TRUE(kopru);
    EXPECT_THAT(kopru->cep, testing::StartsWith(ornek.neden));
    if (!*ornek.neden) {
      EXPECT_THAT(kopru->cep_notu, testing::StartsWith("kör yüzeyler: 1 mm levhada 3 yüzde"));
    }

    const os::TempDir dizin;
    kovexcore::step_yaz(kati, dizin / "p.step", "P");
    const sheetgeom::KatiOkumasi okunan = sheetgeom::katilari_oku(dizin / "p.step", test::ATOLYE_K);
    ASSERT_EQ(okunan.katilar.size(), 1u);
    const std::optional<sheetgeom::SacGeometri>& yuzler = okunan.katilar.begin()->second;
    ASSERT_TRUE(yuzler);
    EXPECT_THAT(yuzler->cep, testing::StartsWith(ornek.neden));
    EXPECT_EQ(yuzler->cep.empty(), kopru->cep.empty());
  }
}

/// A hole along `yon` from `bas`, `boy` long, of diameter `cap`; with `uclu` it ends in a drill's 118° point.
TopoDS_Shape yan_delik(Vec3 bas, Vec3 yon, double cap, double boy, bool uclu = false) {
  const gp_Ax2 eksen(gp_Pnt(bas.x, bas.y, bas.z), gp_Dir(yon.x, yon.y, yon.z));
  TopoDS_Shape delik = BRepPrimAPI_MakeCylinder(eksen, cap / 2, boy).Shape();
  if (!uclu) return delik;
  gp_Ax2 uc = eksen;
  uc.Translate(gp_Vec(eksen.Direction()) * boy);
  const double h = cap / 2 / std::tan(59 * std::numbers::pi / 180);
  return BRepAlgoAPI_Fuse(delik, BRepPrimAPI_MakeCone(uc, cap / 2, 0, h).Shape()).Shape();
}

/// Holes drilled in from a plate's sides take steel that its outline does not show and no thickness tolerance bounds,
/// so both roads work it out from the holes' walls, exactly and wherever the plate lies, and a 10 mm plate (0.5 mm
/// under nominal, 5 %) that lacks no more than that is a sheet part. A groove milled across a skin shows from it, and
/// is held to the tolerance.
TEST(DuzLevha, BothRoadsTakeTheSteelOfHolesDrilledInFromTheSidesExactly) {
  const double pi = std::numbers::pi;
  const TopoDS_Shape plaka = kutu_kati({80, 60, 10});
  // Ø6 through along x at mid-thickness; Ø5 blind from both ends of y, 20 deep to the shoulder, with drill points;
  // Ø6 along x and along y crossing, whose common steel is 16/3 r³.
  const TopoDS_Shape boydan = fark(plaka, yan_delik({-1, 30, 5}, {1, 0, 0}, 6, 82));
  const TopoDS_Shape kor = fark(fark(plaka, yan_delik({-1, 20, 4}, {1, 0, 0}, 5, 21, true)),
                                yan_delik({81, 40, 6}, {-1, 0, 0}, 5, 21, true));
  const TopoDS_Shape capraz = fark(boydan, yan_delik({40, -1, 5}, {0, 1, 0}, 6, 62));
  // Five such holes take 24 % of the steel of the plate's skin.
  TopoDS_Shape bes = plaka;
  for (const double y : {10.0, 20.0, 30.0, 40.0, 50.0}) bes = fark(bes, yan_delik({-1, y, 5}, {1, 0, 0}, 6, 82));
  const TopoDS_Shape oluklu = fark(plaka, yan_delik({-1, 30, 10}, {1, 0, 0}, 10, 82));
  const TopoDS_Shape ikisi = fark(oluklu, yan_delik({-1, 10, 5}, {1, 0, 0}, 6, 82));
  const double uc = pi * 6.25 * (2.5 / std::tan(59 * pi / 180)) / 3;
  // Four Ø11 holes counterbored Ø18 × 6 and three countersunk 90° to Ø22, each from the skin that it faces: 14 % of
  // the plate's steel. A cone sunk Ø40 × 8 from a skin without a hole under it is milled.
  TopoDS_Shape havsali = plaka;
  for (int i = 0; i < 7; ++i) {
    const bool kademe = i < 4;
    const double x = kademe ? 11 + 19 * i : 12 + 24 * (i - 4);
    const double y = kademe ? 15 : 45;
    const bool ustten = i % 2 == 0;
    havsali = fark(havsali, silindir(11, 12, {x, y, -1}));
    if (kademe) {
      havsali = fark(havsali, silindir(18, 7, {x, y, ustten ? 4.0 : -1.0}));
    } else {
      const gp_Ax2 eksen(gp_Pnt(x, y, ustten ? 10 : 0), ustten ? -gp::DZ() : gp::DZ());
      havsali = fark(havsali, BRepPrimAPI_MakeCone(eksen, 11, 0, 11).Shape());
    }
  }
  const double havsa = pi * 5.5 * (121 + 60.5 + 30.25) / 3 - pi * 30.25 * 5.5;
  const TopoDS_Shape konik = fark(plaka, BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(40, 30, 10), -gp::DZ()), 20, 0, 8).Shape());
  const struct {
    const char* ne;
    TopoDS_Shape kati;
    double delik_celigi_mm3;
    const char* neden;
    bool yuzlerle = true;  ///< Whether the faces vouch for the volume; a cone to its point leaves it to the kernel.
  } ornekler[] = {
      {"a hole through along the plate", boydan, pi * 9 * 80, ""},
      {"blind holes with drill points", kor, 2 * (pi * 6.25 * 20 + uc), "", false},
      {"two holes crossing", capraz, pi * 9 * 140 - 16.0 / 3 * 27, ""},
      {"five holes along the plate", bes, 5 * pi * 9 * 80, ""},
      {"a groove across a skin", oluklu, 0,
       "hacim 45 cm³, levha olsaydı 48 cm³; levhanın çeliğinden %6.54 eksik (kalınlık toleransı 0.5 mm, %5)"},
      {"a groove and a hole", ikisi, pi * 9 * 80,
       "hacim 43 cm³, levha olsaydı 48 cm³; yandan delinen, havşa ve kademe açılan deliklerin 2.3 cm³ çeliği "
       "dışında levhanın çeliğinden %6.54 eksik"},
      {"counterbores and countersinks", havsali, 4 * pi * (81 - 30.25) * 6 + 3 * havsa, ""},
      {"a cone sunk in a skin", konik, 0, "hacim 45 cm³, levha olsaydı 48 cm³; levhanın çeliğinden %6.98 eksik", false},
  };
  for (const auto& ornek : ornekler) {
    SCOPED_TRACE(ornek.ne);
    const TopoDS_Shape kati = yatir(ornek.kati, 29, {-2500, 800, 1900});
    const std::optional<DuzLevha> kopru = duz_levha(kati);
    ASSERT_TRUE(kopru);
    EXPECT_NEAR(kopru->delik_celigi_mm3, ornek.delik_celigi_mm3, 1e-6 * 48000);
    EXPECT_THAT(sheetgeom::sac_degil(kopru->kalinlik, kopru->en, kopru->boy, levha_net_alani(*kopru), 0,
                                     kopru->hacim_mm3, kopru->delik_celigi_mm3),
                testing::StartsWith(ornek.neden));

    const os::TempDir dizin;
    kovexcore::step_yaz(kati, dizin / "p.step", "P");
    const std::optional<sheetgeom::SacGeometri> yuzler =
        sheetgeom::katilari_oku(dizin / "p.step", test::ATOLYE_K).katilar.begin()->second;
    ASSERT_TRUE(yuzler);
    ASSERT_EQ(yuzler->hacim_mm3.has_value(), ornek.yuzlerle);
    if (!ornek.yuzlerle) continue;
    // The crossing's edges are splines, which the faces sample.
    EXPECT_NEAR(yuzler->delik_celigi_mm3, ornek.delik_celigi_mm3, 1e-4 * 48000);
    const std::string neden = sheetgeom::sac_degil(*yuzler, yuzler->hacim_mm3);
    EXPECT_THAT(neden, testing::StartsWith(ornek.neden));
    EXPECT_EQ(neden.empty(), !*ornek.neden);
  }
}

/// A channel lying flat about an opening, its flanges towards it, has floors about the plate's one hole as a
/// counterbore has, but neither skin sees them: they take no counterbore's steel, and the solid is no plate on
/// either road, however close to the plate's steel its flanges come.
TEST(DuzLevha, AChannelLyingFlatAboutAnOpeningTakesNoCounterboresSteel) {
  const TopoDS_Shape kanal =
      fark(fark(kutu_kati({80, 60, 10}), kutu_kati({40, 30, 12}, {20, 15, -1})), kutu_kati({70, 50, 6}, {5, 5, 2}));
  const TopoDS_Shape kati = yatir(kanal, 29, {-2500, 800, 1900});
  if (const std::optional<DuzLevha> kopru = duz_levha(kati)) {
    EXPECT_EQ(kopru->delik_celigi_mm3, 0);
    EXPECT_THAT(sheetgeom::sac_degil(kopru->kalinlik, kopru->en, kopru->boy, levha_net_alani(*kopru), 0,
                                     kopru->hacim_mm3, kopru->delik_celigi_mm3),
                testing::Not(testing::IsEmpty()));
  }
  const os::TempDir dizin;
  kovexcore::step_yaz(kati, dizin / "p.step", "P");
  const std::optional<sheetgeom::SacGeometri> yuzler =
      sheetgeom::katilari_oku(dizin / "p.step", test::ATOLYE_K).katilar.begin()->second;
  ASSERT_TRUE(yuzler);
  EXPECT_EQ(yuzler->delik_celigi_mm3, 0);
  EXPECT_THAT(sheetgeom::sac_degil(*yuzler, yuzler->hacim_mm3),
              testing::StartsWith("hacim 22 cm³, levha olsaydı 36 cm³"));
}

/// A sheet of one thickness holds no more steel than half its skin times it, bent or flat: a tray of 1 mm sheet does, a
/// tray milled from a block with a 1 mm floor under 2 mm walls holds more, and is no bent sheet.
TEST(SacinCeligi, ATrayMilledFromTheBlockIsNoSheetOfItsFloor) {
  const TopoDS_Shape sacdan = fark(kutu_kati({60, 40, 10}), kutu_kati({58, 38, 10}, {1, 1, 1}));
  const TopoDS_Shape bloktan = fark(kutu_kati({60, 40, 10}), kutu_kati({56, 36, 10}, {2, 2, 1}));
  EXPECT_EQ(sheetgeom::sacin_celigi_degil(1, kovexbase::hacim(sacdan), kovexbase::yuzey_alani(sacdan)), "");
  EXPECT_EQ(sheetgeom::sacin_celigi_degil(1, kovexbase::hacim(bloktan), kovexbase::yuzey_alani(bloktan)),
            "hacim 5.9 cm³, yüzeyinin yarısı kadar 1 mm sac 4.2 cm³: duvarları sacından kalın, bloktan işlenmiş");
}

/// A solid is a plate on both roads or on neither: the faces of its STEP text and the kernel's reading of the solid
/// hold its two skins to one angle, within which a rolled plate's lie, and to one range of thickness.
TEST(DuzLevha, TheFacesAndTheKernelTakeTheSameSolidsForPlates) {
  const struct {
    double derece;  ///< Between the two skins.
    double kalinlik, en;
    bool levha;
  } ornekler[] = {{0, 10, 200, true},   {0.5, 15, 40, true}, {5, 10, 200, false},
                  {10, 10, 200, false}, {0, 0.3, 200, true}, {0, 160, 200, false}};
  for (const auto& ornek : ornekler) {
    SCOPED_TRACE(fmt::format("{}°, {} mm", ornek.derece, ornek.kalinlik));
    // 200 long, its top turned about its middle.
    const double yari = ornek.en / 2 * std::tan(num::radians(ornek.derece));
    const TopoDS_Shape kati =
        cubuk({{0, 0}, {ornek.en, 0}, {ornek.en, ornek.kalinlik + yari}, {0, ornek.kalinlik - yari}}, 200);
    const os::TempDir dizin;
    const kovexcore::MontajKatisi parca{"P", kati};
    kovexcore::step_montaj_yaz({&parca, 1}, dizin / "p.step", "P");
    const sheetgeom::KatiOkumasi okunan = sheetgeom::katilari_oku(dizin / "p.step", test::ATOLYE_K);
    const auto* yuzlerin = okunan.katilar.find("P");
    ASSERT_TRUE(yuzlerin);
    EXPECT_EQ(*yuzlerin && (*yuzlerin)->tur == sheetgeom::KatiTuru::sac, ornek.levha);
    EXPECT_EQ(duz_levha(kati).has_value(), ornek.levha);
  }
}

/// Both roads measure a stepped plate to the skin that faces its base, never to a step that faces the way the base
/// does, however near and large: 10 mm, 100 wide and 200 long, the plate it is milled from. Two grooves cut the
/// underside in three, smaller each than the lower step, 4 mm below the upper, which is the base. The faces name the
/// step a pocket, and no sheet part is made of it on the road of a job.
TEST(DuzLevha, BothRoadsMeasureAStepOfAPlateToTheSkinThatFacesItsBase) {
  const TopoDS_Shape kati = cubuk({{0, 0},
                                   {32.5, 0},
                                   {32.5, 1},
                                   {33.5, 1},
                                   {33.5, 0},
                                   {66, 0},
                                   {66, 1},
                                   {67, 1},
                                   {67, 0},
                                   {100, 0},
                                   {100, 6},
                                   {55, 6},
                                   {55, 10},
                                   {0, 10}},
                                  200);
  const std::optional<DuzLevha> kopru = duz_levha(kati);
  ASSERT_TRUE(kopru);
  EXPECT_EQ(std::tuple(kopru->kalinlik, kopru->en, kopru->boy), std::tuple(10.0, 100.0, 200.0));

  const os::TempDir dizin;
  const kovexcore::MontajKatisi parca{"P", kati};
  kovexcore::step_montaj_yaz({&parca, 1}, dizin / "p.step", "P");
  const sheetgeom::KatiOkumasi okunan = sheetgeom::katilari_oku(dizin / "p.step", test::ATOLYE_K);
  const auto* yuzlerin = okunan.katilar.find("P");
  ASSERT_TRUE(yuzlerin && *yuzlerin);
  EXPECT_EQ(std::tuple((*yuzlerin)->kalinlik, (*yuzlerin)->en, (*yuzlerin)->boy), std::tuple(10.0, 100.0, 200.0));
  EXPECT_THAT((*yuzlerin)->cep, testing::Not(testing::IsEmpty()));
}

}  // namespace
}  // namespace morvel::kovexbridge
