// Vectors, polygons, the point grid and the planar operations.
#include "base/geometry.h"

#include <algorithm>
#include <numbers>
#include <random>
#include <thread>
#include <tuple>

#include "base/geos.h"
#include "base/order.h"
#include "base/point_grid.h"
#include "base/retrace.h"
#include "support/common/expect.h"

namespace morvel {
namespace {

using geos::Geometry;
using test::IsNear;

Points2 square(double x, double y, double side) { return Box2{{x, y}, {x + side, y + side}}.corners(); }

TEST(Vec, IsRightHandedAndRefusesToNormaliseNothing) {
  EXPECT_EQ((Vec3{1, 0, 0}.cross({0, 1, 0})), (Vec3{0, 0, 1}));
  // atan(1) * 2 is a quarter turn, whose cosine does not come out as exactly zero, hence the
  // tolerance.
  EXPECT_THAT((Vec2{2, 1}.rotated(std::atan(1) * 2)), IsNear(Vec2{-1, 2}, 1e-12));
  EXPECT_EQ((Vec3{0, 3, 4}.normalized()), (Vec3{0, 0.6, 0.8}));
  EXPECT_THROW(Vec2{}.normalized(), DivisionByZero);
}

TEST(Box, AnEmptyOneAddsAndTouchesNothing) {
  Box2 box = Box2::of(square(200, 300, 50));
  box.add(Box2{});
  EXPECT_EQ(box, (Box2{{200, 300}, {250, 350}}));
  // Growing an empty box by 5 must not make a real box of it.
  EXPECT_FALSE(box.intersects(Box2{}.grown(5)));
  // Moved by its own side of 50, the box shares only the corner (250, 350) with its old place, and
  // that counts as touching.
  EXPECT_TRUE(box.intersects(box.moved({50, 50})));
  // A box around one point has no extent, yet it is not empty.
  EXPECT_FALSE(Box3::of(Points3{{1, 2, 3}}).empty());
}

TEST(Polygon, MeasuresIncludeTheClosingEdge) {
  const Points2 clockwise{{0, 0}, {0, 3}, {4, 0}};
  // Clockwise outlines count as negative: the only cross product that is not zero is 0 * 0 - 4 * 3
  // = -12, and half of it is -6.
  EXPECT_EQ(geom::signed_area(clockwise), -6);
  EXPECT_EQ(geom::area(clockwise), 6);
  // The sides are 3, 5 and 4, the last being the closing edge from (4, 0) back to (0, 0). The
  // point (2, -1) below is nearest to that same edge.
  EXPECT_EQ(geom::perimeter(clockwise), 12);
  EXPECT_EQ(geom::boundary_distance({2, -1}, clockwise), 1);
  // The point lies past the end of the segment, so the distance runs to (4, 0): 3 across and 4 up
  // give 5.
  EXPECT_EQ(geom::segment_distance(Vec2{7, 4}, {0, 0}, {4, 0}), 5);
  // A segment of no length is measured as a point, without dividing by its length.
  EXPECT_EQ(geom::segment_distance(Vec2{3, 4}, {0, 0}, {0, 0}), 5);
}

TEST(Polygon, OwnsItsLeftAndBottomSides) {
  const Points2 unit = square(0, 0, 1);
  // Counting the left and bottom sides but not the right and top ones gives a point on the side
  // shared by two neighbouring squares to just one of them.
  for (const Vec2 point : Points2{{0.5, 0.5}, {0, 0.5}, {0.5, 0}}) EXPECT_TRUE(geom::inside(point, unit));
  for (const Vec2 point : Points2{{1, 0.5}, {0.5, 1}, {-1, 0.5}}) EXPECT_FALSE(geom::inside(point, unit));
  EXPECT_FALSE(geom::inside({0, 0}, {}));
}

TEST(Polygon, HullDropsInnerCollinearAndRepeatedPoints) {
  // The comparison includes order, so the hull must start at the same corner and run the same way
  // round as the corners of a box.
  EXPECT_EQ(geom::convex_hull(Points2{{2, 2}, {1, 1}, {1, 0}, {0, 2}, {2, 0}, {0, 0}, {2, 2}}), square(0, 0, 2));
  // Points on one line enclose nothing; only the two ends remain.
  EXPECT_EQ(geom::convex_hull(Points2{{0, 0}, {1, 1}, {2, 2}}).size(), 2);
}

TEST(Polygon, SmallestBoxLiesAlongTheOutline) {
  // A 30 × 100 bar turned by 30°, and then by every angle: its rectangle is its own, and the turn comes back.
  const Points2 bar = Box2{{0, 0}, {100, 30}}.corners();
  for (const double degrees : {0.0, 30.0, -44.0, 60.0, 90.0, 135.0, 200.0}) {
    Points2 turned;
    for (const Vec2 point : bar) turned.push_back(point.rotated(degrees * std::numbers::pi / 180) + Vec2{7, -3});
    const geom::TurnedBox smallest = geom::smallest_box(turned);
    // The braces matter: given a list, minmax returns values, while with two temporaries it would
    // return references to numbers already gone.
    const auto [width, height] = std::minmax({smallest.box.width(), smallest.box.height()});
    EXPECT_NEAR(width, 30, 1e-9) << degrees;
    EXPECT_NEAR(height, 100, 1e-9) << degrees;
    // A rectangle's direction is known only up to quarter turns. For 200 degrees an answer of 20
    // is right: 20 - 200 = -180, whose remainder by 90 is 0.
    EXPECT_NEAR(std::remainder(smallest.angle * 180 / std::numbers::pi - degrees, 90), 0, 1e-9) << degrees;
  }
  // An outline drawn square keeps its box, even where a turned one is no larger.
  const Points2 disc_like{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-1e-12, 5}};
  // The fifth point stands out by 1e-12 over half a side of 5, which gives edges tilted by about
  // 2e-13 radians. A box along one of them is practically the same size, so the upright one must
  // win.
  EXPECT_EQ(geom::smallest_box(disc_like).angle, 0);
  EXPECT_EQ(geom::smallest_box(Points2{}).box.empty(), true);
}

TEST(Polygon, ShortEdgesAreDropped) {
  const Points2 crumbs{{0, 0}, {1e-13, 0}, {10, 0}, {10, 0.004}, {10, 10}, {0, 10}, {0, 0.003}};
  // Dropped are (1e-13, 0), (10, 0.004) and also (0, 0.003), which lies only 0.003 from the first
  // point over the closing edge.
  EXPECT_EQ(geom::without_short_edges(crumbs, 0.01), (Points2{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  EXPECT_EQ(geom::without_short_edges(Points2{{0, 0}, {1, 1}}, 0.01).size(), 2);
}

TEST(Angle, TextAlongALineNeverStandsUpsideDown) {
  const std::tuple<double, double, double> cases[] = {
      {0, 0, 0},   {90, 0, 90},  {91, 0, -89},    {-90, 0, 90},     {-89, 0, -89},
      {180, 0, 0}, {-180, 0, 0}, {90.5, 1, 90.5}, {-89.5, 1, 90.5}, {91.5, 1, -88.5},
  };
  for (const auto& [direction, slack, upright] : cases) {
    // The answer lies above slack - 90 and goes up to slack + 90 inclusive. With a slack of 1,
    // 90.5 stays, -89.5 turns over to 90.5 and 91.5 to -88.5; with none, 91 already becomes -89.
    EXPECT_EQ(geom::upright_degrees(direction, slack), upright) << direction << " " << slack;
  }
}

TEST(PointGrid, AnswersLikeAScanWhateverTheCellSize) {
  // The fixed seed gives the same points in every run, so a failure can be repeated.
  std::mt19937 random(7);
  // On a coarse lattice, so that ties and distances of exactly the radius are common.
  const auto coordinate = [&] { return (static_cast<int>(random() % 21) - 10) * 0.1; };
  Points3 points(400);
  for (Vec3& point : points) point = {coordinate(), coordinate(), coordinate()};

  // The sizes run from 0, which the grid must accept, to 50, which puts all the points into a
  // handful of cells.
  for (const double cell_size : {0.0, 1e-3, 0.1, 0.3, 50.0}) {
    const PointGrid<Vec3> grid(cell_size, points);
    for (int trial = 0; trial < 100; ++trial) {
      // x is doubled and reaches 2 where the points end at 1, so some searches start outside the
      // grid's points.
      const Vec3 center{coordinate() * 2, coordinate(), coordinate()};
      std::vector<std::size_t> near;
      for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].distance(center) <= 0.2) near.push_back(i);
      }
      // first_min points at the first of equally near points, so the grid has to settle ties by
      // the lowest index too.
      const std::size_t nearest = order::first_min(points, [&](Vec3 p) { return p.distance(center); }) - points.data();
      ASSERT_EQ(grid.within(center, 0.2), near);
      ASSERT_EQ(grid.first_within(center, 0.2), near.empty() ? std::nullopt : std::optional(near.front()));
      ASSERT_EQ(grid.nearest(center, 0.2), near.empty() ? std::nullopt : std::optional(nearest));
      // Without a radius the search must go on until it meets a point, however many empty cells
      // lie between.
      ASSERT_EQ(grid.nearest(center), nearest);
    }
  }
}

// The index must give boundary_distance's answer to the last bit wherever the point stands: inside, on an edge or a
// vertex, beyond the grid, far away, and for outlines with long edges across many cells.
TEST(BoundaryIndex, AnswersLikeEveryEdgeMeasured) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto ring = [&](int count, double wobble) {
    Points2 polygon;
    for (int i = 0; i < count; ++i) {
      const double angle = 2 * std::numbers::pi * i / count;
      polygon.push_back(Vec2::polar(100 + wobble * unit(random), angle) + Vec2{500, -200});
    }
    return polygon;
  };
  Points2 comb{{0, 0}, {2000, 0}, {2000, 30}};  // Long sides, and teeth of many short ones.
  for (int tooth = 0; tooth < 200; ++tooth) {
    const double x = 2000 - 10 * tooth;
    // The first tooth begins at (2000, 30), where the outline already stands, so the comb also has
    // an edge of no length.
    comb.insert(comb.end(), {{x, 30}, {x, 60 + 40 * unit(random)}, {x - 5, 60}, {x - 5, 30}});
  }
  comb.push_back({0, 30});
  const std::vector<Points2> polygons{ring(1000, 0), ring(5000, 3), comb, ring(20, 0), {{0, 0}, {0, 0}}};
  for (const Points2& polygon : polygons) {
    const geom::BoundaryIndex index(polygon);
    const Box2 box = Box2::of(polygon).grown(50);
    // A corner, the middle of an edge, and points far off or at infinity, none of which the random
    // points below can be relied on to hit.
    std::vector<Vec2> points{polygon[0], (polygon[0] + polygon[1]) / 2, {1e12, -1e12}, {-3000, 40}, {kInfinity, 0}};
    for (int i = 0; i < 2000; ++i) {
      points.push_back(box.min + Vec2{box.width() * unit(random), box.height() * unit(random)});
    }
    for (const Vec2 point : points) {
      // Compared exactly, not within a tolerance; a NaN on either side would fail as well, since
      // it equals nothing.
      EXPECT_EQ(index.distance(point), geom::boundary_distance(point, polygon)) << point.x << ", " << point.y;
    }
  }
}

TEST(PointGrid, AnswersLikeAScanOfThePointsLeftAsPointsComeAndGo) {
  std::mt19937 random(3);
  const auto coordinate = [&] { return (static_cast<int>(random() % 21) - 10) * 0.1; };
  for (const double cell_size : {1e-3, 0.1, 0.3, 50.0}) {
    PointGrid<Vec2> grid(cell_size);
    Points2 points;
    std::vector<bool> left;
    for (int step = 0; step < 3000; ++step) {
      if (points.empty() || random() % 3 != 0) {
        points.push_back({coordinate(), coordinate()});
        left.push_back(true);
        // Indices count every point ever added, so a removal neither renumbers the others nor
        // frees its index.
        ASSERT_EQ(grid.add(points.back()), points.size() - 1);
      } else {
        const std::size_t gone = random() % points.size();
        // The index may have been removed before; removing it again must change nothing.
        grid.remove(gone);
        left[gone] = false;
      }
      const Vec2 center{coordinate() * 2, coordinate()};
      std::vector<std::size_t> near, in_box;
      std::optional<std::size_t> nearest;
      for (std::size_t i = 0; i < points.size(); ++i) {
        if (!left[i]) continue;
        const double distance = points[i].distance(center);
        if (distance <= 0.2) near.push_back(i);
        // The box is tested on each axis separately, so it also takes points near its corners that
        // the circle of the same radius leaves out.
        if (std::abs(points[i].x - center.x) <= 0.2 && std::abs(points[i].y - center.y) <= 0.2) in_box.push_back(i);
        if (distance <= 0.2 && (!nearest || distance < points[*nearest].distance(center))) nearest = i;
      }
      ASSERT_EQ(grid.within(center, 0.2), near) << cell_size << " " << step;
      ASSERT_EQ(grid.within_box(center, 0.2), in_box) << cell_size << " " << step;
      ASSERT_EQ(grid.first_within(center, 0.2), near.empty() ? std::nullopt : std::optional(near.front()));
      const auto odd = std::ranges::find_if(near, [](std::size_t i) { return i % 2 == 1; });
      // The condition must act during the search: if the first point in reach has an even index, a
      // later odd one is still the answer.
      ASSERT_EQ(grid.first_within(center, 0.2, [](std::size_t i) { return i % 2 == 1; }),
                odd == near.end() ? std::nullopt : std::optional(*odd));
      ASSERT_EQ(grid.nearest(center, 0.2), nearest) << cell_size << " " << step;
    }
  }
}

TEST(PointGrid, SurvivesWildCoordinatesAndForgetsRemovedPoints) {
  // Neither NaN nor 1e300 / 0.5 fits an integer cell number, so the grid must deal with them
  // before any such conversion.
  PointGrid<Vec2> grid(0.5, Points2{{std::nan(""), 0}, {1e300, -1e300}, {0, 0}, {3, 0}});
  EXPECT_EQ(grid.nearest({1e300, -1e300}, 1), 1);
  EXPECT_EQ(grid.nearest({std::nan(""), 0}), std::nullopt);
  grid.remove(2);
  // With point 2 gone the answer is (3, 0), still under its own index 3.
  EXPECT_EQ(grid.nearest({0, 0}), 3);
}

TEST(Retraced, APathDrawnAgainInAnyFormCountsOnce) {
  const auto closed = [](Points2 points) {
    points.push_back(points.front());
    return points;
  };
  Points2 hexagon;
  for (int i = 0; i < 6; ++i) hexagon.push_back(Vec2::polar(10, i * std::numbers::pi / 3) + Vec2{50, 20});
  std::vector<Points2> sides;
  for (int i = 0; i < 6; ++i) sides.push_back({hexagon[i], hexagon[(i + 1) % 6]});
  Points2 backwards = closed(hexagon);
  std::ranges::reverse(backwards);
  Points2 beside = closed(hexagon);
  // The hexagon's top and bottom only slide along themselves; its slanted sides move about 0.087
  // away, which is past the 0.05 allowed below.
  for (Vec2& point : beside) point.x += 0.1;

  const auto with = [](std::vector<Points2> first, const std::vector<Points2>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
  };
  // One flag for each polyline: true where it runs wholly along those before it.
  const std::tuple<const char*, std::vector<Points2>, std::vector<bool>> cases[] = {
      {"polygon, then again backwards", {closed(hexagon), backwards}, {false, true}},
      {"polygon, then its sides", with({closed(hexagon)}, sides), {false, true, true, true, true, true, true}},
      {"sides, then the polygon", with(sides, {closed(hexagon)}), {false, false, false, false, false, false, true}},
      {"0.1 mm beside it", {closed(hexagon), beside}, {false, false}},
      {"a long line along its two halves",
       {{{0, 0}, {1500, 0}}, {{1500, 0}, {3000, 0}}, {{0, 0}, {3000, 0}}},
       {false, false, true}},
      {"along two halves 0.2 mm apart",
       {{{0, 0}, {1500, 0}}, {{1500.2, 0}, {3000, 0}}, {{0, 0}, {3000, 0}}},
       {false, false, false}},
      {"half along a line", {{{0, 0}, {100, 0}}, {{50, 0}, {150, 0}}, {{60, 0.04}, {70, -0.04}}}, {false, false, true}},
      {"a point on a line, and nothing",
       {{{0, 0}, {100, 0}}, {{30, 0}}, {}, {{std::nan(""), 0}, {1, 0}}},
       {false, true, false, false}},
  };
  // In the 0.2 mm gap the middle is 0.1 from either half, more than 0.05, so the long line is new.
  // The short stroke strays by 0.04 and counts as drawn already.
  for (const auto& [name, polylines, expected] : cases) EXPECT_EQ(geom::retraced(polylines, 0.05), expected) << name;
}

TEST(Geos, UnitesAndClipsPlatesWithHoles) {
  const std::vector<Geometry> plates{Geometry::polygon(square(0, 0, 10), std::vector<Points2>{square(1, 1, 2)}),
                                     Geometry::polygon(square(5, 0, 10)), Geometry::polygon(square(50, 0, 1))};
  const std::vector<Geometry> parts = geos::unary_union(plates).parts();
  ASSERT_EQ(parts.size(), 2);
  const Geometry& plate = *order::first_max(parts, &Geometry::area);
  // The plates cover 100 + 100 - 50 = 150, less the hole of 4, which the second plate does not
  // reach.
  EXPECT_EQ(plate.area(), 146);
  EXPECT_EQ(plate.bounds(), (Box2{{0, 0}, {15, 10}}));
  EXPECT_EQ(geom::area(plate.exterior()), 150);
  EXPECT_EQ(geom::area(plate.interiors().at(0)), 4);
  EXPECT_EQ(plate.distance(plates[2]), 35);

  const Geometry hatch = plate.intersection(Geometry::segment({-1, 2}, {20, 2}));
  EXPECT_EQ(hatch.kind(), geos::Kind::kMultiLine);
  // Of the 15 inside the plate the hole takes x from 1 to 3, leaving pieces of 1 and 12; hence a
  // multi-line.
  EXPECT_EQ(hatch.length(), 13);
  EXPECT_TRUE(plate.intersection(plates[2]).parts().empty());
}

TEST(Geos, SnappingClosesTheGapsOfASection) {
  const std::vector<Geometry> edges{Geometry::line(Points2{{0, 0}, {4, 0}, {4, 4}}),
                                    Geometry::line(Points2{{4, 4.00001}, {0, 4}, {0, 0}})};
  EXPECT_TRUE(geos::unary_union(edges).polygonize().empty());
  // On a grid of 1e-4 the end at 4.00001 rounds to 4 and meets the other line, which closes the
  // ring.
  const std::vector<Geometry> regions = geos::unary_union(edges).with_precision(1e-4).polygonize();
  ASSERT_EQ(regions.size(), 1);
  EXPECT_NEAR(regions[0].area(), 16, 1e-9);
  EXPECT_TRUE(geom::inside(regions[0].point_on_surface(), square(0, 0, 4)));
}

TEST(Geos, RepairsOrRefusesBadShapes) {
  // The outline crosses itself at (1, 1).
  const Geometry bow_tie = Geometry::polygon(Points2{{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  EXPECT_FALSE(bow_tie.valid());
  EXPECT_TRUE(bow_tie.buffer(0).valid());
  EXPECT_THROW(Geometry::polygon(Points2{{0, 0}, {1, 1}}), InvalidValue);
  EXPECT_THROW(Geometry::line(Points2{{0, 0}}), InvalidValue);
  EXPECT_THROW(Geometry::point({kInfinity, 0}), InvalidValue);
  EXPECT_THROW(Geometry().exterior(), InvalidValue);
  EXPECT_THROW(Geometry().point_on_surface(), InvalidValue);
}

TEST(Geos, AShapeOutlivesTheThreadThatMadeIt) {
  Geometry disc;
  // The thread has ended before the shape is read, so the shape must not depend on anything that
  // dies with it.
  std::thread([&] { disc = Geometry::point({0, 0}).buffer(10, 48); }).join();
  // 48 segments to each quarter make 192 points, and the first is repeated to close the ring.
  EXPECT_EQ(disc.exterior().size(), 193);
  EXPECT_TRUE(disc.contains(Geometry::point({9, 0})));
}

}  // namespace
}  // namespace morvel
