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

// Neighbouring cells differ in the low bits of their numbers, which the multiplications carry into the high bits that
// pick the slot.
std::size_t slot_of(const std::array<std::int64_t, 3>& key, std::size_t mask) {
  const std::uint64_t mixed = (static_cast<std::uint64_t>(key[0]) * 0x9e3779b97f4a7c15ULL) ^
                              (static_cast<std::uint64_t>(key[1]) * 0xc2b2ae3d27d4eb4fULL) ^
                              (static_cast<std::uint64_t>(key[2]) * 0x165667b19e3779f9ULL);
  return static_cast<std::size_t>((mixed ^ (mixed >> 29)) * 0xbf58476d1ce4e5b9ULL >> 32) & mask;
}

}  // namespace

template <class Point>
PointGrid<Point>::PointGrid(double cell_size, std::span<const Point> points) : cell_size_(cell_size) {
  if (!(cell_size > 0)) cell_size_ = 1;  // A tolerance of zero is a fair request, and any size answers it.
  points_.reserve(points.size());
  next_.reserve(points.size());
  cell_.reserve(points.size());
  removed_.reserve(points.size());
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
auto PointGrid<Point>::find(const CellKey& key) const -> const Cell* {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = slot_of(key, mask);; slot = (slot + 1) & mask) {
    if (slots_[slot] == kNone) return nullptr;
    if (cells_[slots_[slot]].key == key) return &cells_[slots_[slot]];
  }
}

template <class Point>
auto PointGrid<Point>::find_or_add(const CellKey& key) -> Cell& {
  // At most a quarter full, so that a probe soon meets a free slot: most lookups are of cells that hold nothing.
  if (4 * (cells_.size() + 1) > slots_.size()) {
    slots_.assign(std::max<std::size_t>(64, 2 * slots_.size()), kNone);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      std::size_t slot = slot_of(cells_[i].key, mask);
      while (slots_[slot] != kNone) slot = (slot + 1) & mask;
      slots_[slot] = i;
    }
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = slot_of(key, mask);
  for (; slots_[slot] != kNone; slot = (slot + 1) & mask) {
    if (cells_[slots_[slot]].key == key) return cells_[slots_[slot]];
  }
  slots_[slot] = cells_.size();
  return cells_.emplace_back(Cell{.key = key});
}

template <class Point>
std::size_t PointGrid<Point>::add(Point point) {
  const std::size_t index = points_.size();
  Cell& cell = find_or_add(cell_of(point, 0));
  points_.push_back(point);
  next_.push_back(kNone);
  cell_.push_back(static_cast<std::size_t>(&cell - cells_.data()));
  removed_.push_back(false);
  if (cell.last == kNone) {
    cell.first = index;
  } else {
    next_[cell.last] = index;
  }
  cell.last = index;
  if (cell.count++ == 0) ++occupied_;
  return index;
}

template <class Point>
void PointGrid<Point>::remove(std::size_t index) {
  static_cast<void>(points_.at(index));  // An index never given is refused, as everywhere.
  if (removed_[index]) return;
  removed_[index] = true;
  Cell& cell = cells_[cell_[index]];
  if (--cell.count == 0) --occupied_;
  // Out of its cell's list, so that lookups do not pass it again.
  std::size_t before = kNone;
  for (std::size_t at = cell.first; at != index; at = next_[at]) before = at;
  (before == kNone ? cell.first : next_[before]) = next_[index];
  if (cell.last == index) cell.last = before;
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
  visit_near(center, reach, [&](std::size_t index) {
    if (in_box(index)) found.push_back(index);
  });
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
  return first_within(center, radius, [](std::size_t) { return true; });
}

template <class Point>
std::optional<std::size_t> PointGrid<Point>::nearest(Point center, double radius) const {
  std::optional<std::size_t> best;
  double best_distance = radius;
  const auto consider = [&](std::size_t index) {
    const double distance = points_[index].distance(center);
    if (distance < best_distance || (distance == best_distance && (!best || index < *best))) {
      best = index;
      best_distance = distance;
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
