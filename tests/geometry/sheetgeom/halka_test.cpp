// Placements, edge curves and chaining, on hand-written entities.
#include <list>
#include <numbers>

#include "base/geometry.h"
#include "base/number.h"
#include "geometry/sheetgeom/brep.h"
#include "geometry/sheetgeom/zincir.h"
#include "support/common/expect.h"

namespace morvel::sheetgeom {
namespace {

using test::IsNear;
using testing::Contains;
using testing::ElementsAre;

TEST(Okuyucu, PlacementsAreOrthonormalWhateverIsOmitted) {
  const auto tablo = step::varliklar(
      "#1=CARTESIAN_POINT('a,(9)',(5.,6.));#2=DIRECTION('',(0.,0.,2.));#3=DIRECTION('',(1.,1.,0.5));"
      "#10=A('#3',#1,#2,#3);#11=A('',#1);#12=A('',#1,$,#3);#13=A('',#1,#2,#2);");
  const Okuyucu ok(tablo);
  const Vec3 capraz{std::sqrt(0.5), std::sqrt(0.5), 0};
  for (const auto& [no, x] : {std::pair{10, capraz}, {11, {0, 1, 0}}, {12, capraz}, {13, {0, 1, 0}}}) {
    const Cerceve cerceve = ok.eksen(no);
    EXPECT_EQ(cerceve.konum, (Vec3{5, 6, 0})) << no;
    EXPECT_EQ(cerceve.z, (Vec3{0, 0, 1})) << no;
    EXPECT_THAT(cerceve.x, IsNear(x, 1e-12)) << no;
  }
}

TEST(Okuyucu, ASenseIsReadWhateverSpaceSurroundsIt) {
  const auto tablo = step::varliklar("#1=A('',.T.);#2=A('x, y', .F. );#3=A('',\t.F. \t);#4=A('',.U.);#5=A(.F.);");
  const Okuyucu ok(tablo);
  EXPECT_FALSE(ok.ters(1));
  EXPECT_TRUE(ok.ters(2));
  EXPECT_TRUE(ok.ters(3));
  EXPECT_TRUE(ok.ters(5));
  EXPECT_TRUE(ok.kusurlari_al().empty());
  EXPECT_FALSE(ok.ters(4));
  EXPECT_THAT(ok.kusurlari_al().nedenler, ElementsAre("#4 kaydının yönü okunamadı: .U."));
}

/// The points of a loop of the one edge `kenar` on `egri`. Vertex #4 is (10, 0, 0) and vertex #5 is (0, 10, 0).
Points3 kenar_noktalari(std::string_view kenar, std::string_view egri, std::string_view yon = ".T.") {
  const auto tablo = step::varliklar(fmt::format(
      "#1=CARTESIAN_POINT('',(0.,0.,0.));#2=CARTESIAN_POINT('',(10.,0.,0.));#3=CARTESIAN_POINT('',(0.,10.,0.));"
      "#4=VERTEX_POINT('',#2);#5=VERTEX_POINT('',#3);#6=AXIS2_PLACEMENT_3D('',#1);#7={};#8=EDGE_CURVE('',{});"
      "#9=ORIENTED_EDGE('',*,*,#8,{});#10=EDGE_LOOP('',(#4,#9));",
      egri, kenar, yon));
  return halka(Okuyucu(tablo), 10).at(0).noktalar;
}

TEST(Halka, ArcsFollowTheSenseOfTheirEdge) {
  const std::string_view cember = "CIRCLE('',#6,10.)";
  const Vec3 otuz_derece{10 * std::sqrt(0.75), 5, 0};

  const Points3 ceyrek = kenar_noktalari("#4,#5,#7,.T.", cember);
  ASSERT_EQ(ceyrek.size(), 10U);
  EXPECT_THAT(ceyrek[3], IsNear(otuz_derece, 1e-9));
  EXPECT_THAT(kenar_noktalari("#4,#5,#7,.T.", cember, ".F. ").at(6), IsNear(otuz_derece, 1e-9));
  EXPECT_THAT(kenar_noktalari("#5,#4,#7,.F.", cember).at(6), IsNear(otuz_derece, 1e-9));
  EXPECT_EQ(kenar_noktalari("#5,#4,#7,.T.", cember).size(), 28U);
  EXPECT_EQ(kenar_noktalari("#4,#4,#7,.T.", cember).size(), 37U);
  EXPECT_THROW(kenar_noktalari("#4,#5,#7,.T.", "CIRCLE('',$,10.)"), InvalidValue);
}

TEST(Halka, AnEllipseIsFollowedWithinAHundredthOfAMillimetre) {
  // Its axes are along y (2) and -x (10), through vertex #4. Even steps of 10° would stray 0.038 mm from it at the
  // ends of its long axis.
  const Points3 elips = kenar_noktalari("#4,#4,#7,.T.", "ELLIPSE('',#6,2.,10.)");
  ASSERT_GT(elips.size(), 37U);
  EXPECT_EQ(elips.front(), elips.back());
  for (std::size_t i = 0; i + 1 < elips.size(); ++i) {
    const auto aci = [](Vec3 p) { return std::atan2(-p.x / 10, p.y / 2); };
    double orta = (aci(elips[i]) + aci(elips[i + 1])) / 2;
    if (std::abs(aci(elips[i + 1]) - aci(elips[i])) > std::numbers::pi) orta += std::numbers::pi;
    const Vec3 egride{-10 * std::sin(orta), 2 * std::cos(orta), 0};
    EXPECT_LE(geom::segment_distance(egride, elips[i], elips[i + 1]), 0.01) << i;
  }
}

TEST(Halka, SplinesAreSampledAndInvalidOnesAreChords) {
  const auto spline = [](std::string_view derece, std::string_view katliliklar, std::string_view dugumler) {
    return kenar_noktalari(
        "#4,#5,#7,.T.", fmt::format("B_SPLINE_CURVE_WITH_KNOTS('',{},(#3,#1,#1,#2),.U.,.F.,.F.,({}),({}),.U.)", derece,
                                    katliliklar, dugumler));
  };
  // Even steps of the parameter, halved where a chord strays more than 0.01 mm from the curve.
  const Points3 bezier = spline("3", "4,4", "0.,1.");
  ASSERT_EQ(bezier.size(), 25U);
  EXPECT_EQ(bezier.front(), (Vec3{10, 0, 0}));
  EXPECT_THAT(bezier, Contains(IsNear(Vec3{1.25, 1.25, 0}, 1e-12)));
  EXPECT_EQ(bezier.back(), (Vec3{0, 10, 0}));
  EXPECT_THAT(spline("1", "2,1,1,2", "0.,1.,3.,4.").at(2), IsNear(Vec3{5, 0, 0}, 1e-12));

  EXPECT_EQ(spline("3", "3,4", "0.,1.").size(), 2U);
  EXPECT_EQ(spline("5", "6,6", "0.,1.").size(), 2U);
  EXPECT_EQ(spline("3", "4,99999999999", "0.,1.").size(), 2U);
  EXPECT_EQ(spline("1", "2,1,1,2", "0.,3.,1.,4.").size(), 2U) << "knots that fall back";
}

TEST(Halka, RationalSplinesOfComplexInstancesAreFollowed) {
  // A quarter of the circle of radius 10 about the origin, as a rational quadratic.
  const std::string egri =
      "#7=(BOUNDED_CURVE() B_SPLINE_CURVE(2,(#2,#11,#3),.CIRCULAR_ARC.,.F.,.F.) B_SPLINE_CURVE_WITH_KNOTS((3,3),"
      "(0.,1.),.PIECEWISE_BEZIER_KNOTS.) CURVE() GEOMETRIC_REPRESENTATION_ITEM() RATIONAL_B_SPLINE_CURVE((1.,{},1.)) "
      "REPRESENTATION_ITEM(''));";
  const auto noktalar = [&](std::string_view agirlik) {
    const auto tablo = step::varliklar(fmt::format(
        "#2=CARTESIAN_POINT('',(10.,0.,0.));#3=CARTESIAN_POINT('',(0.,10.,0.));#11=CARTESIAN_POINT('',(10.,10.,0.));"
        "#4=VERTEX_POINT('',#2);#5=VERTEX_POINT('',#3);{}#8=EDGE_CURVE('',#4,#5,#7,.T.);"
        "#9=ORIENTED_EDGE('',*,*,#8,.T.);#10=EDGE_LOOP('',(#9));",
        fmt::format(fmt::runtime(egri), agirlik)));
    const Okuyucu ok(tablo);
    const Halka okunan = halka(ok, 10);
    EXPECT_EQ(ok.kusurlari_al().empty(), !okunan.at(0).kiris) << agirlik;
    return okunan.at(0).noktalar;
  };
  // Chords of 16 even steps would stray 0.024 mm from the arc: each is halved, to 0.006.
  const Points3 ceyrek = noktalar("0.70710678118654757");
  ASSERT_EQ(ceyrek.size(), 33U);
  for (const Vec3 p : ceyrek) EXPECT_NEAR(p.length(), 10, 1e-9);
  for (std::size_t i = 0; i + 1 < ceyrek.size(); ++i) EXPECT_LE(10 - ((ceyrek[i] + ceyrek[i + 1]) / 2).length(), 0.01);
  EXPECT_THAT(ceyrek[16], IsNear(Vec3{10 * std::sqrt(0.5), 10 * std::sqrt(0.5), 0}, 1e-9));
  // With all weights 1 it is the plain parabola, and a weight that is not positive makes no curve.
  EXPECT_THAT(noktalar("1."), Contains(IsNear(Vec3{7.5, 7.5, 0}, 1e-12)));
  EXPECT_EQ(noktalar("0.").size(), 2U);
}

TEST(Halka, EdgesOnSurfacesAndWhatIsNotReadAreSaid) {
  // The table outlives the lambda, since an edge's type names a text of the table.
  std::list<step::VarlikTablosu> tablolar;
  const auto okunan = [&tablolar](std::string_view egri) {
    const auto& tablo = tablolar.emplace_back(step::varliklar(fmt::format(
        "#1=CARTESIAN_POINT('',(0.,0.,0.));#2=CARTESIAN_POINT('',(10.,0.,0.));#6=AXIS2_PLACEMENT_3D('',#1,$,$);"
        "#4=VERTEX_POINT('',#2);#7=CIRCLE('',#6,10.);{}#8=EDGE_CURVE('',#4,#4,#20,.T.);"
        "#9=ORIENTED_EDGE('',*,*,#8,.T.);#10=EDGE_LOOP('',(#9));",
        egri)));
    const Okuyucu ok(tablo);
    HalkaKenari kenar = halka(ok, 10).at(0);
    // The type is a view into the table, which ends here.
    return std::tuple(kenar, std::string(kenar.tip), ok.kusurlari_al());
  };
  const auto [yuzeyde, tipi, temiz] = okunan("#20=SURFACE_CURVE('',#7,(#30,#31),.CURVE_3D.);");
  EXPECT_EQ(yuzeyde.noktalar.size(), 37U);
  EXPECT_EQ(tipi, "CIRCLE");
  EXPECT_TRUE(temiz.empty());
  EXPECT_EQ(std::get<1>(okunan("#20=SEAM_CURVE('',#21,(#30),.CURVE_3D.);#21=SURFACE_CURVE('',#7,(),.CURVE_3D.);")),
            "CIRCLE");

  const auto [kiris, kiris_tipi, nedeni] =
      okunan("#20=SURFACE_CURVE('',#21,(),.CURVE_3D.);#21=OFFSET_CURVE_3D('',#7,1.,.F.,#1);");
  EXPECT_TRUE(kiris.kiris);
  EXPECT_THAT(nedeni.nedenler, ElementsAre("#21 OFFSET_CURVE_3D eğrisi okunmadı, kirişi alındı"));
  EXPECT_FALSE(nedeni.hasar);
  const auto [yok, yok_tipi, yoklugu] = okunan("#20=SURFACE_CURVE('',#99,(),.CURVE_3D.);");
  EXPECT_TRUE(yok.kiris);
  EXPECT_THAT(yoklugu.nedenler, ElementsAre("#99 kaydı dosyada yok"));
  EXPECT_TRUE(yoklugu.hasar);
}

TEST(Zincirle, JoinsSegmentsInEitherDirectionFromTheLastOne) {
  const Vec2 a{0, 0}, b{100, 0}, c{100, 50}, d{0, 50};
  const auto zincirler = [](std::vector<Segment> segmentler) { return zincirle(segmentler, 0.5); };
  EXPECT_THAT(zincirler({{a, d}, {b, b}, {a, b}, {{0.4, 50}, c}, {b, c}}),
              ElementsAre(ElementsAre(b, c, Vec2{0.4, 50}, a)));
  EXPECT_THAT(zincirler({{b, c}, {b, d}, {a, b}}), ElementsAre(ElementsAre(a, b, c))) << "the first branch wins";
  EXPECT_THAT(zincirler({{a, b}, {b, c}}), ElementsAre()) << "a chain grows at its end only";
  EXPECT_THAT(zincirler({{{100.5, 0}, c}, {a, b}}), ElementsAre()) << "a gap of the tolerance is too wide";
}

/// A round of 0.2 mm sampled every 10° has chords shorter than the tolerance by which ends meet: the chain takes the
/// nearest end, not the first within reach, which skipped a chord and came back along it as a spike.
TEST(Zincirle, TakesTheNearestEndWhereChordsAreShorterThanTheTolerance) {
  Points2 kose;
  for (int derece = 0; derece <= 90; derece += 10)
    kose.push_back(Vec2{9.8, 4.8} + Vec2::polar(0.2, num::radians(derece)));
  std::vector<Segment> segmentler{{{0, 0}, {10, 0}}, {{10, 0}, kose.front()}};
  for (std::size_t i = kose.size() - 1; i > 0; --i) segmentler.push_back({kose[i - 1], kose[i]});
  segmentler.push_back({kose.back(), {0, 5}});
  segmentler.push_back({{0, 5}, {0, 0}});
  Points2 halka{{0, 0}, {10, 0}};
  halka.insert(halka.end(), kose.begin(), kose.end());
  halka.push_back({0, 5});
  const std::vector<Points2> zincirler = zincirle(segmentler);
  ASSERT_EQ(zincirler.size(), 1u);
  EXPECT_EQ(zincirler[0].size(), halka.size());
  EXPECT_NEAR(geom::area(zincirler[0]), geom::area(halka), 1e-9);
}

/// A corner round of 0.1 mm sampled every 10° has chords of 0.017 mm: where the chain starts on it, its third point
/// already lies within the tolerance of its start, and it closes there only if no free end lies nearer still.
TEST(Zincirle, ClosesOnlyWhereItsStartIsNearerThanAnyFreeEnd) {
  Points2 halka{{0, 0}, {10, 0}};
  for (int derece = 0; derece <= 90; derece += 10)
    halka.push_back(Vec2{9.9, 4.9} + Vec2::polar(0.1, num::radians(derece)));
  halka.push_back({0, 5});
  // The chain starts with the last segment: a chord in the middle of the round.
  std::vector<Segment> segmentler;
  for (std::size_t i = 0; i < halka.size(); ++i)
    segmentler.push_back({halka[(i + 6) % halka.size()], halka[(i + 7) % halka.size()]});
  const std::vector<Points2> zincirler = zincirle(segmentler);
  ASSERT_EQ(zincirler.size(), 1u);
  EXPECT_EQ(zincirler[0].size(), halka.size());
  EXPECT_NEAR(geom::area(zincirler[0]), geom::area(halka), 1e-9);
}

}  // namespace
}  // namespace morvel::sheetgeom
