// Views, sections, hatching and circles.
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS.hxx>
#include <numbers>

#include "base/geometry.h"
#include "cad/drawing/kovexdraft/views/daireler.h"
#include "cad/drawing/kovexdraft/views/dilimler.h"
#include "cad/drawing/kovexdraft/views/hizli.h"
#include "cad/drawing/kovexdraft/views/hlr.h"
#include "cad/drawing/kovexdraft/views/kesit.h"
#include "cad/drawing/kovexdraft/views/ortusme.h"
#include "cad/drawing/kovexdraft/views/tarama.h"
#include "ornekler.h"
#include "support/common/fixtures.h"

namespace morvel::kovexdraft {
namespace {

using namespace kovexbase;
using namespace testing;
using std::numbers::pi;
using test::IsNear;

// Compares a box by its two corners, each within the tolerance as a straight distance.
MATCHER_P3(Spans, alt, ust, tolerans, "") {
  return arg.min.distance(alt) < tolerans && arg.max.distance(ust) < tolerans;
}

/// Whether some piece is upright at that u and reaches from 0 to `boy`.
bool dikey_var(const GorunusParcalari& parcalar, double u, double boy) {
  // Works on the box around each piece, so it does not matter whether an edge was drawn upwards or
  // downwards.
  return std::ranges::any_of(parcalar, [&](const GorunusParcasi& parca) {
    return Value(Box2::of(parca.nok), Spans(Vec2{u, 0}, Vec2{u, boy}, 1e-6));
  });
}

/// With the worker, and without.
class Gorunusler : public TestWithParam<const char*> {
  test::ScopedEnv isci_{"PELMORA_ISCI", GetParam()};
};
// Each TEST_P below therefore runs twice and must give the same result both ways.
INSTANTIATE_TEST_SUITE_P(Isci, Gorunusler, Values("1", "0"));

TEST_P(Gorunusler, AHoleIsACircleFromAboveAndHiddenFromTheFront) {
  const TopoDS_Shape blok = delikli_blok();
  const GorunusSonucu ust = gorunus(blok, Gorunus::ust);
  // Four outline lines and one circle make the five pieces checked below. The rim must arrive as
  // one whole circle, with no seam line.
  EXPECT_THAT(ust.gorunen, Contains(Field(&GorunusParcasi::t, ParcaTuru::cizgi)).Times(4));
  EXPECT_THAT(tam_daireler(ust.gorunen), ElementsAre(FieldsAre(IsNear(Vec2{50, 25}, 1e-9), DoubleNear(10, 1e-9))));
  EXPECT_THAT(ust.gorunen, SizeIs(5));

  const GorunusSonucu on = gorunus(blok, Gorunus::on);
  // The bore of radius 10 around x = 50 has its walls at 40 and 60, over the full height of 30.
  EXPECT_TRUE(dikey_var(on.gizli, 40, 30));
  EXPECT_TRUE(dikey_var(on.gizli, 60, 30));
  EXPECT_FALSE(dikey_var(on.gorunen, 40, 30));
  EXPECT_THAT(on.kutu, Spans(Vec2{0, 0}, Vec2{100, 30}, 1e-6));
  EXPECT_THAT(gorunus(blok, Gorunus::on, /*gizli=*/false).gizli, IsEmpty());
  // The side view's horizontal axis is −y, so a block from y = 0 to 50 reaches from −50 to 0.
  EXPECT_THAT(gorunus(blok, Gorunus::yan).kutu, Spans(Vec2{-50, 0}, Vec2{0, 30}, 1e-6));
}

TEST_P(Gorunusler, APerforatedPlateShowsItsOutlineAndHolesAndNoTileBetweenThem) {
  const GorunusSonucu ust = gorunus(delikli_plaka(), Gorunus::ust);
  // 10 columns of 8 rows.
  EXPECT_THAT(tam_daireler(ust.gorunen), SizeIs(80));
  // The borders between tiles join faces lying in one plane, so they would turn up here as tangent
  // lines if they were not removed.
  EXPECT_THAT(ust.teget, IsEmpty());
  const Box2 levha{{0, 0}, {140, 116}};
  for (const GorunusParcasi& parca : ust.gorunen) {
    if (parca.t != ParcaTuru::cizgi) continue;
    const Box2 kutu = Box2::of(parca.nok);
    // A line is on the border if its whole box lies on one side of the plate: a largest x of about
    // 0, for example, means every point is on the left edge.
    const bool kenarda = kutu.max.x < 1e-6 || kutu.min.x > 140 - 1e-6 || kutu.max.y < 1e-6 || kutu.min.y > 116 - 1e-6;
    EXPECT_TRUE(kenarda && levha.contains(kutu)) << testing::PrintToString(parca.nok);
  }
}

// Seen from the front, the 8 rows of holes lie behind one another, and their rims along the plate's faces: only the
// two walls of each of the 10 columns are hidden lines, each once. From above, every lower rim lies under its upper.
TEST_P(Gorunusler, AnEdgeIsDrawnOnceAndNoHiddenOneUnderAVisibleOne) {
  const GorunusSonucu on = gorunus(delikli_plaka(), Gorunus::on);
  ASSERT_THAT(on.gizli, SizeIs(20));
  for (int sutun = 0; sutun < 10; ++sutun) {
    // Hole walls repeat every 12 mm and are 8 mm apart: 12 and 20 for the first column, 120 and
    // 128 for the last.
    for (const double u : {12.0 + 12 * sutun, 20.0 + 12 * sutun}) EXPECT_TRUE(dikey_var(on.gizli, u, 3)) << u;
  }
  EXPECT_THAT(gorunus(delikli_plaka(), Gorunus::ust).gizli, IsEmpty());
}

TEST(Ortusme, KeepsOfAHiddenEdgeWhatNoVisibleOneDrawsAndEachEdgeOnce) {
  GorunusSonucu sonuc{.gorunen = {GorunusParcasi::cizgi({0, 0}, {10, 0}), GorunusParcasi::cizgi({10, 0}, {0, 0}),
                                  GorunusParcasi::daire({5, 5}, 2), GorunusParcasi::cizgi({20, 0}, {20, 10})},
                      .gizli = {GorunusParcasi::cizgi({5, 0}, {15, 0}),
                                GorunusParcasi::daire({5, 5}, 2),
                                GorunusParcasi::daire({5, 5}, 1),
                                GorunusParcasi::cizgi({0, 3}, {0, 9}),
                                GorunusParcasi::cizgi({0, 9}, {0, 3}),
                                // A rim seen edge on, there and back.
                                {.t = ParcaTuru::pol, .nok = {{2, 7}, {4, 7}, {6, 7}, {4, 7}, {2, 7}}},
                                // Upright but for the last digits, drawn downwards under an upward visible edge.
                                GorunusParcasi::cizgi({20, 10}, {20 + 1e-9, 2})}};
  // Of the visible pieces, the line drawn back over the first goes. The hidden line from 5 to 15
  // loses the half under the visible one, the circle of radius 2 goes entirely, and the one of
  // radius 1 stays because only its centre is shared.
  ortusenleri_at(sonuc);
  EXPECT_THAT(sonuc.gorunen, SizeIs(3));
  const auto uclari = [](const GorunusParcasi& parca) { return std::pair(parca.nok.front(), parca.nok.back()); };
  // The pieces left keep their order. The upright hidden edge that is 1e-9 out of line is gone as
  // well, so the comparison allows for rounding.
  ASSERT_THAT(sonuc.gizli, SizeIs(4));
  EXPECT_THAT(uclari(sonuc.gizli[0]), Pair(IsNear(Vec2{10, 0}, 1e-9), IsNear(Vec2{15, 0}, 1e-9)));
  EXPECT_EQ(sonuc.gizli[1].r, 1);
  EXPECT_EQ(uclari(sonuc.gizli[2]), std::pair(Vec2{0, 3}, Vec2{0, 9}));
  // The path that runs to 6 and back is reduced to a single pass.
  EXPECT_THAT(uclari(sonuc.gizli[3]), Pair(IsNear(Vec2{2, 7}, 1e-9), IsNear(Vec2{6, 7}, 1e-9)));
}

MATCHER(AyniParca, "") {
  // Takes the pair that Pointwise hands over and compares every value exactly, without a
  // tolerance: the views must agree to the last digit.
  const auto& [a, b] = arg;
  return a.t == b.t && a.nok == b.nok && a.c == b.c && a.r == b.r && a.aci == b.aci;
}

// Worked out side by side, each on a copy of the body, the views must come out as each does alone and in the order
// asked: the tiles' cuts of every copy left out, and no view in another's place.
TEST_P(Gorunusler, ViewsAtOnceDrawAsEachAlone) {
  // A torus turned into free-form surfaces is drawn through its mesh, so the loop covers both ways
  // of making a view.
  const TopoDS_Shape serbest = BRepBuilderAPI_NurbsConvert(BRepPrimAPI_MakeTorus(40, 10).Shape(), true).Shape();
  // Deliberately not in the standard order, and one view without hidden lines, so that results in
  // the wrong place or a setting carried over would show.
  const GorunusIstegi istekler[] = {{Gorunus::yan}, {Gorunus::on}, {Gorunus::izo, false}, {Gorunus::ust}};
  for (const TopoDS_Shape& govde : {delikli_plaka(), serbest}) {
    const std::vector<GorunusSonucu> hepsi = gorunusler(govde, istekler);
    ASSERT_THAT(hepsi, SizeIs(4));
    for (std::size_t i = 0; i < 4; ++i) {
      const GorunusSonucu tek = gorunus(govde, istekler[i].ad, istekler[i].gizli);
      const std::string ad(gorunus_adi(istekler[i].ad));
      EXPECT_THAT(hepsi[i].gorunen, Pointwise(AyniParca(), tek.gorunen)) << ad;
      EXPECT_THAT(hepsi[i].teget, Pointwise(AyniParca(), tek.teget)) << ad;
      EXPECT_THAT(hepsi[i].gizli, Pointwise(AyniParca(), tek.gizli)) << ad;
      EXPECT_THAT(tek.gorunen, Not(IsEmpty())) << ad;
    }
    // The front view was asked for with hidden lines and must have some. Otherwise the comparison
    // above could pass on empty lists.
    EXPECT_THAT(hepsi[1].gizli, Not(IsEmpty()));
  }
}

/// A plate with six round bosses of as many sizes, their top edges filleted: faces whose outlines the kernel finds by
/// sampling each over bounds of its own.
TopoDS_Shape yuvarlatilmis_cikintilar() {
  TopoDS_Shape govde = test::kutu_kati({120, 80, 10});
  for (int i = 0; i < 6; ++i) {
    // The bosses stand 40 mm apart in three columns and two rows. Their radii go from 8 to 13 and
    // their heights from 6 to 26, so neighbours never touch.
    const TopoDS_Shape cikinti =
        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(20 + 40 * (i % 3), 20 + 40 * (i / 3), 10), gp::DZ()), 8 + i, 6 + 4 * i)
            .Shape();
    BRepFilletAPI_MakeFillet yuvarlat(cikinti);
    for (const TopoDS_Shape& kenar : alt_sekiller(cikinti, TopAbs_EDGE)) {
      const BRepAdaptor_Curve egri(TopoDS::Edge(kenar));
      // Picks the upper rim only. The lower one is a circle at z = 10, the top ones start at 16,
      // and the seam is a straight line. The fillet is made before the boss is joined to the
      // plate.
      if (egri.GetType() == GeomAbs_Circle && egri.Value(0).Z() > 11) yuvarlat.Add(1 + 0.5 * i, TopoDS::Edge(kenar));
    }
    govde = BRepAlgoAPI_Fuse(govde, yuvarlat.Shape()).Shape();
  }
  return govde;
}

// Compares the same values as AyniParca, so the two have to be changed together. As a plain yes or
// no it also keeps a failing run from printing long lists of pieces.
bool ayni_parcalar(const GorunusParcalari& a, const GorunusParcalari& b) {
  return std::ranges::equal(a, b, [](const GorunusParcasi& x, const GorunusParcasi& y) {
    return x.t == y.t && x.nok == y.nok && x.c == y.c && x.r == y.r && x.aci == y.aci;
  });
}

// The kernel's exact removal keeps some of its work where all threads see it. Worked out side by side, the views of one
// job must still come out the same every time, and as each comes alone. Views that disturb one another do so in a few
// jobs of a thousand, so this body is drawn a handful of times.
TEST(Gorunus, ViewsSideBySideComeOutTheSameEveryTime) {
  const test::ScopedEnv iscisiz("PELMORA_ISCI", "0");
  const TopoDS_Shape govde = yuvarlatilmis_cikintilar();
  // A free-form body would be drawn through its mesh, and the exact removal this test is about
  // would not run.
  ASSERT_FALSE(serbest_yuzeyli(govde));
  const GorunusIstegi istekler[] = {{Gorunus::on}, {Gorunus::ust}, {Gorunus::yan}, {Gorunus::izo}};
  std::vector<GorunusSonucu> tekler;
  // Each view is first worked out alone. These results are what all later runs are measured
  // against.
  for (const GorunusIstegi& istek : istekler) tekler.push_back(gorunus(govde, istek.ad));
  // The fillets must give tangent lines, or comparing them below would prove nothing.
  EXPECT_THAT(tekler[0].teget, Not(IsEmpty()));
  for (int tur = 1; tur <= 6; ++tur) {
    const std::vector<GorunusSonucu> hepsi = gorunusler(govde, istekler);
    ASSERT_THAT(hepsi, SizeIs(4));
    for (std::size_t i = 0; i < 4; ++i) {
      const std::string ad = fmt::format("{}, run {}", gorunus_adi(istekler[i].ad), tur);
      ASSERT_TRUE(ayni_parcalar(hepsi[i].gorunen, tekler[i].gorunen)) << ad;
      ASSERT_TRUE(ayni_parcalar(hepsi[i].teget, tekler[i].teget)) << ad;
      ASSERT_TRUE(ayni_parcalar(hepsi[i].gizli, tekler[i].gizli)) << ad;
    }
  }
}

TEST_P(Gorunusler, TheMiddleSectionCutsTwoWallsBesideTheHole) {
  const TopoDS_Shape blok = delikli_blok();
  // The normal points to −y and the offset is −25, so the plane is y = 25 and the half from there
  // to 50 is kept.
  const TopoDS_Shape kalan = kesit_izole(blok, {0, -1, 0}, -25).kati;
  // Half of the bored block: (150 000 − π · 10² · 30) / 2 = 70 287.611.
  EXPECT_NEAR(hacim(kalan), 70287.611, 1e-3);
  EXPECT_THAT(kalan, test::Kaplar(Vec3{0, 25, 0}, Vec3{100, 50, 30}));

  const KesitSonucu kesit = kesit_gorunusu(blok);
  EXPECT_NEAR(kesit.y.value(), 25, 1e-9);
  // The cut runs through the middle of the bore and leaves x from 0 to 40 and from 60 to 100, each
  // 40 × 30 = 1200.
  EXPECT_THAT(kesit.alanlar, AllOf(SizeIs(2), Each(Property(&geos::Geometry::area, DoubleNear(1200, 1e-3)))));
  // The bore's edge borders the cut, so it is now visible, unlike in the plain front view.
  EXPECT_TRUE(dikey_var(kesit.gorunen, 40, 30));
  const double tarama_boyu = order::sum(tarama(kesit.alanlar, 0.1), [](const Points2& iz) { return geom::length(iz); });
  EXPECT_NEAR(tarama_boyu * 0.1, 2400, 0.1);
}

TEST_P(Gorunusler, APlaneBesideTheBodyIsRefused) {
  const TopoDS_Shape blok = test::kutu_kati({10, 10, 10});
  // The body reaches from z = 0 to 10. A plane below it and one above it fail with different
  // messages.
  EXPECT_ERROR(kesit_dilim(blok, {0, 0, 1}, -5, {1, 0, 0}), KovexHata, "Kesit çıkarılamadı");
  EXPECT_ERROR(kesit_dilim(blok, {0, 0, 1}, 15, {1, 0, 0}), KovexHata, "Kesit düzlemi gövdeyi kesmiyor");
}

TEST(Kesit, KeepsTheMaterialOfEverySolidAndNotTheBore) {
  // Two separate solids: the small one starts 20 mm beyond the end of the block.
  const TopoDS_Shape govde = kap(Sekiller{delikli_blok(), test::kutu_kati({10, 10, 30}, {120, 0, 0})});
  const auto alani = [](double alan) { return Property(&geos::Geometry::area, DoubleNear(alan, 1)); };
  // The bore is left out of the block's area, 5000 − 314.2, and the second solid has an area of
  // its own, 10 × 10.
  EXPECT_THAT(kesit_dilim(govde, {0, 0, 1}, 15, {1, 0, 0}).alanlar,
              UnorderedElementsAre(alani(5000 - 100 * pi), alani(100)));
}

TEST(Kesit, StaysInsideTheBodyWhateverFractionIsAskedFor) {
  const TopoDS_Shape blok = test::kutu_kati({10, 100, 10});
  // The fraction is held between 0.02 and 0.98, here 2 and 98 of 100 mm, so the plane always meets
  // the body. A fraction that is not a number takes the lower end.
  for (const auto& [oran, y] : {std::pair(0.0, 2.0), {7.0, 98.0}, {std::nan(""), 2.0}}) {
    EXPECT_NEAR(kesit_gorunusu(blok, oran).y.value(), y, 1e-6) << oran;
  }
}

TEST(Gorunus, AnArcKeepsItsCircle) {
  const GorunusSonucu yarim = gorunus(BRepPrimAPI_MakeCylinder(10, 5, pi).Shape(), Gorunus::ust);
  // The half circle keeps its angle of π, so it is known to be an arc even though it carries a
  // centre and a radius. It is listed with the incomplete circles and not with the full ones.
  EXPECT_THAT(yarim.gorunen, Contains(Field(&GorunusParcasi::aci, Optional(DoubleNear(pi, 1e-9)))));
  EXPECT_THAT(tam_daireler(yarim.gorunen), IsEmpty());
  EXPECT_THAT(eksik_daireler(yarim.gorunen, {}), ElementsAre(Daire{{0, 0}, 10}));
}

TEST(Gorunus, TheBoxReachesTheCrestOfAnArc) {
  // The arc starts at 18.4° and turns through 306° to 324.4°. It passes 90°, 180° and 270°, where
  // it reaches the full 32.6, but never 0°. Its largest x is thus at the starting point, 32.6 · 3
  // / √10 = 30.93, which a box of the whole circle would miss.
  const TopoDS_Shape dilim = BRepPrimAPI_MakeCylinder(gp_Ax2({}, {0, 0, 1}, {3, 1, 0}), 32.6, 5, 1.7 * pi).Shape();
  EXPECT_THAT(gorunus(dilim, Gorunus::ust).kutu, Spans(Vec2{-32.6, -32.6}, Vec2{32.6 * 3 / std::sqrt(10), 32.6}, 1e-4));
}

TEST(Gorunus, FreeFormBodiesAreViewedThroughTheirMesh) {
  const TopoDS_Shape simit = BRepPrimAPI_MakeTorus(40, 10).Shape();
  const TopoDS_Shape serbest = BRepBuilderAPI_NurbsConvert(simit, true).Shape();
  EXPECT_FALSE(serbest_yuzeyli(simit));
  // Being stored as NURBS is not enough: the faces of this box are still flat.
  EXPECT_FALSE(serbest_yuzeyli(BRepBuilderAPI_NurbsConvert(test::kutu_kati({10, 10, 10}), true).Shape()));
  EXPECT_TRUE(serbest_yuzeyli(serbest));
  // The wide tolerance of 0.5 allows for the mesh, whose facets only come close to the true
  // surface.
  EXPECT_THAT(gorunus(serbest, Gorunus::on).kutu, Spans(Vec2{-50, -10}, Vec2{50, 10}, 0.5));
}

/// The length of each of the five kinds of line that hidden-line removal finds.
std::vector<double> cizgi_boylari(const HlrKenarlari& kenarlar) {
  std::vector<double> boylar;
  for (const TopoDS_Shape& tur :
       {kenarlar.gorunen, kenarlar.gorunen_siluet, kenarlar.teget, kenarlar.gizli, kenarlar.gizli_siluet}) {
    // A new total for each kind, because LinearProperties adds to what it is given.
    GProp_GProps olcu;
    for (const TopoDS_Shape& kenar : cocuklar(tur)) {
      // The edges from hidden-line removal carry only flat curves on the projection plane. Without
      // a 3D curve their length cannot be measured.
      BRepLib::BuildCurves3d(kenar);
      BRepGProp::LinearProperties(kenar, olcu);
    }
    boylar.push_back(olcu.Mass());
  }
  return boylar;
}

TEST(Dilimler, TilesOfAFaceOfManyHolesDrawAsTheWholeFaceDoes) {
  const TopoDS_Shape plaka = delikli_plaka();
  const HlrGirdisi karolu = hlr_girdisi(plaka);
  // The face must really have been cut into tiles while the volume stays the same. Otherwise the
  // comparison of lengths below would test nothing.
  EXPECT_GT(yuz_sayisi(karolu.govde), yuz_sayisi(plaka));
  EXPECT_NEAR(hacim(karolu.govde), hacim(plaka), 1e-6);
  for (const StandartGorunus& satir : GORUNUSLER) {
    const std::vector<double> butun = cizgi_boylari(kesin_hlr(plaka, satir.bakis, /*parcalara_bol=*/false));
    // Lengths are compared kind by kind. A tile border that was drawn, or an edge that changed
    // from visible to hidden, would change at least one of the five sums.
    EXPECT_THAT(cizgi_boylari(kesin_hlr(plaka, satir.bakis, /*parcalara_bol=*/true)),
                Pointwise(DoubleNear(1e-6), butun))
        << satir.ad;
  }
  const TopoDS_Shape blok = delikli_blok();
  // A body with few holes is handed on as it is: the very same shape, not a rebuilt copy.
  EXPECT_EQ(hlr_girdisi(blok).govde.TShape(), blok.TShape());
}

TEST(Dilimler, PartsOfAPlateOfManyHolesDrawAsTheWholePlateDoes) {
  std::string sekiller = R"({"t": "dikdortgen", "a": [0, 0], "b": [260, 200]})";
  // 20 columns of 15 rows, 12 mm apart. The last hole is centred at (244, 184) with radius 4, well
  // inside the 260 × 200 plate.
  for (int i = 0; i < 300; ++i) {
    sekiller += fmt::format(R"(, {{"t": "daire", "c": [{}, {}], "r": 4}})", 16 + 12 * (i % 20), 16 + 12 * (i / 20));
  }
  const TopoDS_Shape plaka =
      test::govde_kur(test::eskiz("e", sekiller) + R"(, {"tur": "ekstruzyon", "eskiz": "e", "mesafe": 3})");
  // Seen along Z, the plate is cut both ways, and each hole goes whole into one part.
  const std::vector<HlrGirdisi> parcalar = hlr_parcalari(plaka);
  EXPECT_EQ(parcalar.size(), 4U);
  std::size_t egri = 0;
  for (const HlrGirdisi& parca : parcalar) {
    // Every part must know the cuts that bound it, since those are not edges of the plate and must
    // not be drawn.
    EXPECT_FALSE(parca.kesimler.empty());
    // Counts the curved faces of all parts, which on this plate are the bore walls.
    for (const TopoDS_Face& yuz : yuzler(parca.govde)) egri += BRepAdaptor_Surface(yuz).GetType() != GeomAbs_Plane;
  }
  // The plate's faces less its six flat ones are its bore walls. A hole divided between two parts
  // would be counted twice and make the sum too large.
  EXPECT_EQ(egri, yuzler(plaka).size() - 6);
  for (const StandartGorunus& satir : GORUNUSLER) {
    const std::vector<double> butun = cizgi_boylari(kesin_hlr(plaka, satir.bakis, /*parcalara_bol=*/false));
    EXPECT_THAT(cizgi_boylari(kesin_hlr(plaka, satir.bakis, /*parcalara_bol=*/true)),
                Pointwise(DoubleNear(1e-6), butun))
        << satir.ad;
  }
}

TEST(TamDaireler, JoinsArcsAndListsEachCircleOnce) {
  // An arc with a centre, radius and angle but no points, since joining needs no more than these.
  const auto yay = [](Vec2 c, double r, double aci) { return GorunusParcasi{ParcaTuru::pol, {}, c, r, aci}; };
  const auto daire = GorunusParcasi::daire;
  // Arcs close a circle when their angles fall 5e-4 short of 2π, but not at 2e-3. Joined arcs are
  // rounded, 10.004 to 10, and centres just either side of 0 count as one. A circle drawn whole
  // keeps its own values and wins over an arc in the same place. Radii of 3 and 3.01 stay apart.
  const std::pair<GorunusParcalari, std::vector<Daire>> durumlar[] = {
      {{yay({10.004, 5}, 3.0004, pi), yay({10.004, 5}, 3.0004, pi - 5e-4)}, {{{10, 5}, 3}}},
      {{yay({10, 5}, 3, pi), yay({10, 5}, 3, pi - 2e-3)}, {}},
      {{yay({-1e-9, 0}, 3, pi), yay({1e-9, 0}, 3, pi)}, {{{0, 0}, 3}}},
      {{yay({10, 5}, 3, 2 * pi), daire({10.0005, 5}, 3), daire({10, 5}, 3)}, {{{10.0005, 5}, 3}}},
      {{daire({10, 5}, 3), daire({10, 5}, 3.01)}, {{{10, 5}, 3}, {{10, 5}, 3.01}}},
  };
  for (const auto& [parcalar, beklenen] : durumlar) EXPECT_EQ(tam_daireler(parcalar), beklenen);
}

TEST(HizliGorunus, UsesTheAxesOfTheExactViews) {
  // One edge as six numbers, from (3, 7, 5) to the origin.
  const double kenar[] = {3, 7, 5, 0, 0, 0};
  // The front view takes (x, z), the side view (−y, z). In the isometric one the numbers come from
  // 3 + 7 = 10 and 2 · 5 + 7 − 3 = 14.
  EXPECT_EQ(hizli_kenarlar(kenar, Gorunus::on).at(0).a, (Vec2{3, 5}));
  EXPECT_EQ(hizli_kenarlar(kenar, Gorunus::yan).at(0).a, (Vec2{-7, 5}));
  EXPECT_THAT(hizli_kenarlar(kenar, Gorunus::izo).at(0).a, IsNear(Vec2{10 / std::sqrt(2), 14 / std::sqrt(6)}, 1e-12));
}

TEST(HizliGorunus, DropsWhatPaperCannotShowAndThenTheShortest) {
  // At a scale of 0.5 the first two lines fall together on paper, and the third is less than 0.2
  // mm long. The other two differ in length, 1 and 3, for the limit below.
  const Dogru ham[] = {
      {{9, 0}, {5, 0}}, {{5.01, 0}, {9, 0.01}}, {{0, 0}, {0.39, 0}}, {{2, 0}, {2, 1}}, {{1, 0}, {1, 3}}};
  const auto dogru = [](Vec2 a, Vec2 b) {
    return Field(&GorunusParcasi::nok, ElementsAre(IsNear(a, 1e-9), IsNear(b, 1e-9)));
  };
  // Each line comes out with its smaller end first, and the list is ordered by position, not by
  // length or by input.
  EXPECT_THAT(hizli_sec(ham, 0.5), ElementsAre(dogru({1, 0}, {1, 3}), dogru({2, 0}, {2, 1}), dogru({5, 0}, {9, 0})));
  // With room for two, the line of length 1 goes. Those left are still ordered by position.
  EXPECT_THAT(hizli_sec(ham, 0.5, 2), ElementsAre(dogru({1, 0}, {1, 3}), dogru({5, 0}, {9, 0})));
  // At a scale of 0 every line shrinks to nothing, so the result is empty.
  EXPECT_THAT(hizli_sec(ham, 0), IsEmpty());
}

}  // namespace
}  // namespace morvel::kovexdraft
