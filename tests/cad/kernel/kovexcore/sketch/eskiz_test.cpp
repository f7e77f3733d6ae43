// Sketch shapes, their curves, loops and free ends, and the sketch plane.
#include <numbers>

#include "base/geometry.h"
#include "cad/kernel/kovexcore/sketch/cevrim.h"
#include "cad/kernel/kovexcore/sketch/duzlem.h"
#include "cad/kernel/kovexcore/sketch/egri.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

using test::cizgiler;
using test::IsNear;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

// Takes shapes separated by commas, without the brackets of the list.
EskizSekilleri oku(const std::string& sekiller) { return sekilleri_oku(json::parse("[" + sekiller + "]")); }

// Four separate lines, drawn counterclockwise. The first corner is given again at the end, since
// cizgiler does not close a chain by itself.
std::string kare(double bas, double son) {
  return cizgiler({{bas, bas}, {son, bas}, {son, son}, {bas, son}, {bas, bas}});
}

TEST(EskizSekli, EveryKindSurvivesItsStoredForm) {
  const Json kayitlar = json::parse(R"([
    {"t": "dikdortgen", "a": [0, 1], "b": [2, 3]}, {"t": "daire", "c": [1, 2], "r": 3},
    {"t": "cizgi", "a": [0, 1], "b": [2, 3], "yapi": true}, {"t": "yay", "a": [0, 0], "b": [2, 0], "m": [1, 1]},
    {"t": "elips", "c": [1, 2], "rx": 3, "ry": 4, "aci": 0.5}, {"t": "spline", "nok": [[0, 0], [1, 2]]},
    {"t": "xline", "p": [1, 2], "aci": 1}, {"t": "nokta", "p": [3, 4]}])");
  EXPECT_EQ(Json(sekilleri_oku(kayitlar)), kayitlar);
}

// A construction circle without centre or radius, a point without place, an unknown kind and an
// empty object are all kept as shapes. A circle that belongs to the profile and lacks its radius
// throws.
TEST(EskizSekli, OnlyADamagedShapeThatMattersIsAnError) {
  EXPECT_EQ(oku(R"({"t": "daire", "yapi": 1}, {"t": "nokta"}, {"t": "yazi"}, {})").size(), 4u);
  EXPECT_THROW(oku(R"({"t": "daire", "c": [0, 0]})"), InvalidValue);
}

// The arguments are start, end and a point between. From (1, 0) to (0, 1) by way of (-1, 0) the
// arc turns 270° clockwise in 24 equal steps, so point 8 is 90° on, at (0, -1). The short arc of
// radius 5 turns 90°, and its point 8 stands at 30°.
TEST(Egri, AnArcGoesTheWayOfItsMiddlePoint) {
  const Points2 uzun = yay_ornekle({1, 0}, {0, 1}, {-1, 0});
  ASSERT_EQ(uzun.size(), 25u);
  EXPECT_THAT(uzun[8], IsNear(Vec2{0, -1}, 1e-12));
  EXPECT_THAT(uzun[24], IsNear(Vec2{0, 1}, 1e-12));
  EXPECT_THAT(yay_ornekle({5, 0}, {0, 5}, {3, 4})[8], IsNear(Vec2{5 * std::sqrt(0.75), 2.5}, 1e-12));
  // Three points on one line have no circle through them, hence no centre.
  EXPECT_ERROR(yay_merkez({0, 0}, {2, 2}, {1, 1}), KovexHata, "Yay noktaları aynı doğru üzerinde");
}

// The handles at an inner point are a sixth of the way between its neighbours: from (0, 0) to (6,
// 6) that is (1, 1), which gives (5, -1) and (7, 1) about (6, 0). At an end the point itself
// stands in for the missing neighbour.
TEST(Egri, ASplinePassesThroughItsPoints) {
  const Points2 nok = {{0, 0}, {6, 0}, {6, 6}};
  EXPECT_THAT(spline_bezier(nok),
              ElementsAre(Bezier{{{0, 0}, {1, 0}, {5, -1}, {6, 0}}}, Bezier{{{6, 0}, {7, 1}, {6, 5}, {6, 6}}}));
  ASSERT_EQ(spline_ornekle(nok).size(), 24u);
  // Point 12 of the 24 is where the second segment begins, so the drawn point itself is among the
  // samples.
  EXPECT_EQ(spline_ornekle(nok)[12], (Vec2{6, 0}));
}

// The expected areas are positive even for a chain drawn clockwise, so loops come back
// counterclockwise. Spurs, doubled sides and bridges add no area of their own. A square inside
// another that a bridge ties to it is taken out of the outer region: 100 - 4 = 96. The two half
// circles give a polygon of 48 sides, whose area 24 sin(π/24) is 3.133 and not π.
TEST(Cevrimler, FindsTheRegionsThatPiecesEnclose) {
  const std::string ust_spline = R"({"t": "spline", "nok": [[0, 0], [6, 6], [12, 0]]})";
  const struct {
    const char* ad;
    std::string sekiller;
    std::vector<double> alanlar;
  } durumlar[] = {
      {"open chain", cizgiler({{0, 0}, {10, 0}, {10, 10}}), {}},
      {"drawn clockwise", cizgiler({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}), {100}},
      {"gap within tolerance", cizgiler({{0, 0}, {10, 0}, {0, 10}, {9e-5, 9e-5}}), {50}},
      {"gap beyond it", cizgiler({{0, 0}, {10, 0}, {0, 10}, {0, 2e-4}}), {}},
      {"spur into the region", kare(0, 10) + "," + cizgiler({{0, 0}, {2, 3}, {4, 3}, {5, 7}}), {100}},
      {"side drawn twice", kare(0, 10) + "," + cizgiler({{10, 0}, {0, 0}}), {100}},
      {"split by a diagonal", kare(0, 10) + "," + cizgiler({{0, 0}, {10, 10}}), {50, 50}},
      {"bridged", kare(0, 10) + "," + kare(20, 25) + "," + cizgiler({{10, 10}, {20, 20}}), {100, 25}},
      {"bridged inside", kare(0, 10) + "," + kare(2, 4) + "," + cizgiler({{0, 0}, {2, 2}}), {96, 4}},
      {"closed shapes come first", kare(0, 10) + R"(, {"t": "dikdortgen", "a": [0, 0], "b": [2, 3]})", {6, 100}},
      {"two half circles",
       R"({"t": "yay", "a": [-1, 0], "b": [1, 0], "m": [0, 1]}, {"t": "yay", "a": [-1, 0], "b": [1, 0], "m": [0, -1]})",
       {24 * std::sin(std::numbers::pi / 24)}},
      {"one spline twice", ust_spline + R"(, {"t": "spline", "nok": [[12, 0], [6, 6], [0, 0]]})", {}},
      {"shapes of no size or for construction",
       R"({"t": "dikdortgen", "a": [0, 0], "b": [5, 0]}, {"t": "daire", "c": [0, 0], "r": 2e-7},
          {"t": "elips", "c": [0, 0], "rx": 5, "ry": 1e-6}, {"t": "spline", "nok": [[0, 0], [5, 0], [0, 0]]},
          {"t": "spline"}, {"t": "daire", "c": [0, 0], "r": 5, "yapi": true})",
       {}},
  };
  for (const auto& durum : durumlar) {
    std::vector<double> alanlar;
    for (const CevrimKaydi& cevrim : cevrimler(oku(durum.sekiller))) {
      alanlar.push_back(geom::signed_area(cevrim.pol));
      EXPECT_TRUE(geom::inside(cevrim.ic, cevrim.pol)) << durum.ad;
    }
    // Pointwise also compares the number of loops and their order.
    EXPECT_THAT(alanlar, Pointwise(DoubleNear(1e-3), durum.alanlar)) << durum.ad;
  }
}

// The point lies 0.01 mm inwards from the middle of the first edge, whichever way the polygon
// runs. In a triangle only 0.001 mm high that step would leave the region, and the first corner is
// returned instead.
TEST(Cevrimler, TheInteriorPointHugsTheFirstEdge) {
  EXPECT_THAT(ic_nokta(Points2{{0, 0}, {0, 10}, {10, 10}, {10, 0}}), IsNear(Vec2{0.01, 5}, 1e-12));
  EXPECT_THAT(ic_nokta(Points2{{0, 0}, {100, 0}, {50, 0.05}}), IsNear(Vec2{50, 0.01}, 1e-12));
  EXPECT_EQ(ic_nokta(Points2{{0, 0}, {100, 0}, {50, 0.001}}), (Vec2{0, 0}));
}

// The upright line starts in the middle of the first one, which is no end, so (5, 0) stays free.
// The spline begins 5e-5 beyond (10, 0) and closes that end. The construction line neither closes
// an end nor adds one.
TEST(AcikUclar, AreTheEndsThatMeetNoOtherEnd) {
  EXPECT_THAT(acik_uclar(oku(kare(0, 10))), ElementsAre());
  EXPECT_THAT(acik_uclar(oku(cizgiler({{0, 0}, {10, 0}}) + "," + cizgiler({{5, 0}, {5, 5}}) +
                             R"(, {"t": "spline", "nok": [[10.00005, 0], [12, 3], [20, 0]]},
                                {"t": "cizgi", "a": [0, 0], "b": [5, 5], "yapi": true})")),
              ElementsAre(Vec2{0, 0}, Vec2{5, 0}, Vec2{5, 5}, Vec2{20, 0}));
}

// Y is the normal crossed with X. For the normal (0, 5, 0), scaled to unit length, and X along (1,
// 0, 0) it points to -Z, so (2, 3) from the origin (0, 4, 0) lands at (2, 4, -3). The origin's 4
// is given as text and read as a number.
TEST(Duzlem, YFollowsFromNormalAndX) {
  EXPECT_EQ(vec3(Duzlem().p({2, 3})), (Vec3{2, 3, 0}));
  EXPECT_EQ(vec3(Duzlem(json::parse(R"({"o": [0, "4", 0], "n": [0, 5, 0]})")).p({2, 3})), (Vec3{2, 4, -3}));
  // An X that leans 1e-7 out of the plane is brought back into it, while one along the normal
  // leaves no direction and is refused.
  EXPECT_EQ(vec3(Duzlem({}, {0, 0, 1}, {1, 0, 1e-7}).x()), (Vec3{1, 0, 0}));
  EXPECT_ERROR(Duzlem({}, {0, 0, 1}, {0, 0, 1}), KovexHata, "Çizim düzleminin X yönü normale dik değil");
}

}  // namespace
}  // namespace morvel::kovexcore
