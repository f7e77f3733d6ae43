// Finds the points near a place without looking at all of them: for joining ends, merging nodes and matching holes.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "base/hash.h"
#include "base/vec.h"

namespace morvel {

/// Points (Vec2 or Vec3) numbered from 0 in the order they were added. Every answer is the one that a scan in that
/// order would give, whatever the cell size; lookups are fastest with a radius of about one cell.
template <class Point>
class PointGrid {
 public:
  explicit PointGrid(double cell_size, std::span<const Point> points = {});

  /// Gives the point's number.
  std::size_t add(Point point);
  /// Leaves a point out of all later answers. The others keep their numbers.
  void remove(std::size_t index);

  /// The points no further than `radius` from `center`, in ascending order. For a strict limit, filter these.
  std::vector<std::size_t> within(Point center, double radius) const;
  /// The points that differ from `center` by at most `reach` in every coordinate, in ascending order.
  std::vector<std::size_t> within_box(Point center, double reach) const;
  /// The earliest point no further than `radius`.
  std::optional<std::size_t> first_within(Point center, double radius) const;
  /// The earliest point no further than `radius` for whose number `test` holds.
  template <class Test>
  std::optional<std::size_t> first_within(Point center, double radius, Test test) const;
  /// The nearest point no further than `radius`, the earliest of equals.
  std::optional<std::size_t> nearest(Point center, double radius = kInfinity) const;

  const Point& operator[](std::size_t index) const { return points_[index]; }
  /// How many points were ever added.
  std::size_t size() const { return points_.size(); }

 private:
  using CellKey = std::array<std::int64_t, 3>;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  /// A difference that rounds down to the reach may belong to a point just beyond `center + reach`.
  static constexpr double kReachSlack = 1 + 1e-9;
  /// About as many steps of a scan over the points as the lookup of one cell takes.
  static constexpr double kScanStepsPerLookup = 4;

  /// The points of one cell that are not removed, linked in the order they were added.
  struct Cell {
    CellKey key{};
    std::size_t first = kNone;
    std::size_t last = kNone;
    std::size_t count = 0;  ///< Of those not removed.
  };

  CellKey cell_of(Point point, double offset) const;
  const Cell* find(const CellKey& key) const;
  Cell& find_or_add(const CellKey& key);
  template <class Visit>
  bool visit_near(Point center, double reach, Visit visit) const;

  double cell_size_;
  std::vector<Point> points_;
  std::vector<std::size_t> next_;  ///< The next point of the same cell.
  std::vector<std::size_t> cell_;  ///< The cell of each point, into `cells_`.
  std::vector<bool> removed_;
  std::vector<Cell> cells_;
  std::vector<std::size_t> slots_;  ///< An open-addressed table of `cells_` by key; its size is a power of two.
  std::size_t occupied_ = 0;        ///< Cells that hold a point.
};

// Shows `visit` every point that is not removed in every cell that the reach touches, and perhaps more. True when that
// was all of them.
template <class Point>
template <class Visit>
bool PointGrid<Point>::visit_near(Point center, double reach, Visit visit) const {
  const CellKey low = cell_of(center, -reach * kReachSlack);
  const CellKey high = cell_of(center, reach * kReachSlack);
  double touched = 1;
  for (std::size_t axis = 0; axis < low.size(); ++axis) touched *= std::abs(high[axis] - low[axis]) + 1.0;

  // A scan takes a step for every point ever added, removed or not, and a cell a lookup of several: once most points
  // are removed, as where chains take up their ends, a few cells are looked up sooner than all the points scanned.
  if (!(reach < kInfinity) || (touched >= static_cast<double>(occupied_) &&
                               touched * kScanStepsPerLookup >= static_cast<double>(points_.size()))) {
    for (std::size_t index = 0; index < points_.size(); ++index) {
      if (!removed_[index]) visit(index);
    }
    return true;
  }
  for (std::int64_t x = low[0]; x <= high[0]; ++x) {
    for (std::int64_t y = low[1]; y <= high[1]; ++y) {
      for (std::int64_t z = low[2]; z <= high[2]; ++z) {
        const Cell* cell = find({x, y, z});
        if (!cell) continue;
        for (std::size_t index = cell->first; index != kNone; index = next_[index]) visit(index);
      }
    }
  }
  return false;
}

template <class Point>
template <class Test>
std::optional<std::size_t> PointGrid<Point>::first_within(Point center, double radius, Test test) const {
  std::optional<std::size_t> first;
  visit_near(center, radius, [&](std::size_t index) {
    if ((!first || index < *first) && points_[index].distance(center) <= radius && test(index)) first = index;
  });
  return first;
}

extern template class PointGrid<Vec2>;
extern template class PointGrid<Vec3>;

}  // namespace morvel
