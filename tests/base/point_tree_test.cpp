// The tree against a plain scan.
#include "base/point_tree.h"

#include <gtest/gtest.h>

#include <random>

namespace morvel {
namespace {

TEST(PointTree, GivesTheDistanceThatAScanGives) {
  std::mt19937 dice(1);
  std::uniform_int_distribution<int> whole(0, 60);  // Few values, so that coordinates and points repeat.
  std::uniform_real_distribution<double> anywhere(-40, 100);
  Points2 points{{std::nan(""), 0}};
  for (int i = 0; i < 500; ++i) points.push_back({1.0 * whole(dice), 1.0 * whole(dice)});
  const PointTree tree(points);
  for (int i = 0; i < 500; ++i) {
    const Vec2 place{anywhere(dice), anywhere(dice)};
    double least = kInfinity;
    for (const Vec2 point : points) least = std::min(least, place.distance(point));
    ASSERT_NEAR(tree.distance(place), least, 1e-12);
  }
  EXPECT_EQ(PointTree({}).distance({0, 0}), kInfinity);
}

}  // namespace
}  // namespace morvel
