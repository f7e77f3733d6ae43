// Which polylines only run along others drawn before them: a circle drawn twice, or a polygon's sides drawn again as
// lines. Drawings hold such repeats often, and whatever counts or cuts a drawing's paths must take each path once.
#pragma once

#include <span>
#include <vector>

#include "base/vec.h"

namespace morvel::geom {

/// For each polyline, in order, whether every point of it lies within `tolerance` of the polylines before it that are
/// not such repeats themselves. A polyline of one point is that point; an empty one, or one with a coordinate that is
/// not finite, is never a repeat and covers nothing.
std::vector<bool> retraced(std::span<const Points2> polylines, double tolerance);

}  // namespace morvel::geom
