// A hash grid of square or cubic cells, of which only the occupied ones exist.
#include "base/point_grid.h"

#include <algorithm>
#include <type_traits>

namespace morvel {
namespace {

template <class Point>
constexpr std::size_t kAxes = std::is_same_v<Point, Vec2> ? 2 : 3;

// Coordinates beyond this many cells share the outermost cell, so that no input overflows a cell number.
constexpr double kOutermostCell = 1e18;
// A difference that rounds down to the reach may belong to a point just beyond `center + reach`.
constexpr double kReachSlack = 1 + 1e-9;

}  // namespace

template <class Point>
PointGrid<Point>::PointGrid(double cell_size, std::span<const Point> points) : cell_size_(cell_size) {
  if (!(cell_size > 0)) cell_size_ = 1;  // A tolerance of zero is a fair request, and any size answers it.
  points_.reserve(points.size());
  for (const Point& point : points) add(point);
}

template <class Point>
auto PointGrid<Point>::cell_of(Point point, double offset) const -> CellKey {
  CellKey key{};
  for (std::size_t axis = 0; axis < kAxes<Point>; ++axis) {
    const double cell = std::floor((point[axis] + offset) / cell_size_);
    if (!std::isnan(cell)) key[axis] = static_cast<std::int64_t>(std::clamp(cell, -kOutermostCell, kOutermostCell));
  }
  return key;
}

template <class Point>
std::size_t PointGrid<Point>::add(Point point) {
  points_.push_back(point);
  cells_[cell_of(point, 0)].push_back(points_.size() - 1);
  return points_.size() - 1;
}

template <class Point>
void PointGrid<Point>::remove(std::size_t index) {
  const auto cell = cells_.find(cell_of(points_.at(index), 0));
  if (cell == cells_.end()) return;
  std::erase(cell->second, index);
  if (cell->second.empty()) cells_.erase(cell);
}

// Shows `visit` every cell that the reach touches, and perhaps more. True when that was all of them.
template <class Point>
template <class Visit>
bool PointGrid<Point>::visit_near(Point center, double reach, Visit visit) const {
  const CellKey low = cell_of(center, -reach * kReachSlack);
  const CellKey high = cell_of(center, reach * kReachSlack);
  double touched = 1;
  for (std::size_t axis = 0; axis < low.size(); ++axis) touched *= std::abs(high[axis] - low[axis]) + 1.0;

  if (!(reach < kInfinity) || touched >= static_cast<double>(cells_.size())) {
    for (const auto& cell : cells_) visit(cell.second);
    return true;
  }
  for (std::int64_t x = low[0]; x <= high[0]; ++x) {
    for (std::int64_t y = low[1]; y <= high[1]; ++y) {
      for (std::int64_t z = low[2]; z <= high[2]; ++z) {
        if (const auto cell = cells_.find({x, y, z}); cell != cells_.end()) visit(cell->second);
      }
    }
  }
  return false;
}

template <class Point>
std::vector<std::size_t> PointGrid<Point>::within_box(Point center, double reach) const {
  const auto in_box = [&](std::size_t index) {
    for (std::size_t axis = 0; axis < kAxes<Point>; ++axis) {
      if (!(std::abs(points_[index][axis] - center[axis]) <= reach)) return false;
    }
    return true;
  };
  std::vector<std::size_t> found;
  visit_near(center, reach, [&](const auto& cell) { std::ranges::copy_if(cell, std::back_inserter(found), in_box); });
  std::sort(found.begin(), found.end());
  return found;
}

template <class Point>
std::vector<std::size_t> PointGrid<Point>::within(Point center, double radius) const {
  std::vector<std::size_t> found = within_box(center, radius);
  std::erase_if(found, [&](std::size_t index) { return !(points_[index].distance(center) <= radius); });
  return found;
}

template <class Point>
std::optional<std::size_t> PointGrid<Point>::first_within(Point center, double radius) const {
  std::optional<std::size_t> first;
  visit_near(center, radius, [&](const auto& cell) {
    const auto hit = std::ranges::find_if(cell, [&](std::size_t i) { return points_[i].distance(center) <= radius; });
    if (hit != cell.end() && (!first || *hit < *first)) first = *hit;
  });
  return first;
}

template <class Point>
std::optional<std::size_t> PointGrid<Point>::nearest(Point center, double radius) const {
  std::optional<std::size_t> best;
  double best_distance = radius;
  const auto consider = [&](const auto& cell) {
    for (const std::size_t index : cell) {
      const double distance = points_[index].distance(center);
      if (distance < best_distance || (distance == best_distance && (!best || index < *best))) {
        best = index;
        best_distance = distance;
      }
    }
  };
  // The search widens until nothing outside it can be nearer.
  for (double reach = std::min(cell_size_, radius);; reach = std::min(2 * reach, best_distance)) {
    if (visit_near(center, reach, consider) || !(best_distance > reach)) return best;
  }
}

template class PointGrid<Vec2>;
template class PointGrid<Vec3>;

}  // namespace morvel
