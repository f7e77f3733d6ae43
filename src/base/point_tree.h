// The distance from any place to the nearest of a fixed set of points in the plane.
#pragma once

#include "base/vec.h"

namespace morvel {

/// A k-d tree. Unlike PointGrid it needs no radius, and is as fast for a place far from all points as for a near one.
class PointTree {
 public:
  /// Points that are not finite are left out.
  explicit PointTree(Points2 points);

  /// Infinite when there is no point, or `place` is not finite.
  double distance(Vec2 place) const;

 private:
  Points2 points_;  ///< Each range has its median in the middle, by x and y in turn.
  Box2 box_;
};

}  // namespace morvel
