// Placements, edge curves and chaining, on hand-written entities.
#include "geometry/sheetgeom/brep.h"
#include "geometry/sheetgeom/zincir.h"
#include "support/common/expect.h"

namespace morvel::sheetgeom {
namespace {

using test::IsNear;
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

TEST(Halka, SplinesAreSampledAndInvalidOnesAreChords) {
  const auto spline = [](std::string_view derece, std::string_view katliliklar, std::string_view dugumler) {
    return kenar_noktalari(
        "#4,#5,#7,.T.", fmt::format("B_SPLINE_CURVE_WITH_KNOTS('',{},(#3,#1,#1,#2),.U.,.F.,.F.,({}),({}),.U.)", derece,
                                    katliliklar, dugumler));
  };
  const Points3 bezier = spline("3", "4,4", "0.,1.");
  ASSERT_EQ(bezier.size(), 17U);
  EXPECT_EQ(bezier.front(), (Vec3{10, 0, 0}));
  EXPECT_THAT(bezier[8], IsNear(Vec3{1.25, 1.25, 0}, 1e-12));
  EXPECT_EQ(bezier.back(), (Vec3{0, 10, 0}));
  EXPECT_THAT(spline("1", "2,1,1,2", "0.,1.,3.,4.").at(2), IsNear(Vec3{5, 0, 0}, 1e-12));

  EXPECT_EQ(spline("3", "3,4", "0.,1.").size(), 2U);
  EXPECT_EQ(spline("5", "6,6", "0.,1.").size(), 2U);
  EXPECT_EQ(spline("3", "4,99999999999", "0.,1.").size(), 2U);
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

}  // namespace
}  // namespace morvel::sheetgeom
