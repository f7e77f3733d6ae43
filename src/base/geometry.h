// Measures of polygons and segments, and the angle of text along a line. A polygon is its vertices; the closing edge
// is implied.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/vec.h"

namespace morvel::geom {

/// The shoelace area, positive for counter-clockwise vertices; 0 for fewer than three.
double signed_area(std::span<const Vec2> polygon);
/// The area whatever the orientation.
double area(std::span<const Vec2> polygon);

/// The even-odd test. Of an axis-parallel rectangle the left and bottom sides are inside, the right and top outside,
/// so a point belongs to only one of two neighbours.
bool inside(Vec2 point, std::span<const Vec2> polygon);

/// The length of an open polyline.
double length(std::span<const Vec2> polyline);
/// The length with the closing edge.
double perimeter(std::span<const Vec2> polygon);

/// The mean of the points; none is a division by zero.
Vec2 mean(std::span<const Vec2> points);
Vec3 mean(std::span<const Vec3> points);

/// The point of the segment from `a` to `b` nearest to `point`; `a` when the segment has no length.
Vec2 nearest_on_segment(Vec2 point, Vec2 a, Vec2 b);
Vec3 nearest_on_segment(Vec3 point, Vec3 a, Vec3 b);
double segment_distance(Vec2 point, Vec2 a, Vec2 b);
double segment_distance(Vec3 point, Vec3 a, Vec3 b);
/// Whether some point of the segment from `a` to `b` lies in the box, edges included.
bool segment_meets_box(Vec2 a, Vec2 b, const Box2& box);
/// Whether some edge of the polyline meets the box; the closing edge counts only when `closed` is set.
bool polyline_meets_box(std::span<const Vec2> polyline, bool closed, const Box2& box);
/// The distance to the nearest edge, from inside or outside; infinite for no vertices.
double boundary_distance(Vec2 point, std::span<const Vec2> polygon);

/// boundary_distance to one polygon from many points, to the last bit, without measuring every edge for each: the
/// edges are filed in a grid of cells, and the cells are searched outwards from the point's own until no edge left
/// can be nearer than the nearest found.
class BoundaryIndex {
 public:
  explicit BoundaryIndex(std::span<const Vec2> polygon);

  double distance(Vec2 point) const;

 private:
  std::int64_t column(double x) const;
  std::int64_t row(double y) const;

  Points2 polygon_;
  bool filed_ = false;  ///< Else every edge is measured: too few to file, or vertices that are not finite.
  Vec2 origin_;
  double cell_ = 0;
  std::int64_t columns_ = 0, rows_ = 0;
  std::vector<std::uint32_t> first_;  ///< Into `edges_`, for each cell row by row, and one past the last.
  std::vector<std::uint32_t> edges_;
};

/// The convex hull, counter-clockwise from the smallest point (by x, then y), without collinear or repeated vertices.
Points2 convex_hull(std::span<const Vec2> points);

/// The smallest rectangle about some points: the box of the points turned by -`angle` about the origin.
struct TurnedBox {
  double angle = 0;  ///< In radians, from -π/4 to π/4.
  Box2 box;
};
/// The rectangle of least area, which has a side along an edge of the hull. Of rectangles alike within a part in a
/// billion the least turned one counts, so that an axis-parallel outline keeps its box.
TurnedBox smallest_box(std::span<const Vec2> points);

/// The polygon without edges shorter than `min_length`: a vertex that near the one before it is dropped, and the last
/// one that near the first. Fewer than three vertices come back as they are.
Points2 without_short_edges(std::span<const Vec2> polygon, double min_length);

/// The angle of text along a direction of `degrees` (from -180 to 180), turned by a half turn where the text would
/// stand upside down, so that it reads from the left or from below: in (-90, 90]. Up to `slack` degrees past upright
/// still count as upright.
double upright_degrees(double degrees, double slack = 0);

}  // namespace morvel::geom
