// Internal: every circular or elliptical piece as one kind of curve, and spline evaluation.
#pragma once

#include <optional>
#include <vector>

#include "formats/dxffile/entity.h"

namespace morvel::dxffile {

/// The points center + u cos t + v sin t for t from `from` over `sweep` (degrees, either sign).
/// An affine map of a conic is again a conic, which is why this form is used.
struct Conic {
  Vec2 center;
  Vec2 u;
  Vec2 v;
  double from = 0;
  double sweep = 360;

  Vec2 at(double degrees) const;
  Vec2 start() const { return at(from); }
  Vec2 end() const;
  Conic mapped(const Transform& transform) const;
  /// The ends and the points where x or y turns round: together they span the box.
  Points2 extreme_points() const;
  /// Appends the points between the ends, at even steps fine enough for `tolerance`.
  void append_inner_points(double tolerance, Points2& points) const;
  Ellipse as_ellipse() const;
};

Conic conic_of(const Circle& circle);
Conic conic_of(const Arc& arc);
Conic conic_of(const Ellipse& ellipse);

/// The arc from a vertex to the next point; none where the segment is straight.
std::optional<Arc> bulge_arc(const Polyline::Vertex& from, Vec2 to);

/// Calls `visit(vertex, next point)` for every segment, the closing one included.
template <class Visit>
void for_each_segment(const Polyline& polyline, Visit visit) {
  const auto& vertices = polyline.vertices;
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) visit(vertices[i], vertices[i + 1].point);
  if (polyline.closed && vertices.size() > 1) visit(vertices.back(), vertices.front().point);
}

Points2 flatten(const Polyline& polyline, double tolerance);

/// The same curve with control points and a full knot vector; none when the spline is malformed.
std::optional<Spline> with_control_points(const Spline& spline);

/// Empty when the spline is malformed.
Points2 flatten(const Spline& spline, double tolerance);

/// The direction at an angle; exact for quarter turns, so that arcs end on round coordinates.
Vec2 unit_vector(double degrees);
/// The angle of a direction in degrees.
double angle_of(Vec2 direction);

/// Whether a map keeps circles round.
bool is_similarity(const Transform& transform);

/// The shape under a map, as `transformed` describes it.
Shape mapped(Shape shape, const Transform& transform);

/// The four corners of a text, descenders included, starting at the lower left.
std::array<Vec2, 4> text_corners(const Text& text);
/// Where the baseline of a text starts.
Vec2 baseline_start(const Text& text);

}  // namespace morvel::dxffile
