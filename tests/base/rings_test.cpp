// Rings that a laser can follow, and those it cannot.
#include "base/rings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace morvel::geom {
namespace {

using Kind = RingFault::Kind;

constexpr double kClearance = 0.01;

Points2 square(Vec2 corner, double side) { return Box2{corner, corner + Vec2{side, side}}.corners(); }

Points2 circle(Vec2 center, double radius, int chords) {
  Points2 points;
  for (int k = 0; k < chords; ++k) points.push_back(center + Vec2::polar(radius, 2 * std::numbers::pi * k / chords));
  return points;
}

std::vector<Kind> kinds(const std::vector<Points2>& rings) {
  std::vector<Kind> result;
  for (const RingFault& fault : ring_faults(rings, kClearance).faults) result.push_back(fault.kind);
  return result;
}

TEST(RingFaults, SimpleRingsApartHaveNone) {
  // A plate with a hole 0.02 mm from its edge, a small circle of fine chords and a ring that repeats its first vertex.
  Points2 closed = square({0, 0}, 100);
  closed.push_back(closed.front());
  EXPECT_TRUE(kinds({closed, square({0.02, 0.02}, 10), circle({50, 50}, 0.05, 64)}).empty());
}

TEST(RingFaults, EachFaultIsNamedWithItsPlace) {
  struct Case {
    const char* what;
    std::vector<Points2> rings;
    std::vector<Kind> expected;
    Vec2 at;
  };
  const Points2 bow_tie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  // The outline runs out to (60, 0) and straight back along itself.
  const Points2 spiked{{0, 0}, {50, 0}, {60, 0}, {50, 0}, {50, 50}, {0, 50}};
  const Points2 pinched{{0, 0}, {20, 0}, {10, 10}, {20, 20}, {0, 20}, {10, 10.005}};
  const std::vector<Case> cases{
      {"bow tie", {bow_tie}, {Kind::crossing}, {5, 5}},
      {"spike", {spiked}, {Kind::spike}, {60, 0}},
      {"waist of no width", {pinched}, {Kind::crossing}, {10, 10}},
      {"hole touching the outline",
       {square({0, 0}, 100), {{0.005, 50}, {10, 45}, {20, 50}, {10, 55}}},
       {Kind::touching},
       {0, 50}},
      {"circle drawn twice", {circle({50, 50}, 5, 90), circle({50, 50}, 5, 90)}, {Kind::touching}, {55, 50}},
      {"hole across the outline", {square({0, 0}, 100), square({95, 50}, 10)}, {Kind::touching}, {100, 50}},
  };
  for (const Case& c : cases) {
    const RingFaults found = ring_faults(c.rings, kClearance);
    std::vector<Kind> found_kinds;
    for (const RingFault& fault : found.faults) found_kinds.push_back(fault.kind);
    EXPECT_EQ(found_kinds, c.expected) << c.what;
    EXPECT_TRUE(found.complete) << c.what;
    if (!found.faults.empty()) {
      EXPECT_LT(found.faults.front().at.distance(c.at), 0.01) << c.what;
    }
  }
}

// A comb of 2,000 teeth 1 mm apart: its edges fill thousands of cells, and the one tooth bent into its neighbour is
// found there, however many edges share the grid.
TEST(RingFaults, ACrossingAmongThousandsOfEdgesIsFoundAtItsPlace) {
  const auto comb = [](std::optional<int> bent) {
    Points2 ring{{0, -5}};
    for (int tooth = 0; tooth < 2'000; ++tooth) {
      const double x = tooth;
      const double lean = tooth == bent ? 1.5 : 0;
      ring.insert(ring.end(), {{x, 0}, {x + 0.25 + lean, 10}, {x + 0.5 + lean, 10}, {x + 0.75, 0}});
    }
    ring.push_back({2'000, -5});
    return ring;
  };
  EXPECT_TRUE(kinds({comb(std::nullopt)}).empty());
  const std::vector<Points2> bent{comb(1'234)};
  const RingFaults found = ring_faults(bent, kClearance);
  ASSERT_EQ(found.faults.size(), 1u);
  EXPECT_EQ(found.faults.front().kind, Kind::crossing);
  EXPECT_NEAR(found.faults.front().at.x, 1'235.3, 0.2);
  EXPECT_TRUE(found.complete);
}

// A ring that turns one way at every vertex is simple only if it goes round once: a star that goes round twice crosses
// itself, however fine its chords, and so does a circle drawn round three times.
TEST(RingFaults, ARingThatTurnsOneWayButGoesRoundMoreThanOnceCrossesItself) {
  const auto round = [](int chords, int times) {
    Points2 points;
    for (int k = 0; k < chords; ++k) points.push_back(Vec2::polar(10, 2 * std::numbers::pi * times * k / chords));
    return points;
  };
  EXPECT_TRUE(kinds({round(5, 1)}).empty());
  EXPECT_TRUE(kinds({round(1'000, 1)}).empty());
  EXPECT_EQ(kinds({round(5, 2)}), std::vector{Kind::crossing});
  EXPECT_EQ(kinds({round(1'001, 3)}), std::vector{Kind::crossing});
}

TEST(RingFaults, ALineDrawnBackAndForthIsASpike) { EXPECT_EQ(kinds({{{0, 0}, {10, 0}}}), std::vector{Kind::spike}); }

}  // namespace
}  // namespace morvel::geom
