/*
 * Checks how loose pieces are chained into closed rings, how a convex hull is formed, and how
 * dis_cokgen_bilgi chooses between the two for a drawing's outer polygon.
 */
#include "geometry/rasterfit/cokgen.h"

#include "support/common/expect.h"
#include "support/dxf/drawings.h"

namespace morvel::rasterfit {
namespace {

using namespace dxffile;
using testing::ElementsAre;
using DisCokgenBilgi = test::DxfFiles;

TEST(Zincirle, JoinsPiecesInEitherDirectionBelowTheTolerance) {
  const auto ucgen = [](double bosluk) {
    return std::vector<Points2>{{{0, 0}, {8, 0}}, {{0, 0}, {0, 8}}, {{8, bosluk}, {0, 8}}};
  };
  // The third piece follows the first, and the second closes the ring backwards. A joint keeps the
  // point already in the chain, {8, 0}, and the start is not repeated. The limit is strict: a gap
  // of 0.01 no longer joins.
  EXPECT_THAT(zincirle(ucgen(0.009)), ElementsAre(Points2{{0, 0}, {8, 0}, {0, 8}}));
  EXPECT_TRUE(zincirle(ucgen(0.01)).empty());
  EXPECT_EQ(zincirle(ucgen(0.5), 0.6).size(), 1u);
  EXPECT_TRUE(zincirle(std::vector<Points2>{{{0, 0}, {8, 0}, {0, 0}}, {}}).empty());
}

TEST(Zincirle, TheFirstPieceThatFitsWinsOverTheNearest) {
  const std::vector<Points2> parcalar{{{0, 0}, {8, 0}}, {{8, 0.4}, {4, 4}, {0, 0}}, {{8, 0}, {4, -4}, {0, 0}}};
  // The second piece fits at a distance of 0.4 and is taken before the third, which fits exactly.
  // The order of the pieces therefore decides the ring.
  EXPECT_THAT(zincirle(parcalar, 0.5), ElementsAre(Points2{{0, 0}, {8, 0}, {4, 4}}));
}

TEST(DisBukeyZarf, DropsRoundedTwinsAndPointsOnEdges) {
  EXPECT_THAT(dis_bukey_zarf(Points2{{4, 4}, {2, 0}, {0, 0.001}, {4, 0}, {0, 0}, {3, 1}}),
              ElementsAre(Vec2{0, 0}, Vec2{4, 0}, Vec2{4, 4}));
  EXPECT_THAT(dis_bukey_zarf(Points2{{2, 2}, {1, 1}, {0, 0}}), ElementsAre(Vec2{0, 0}, Vec2{2, 2}));
}

TEST_F(DisCokgenBilgi, IsChainedAroundAClosedHoleOrElseTheHull) {
  Document cizim;
  cizim.add(Ellipse{{0, 0}, {50, 0}, 0.5, 0, std::numbers::pi});
  EXPECT_TRUE(dis_cokgen_bilgi(save(cizim))->zarf_mi);

  cizim.add(Circle{{0, 10}, 5});
  // This line closes the half ellipse. The ring around the circle must win, 100 by 25, not the
  // circle, which is closed by itself but only 10 across.
  cizim.add(Line{{-50, 0}, {50, 0}});
  const auto dis = dis_cokgen_bilgi(save(cizim));
  EXPECT_FALSE(dis->zarf_mi);
  EXPECT_THAT(Box2::of(dis->cokgen).size(), test::IsNear(Vec2{100, 25}, 1e-9));
  EXPECT_FALSE(dis_cokgen(dir / "yok.dxf"));
}

}  // namespace
}  // namespace morvel::rasterfit
