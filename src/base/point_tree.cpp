// The tree is implicit in the order of the points: it has no nodes of its own.
#include "base/point_tree.h"

#include <algorithm>

namespace morvel {
namespace {

void arrange(std::span<Vec2> points, std::size_t axis) {
  if (points.size() < 2) return;
  const std::size_t middle = points.size() / 2;
  std::ranges::nth_element(points, points.begin() + middle, {}, [axis](Vec2 point) { return point[axis]; });
  arrange(points.first(middle), 1 - axis);
  arrange(points.subspan(middle + 1), 1 - axis);
}

// `gap` is how far `place` lies, along each axis, from the region that holds `points`.
void search(std::span<const Vec2> points, std::size_t axis, Vec2 place, Vec2 gap, double& least_square) {
  if (points.empty() || gap.dot(gap) >= least_square) return;
  const std::size_t middle = points.size() / 2;
  const Vec2 offset = place - points[middle];
  least_square = std::min(least_square, offset.dot(offset));

  auto own_side = points.first(middle);
  auto other_side = points.subspan(middle + 1);
  if (offset[axis] > 0) std::swap(own_side, other_side);
  search(own_side, 1 - axis, place, gap, least_square);
  gap[axis] = offset[axis];
  search(other_side, 1 - axis, place, gap, least_square);
}

}  // namespace

PointTree::PointTree(Points2 points) : points_(std::move(points)) {
  std::erase_if(points_, [](Vec2 point) { return !point.finite(); });
  std::sort(points_.begin(), points_.end());
  points_.erase(std::unique(points_.begin(), points_.end()), points_.end());
  box_ = Box2::of(points_);
  arrange(points_, 0);
}

double PointTree::distance(Vec2 place) const {
  if (points_.empty() || !place.finite()) return kInfinity;
  const Vec2 in_box{std::clamp(place.x, box_.min.x, box_.max.x), std::clamp(place.y, box_.min.y, box_.max.y)};
  double least_square = kInfinity;
  search(points_, 0, place, place - in_box, least_square);
  return std::sqrt(least_square);
}

}  // namespace morvel
