// Measures of polygons and segments. Sums run from the first vertex on: thresholds elsewhere depend on the last bit.
#include "base/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/error.h"

namespace morvel::geom {
namespace {

// The polygon is closed implicitly: the last vertex is followed by the first, which is not
// repeated. `i` must be a valid index.
Vec2 vertex_after(std::span<const Vec2> polygon, std::size_t i) { return polygon[i + 1 == polygon.size() ? 0 : i + 1]; }

template <class Vec>
Vec mean_of(std::span<const Vec> points) {
  if (points.empty()) throw DivisionByZero();
  Vec sum;
  for (const Vec& point : points) sum += point;
  return sum / static_cast<double>(points.size());
}

template <class Vec>
Vec nearest_between(Vec point, Vec a, Vec b) {
  const Vec along = b - a;
  const double length_squared = along.dot(along);
  // Both ends coincide, and the division below would be by zero.
  if (length_squared == 0) return a;
  // The clamp keeps the foot of the perpendicular on the segment. From (3, 4) to the segment (0,
  // 0) to (10, 0), 30 / 100 gives 0.3 and the point (3, 0).
  return a + along * std::clamp((point - a).dot(along) / length_squared, 0.0, 1.0);
}

// Appends the chain of left turns through points that are sorted along it, without its last point.
void append_half_hull(const Points2& sorted, Points2& hull) {
  // Points from before `start` belong to the other half and must not be popped by this one.
  const std::size_t start = hull.size();
  for (const Vec2 point : sorted) {
    while (hull.size() >= start + 2) {
      const Vec2 before = hull[hull.size() - 2];
      // Only a strict left turn keeps the middle point, so points along a straight side are
      // dropped too.
      if ((hull.back() - before).cross(point - before) > 0) break;
      hull.pop_back();
    }
    hull.push_back(point);
  }
  // The last point opens the other half, which would otherwise repeat it.
  hull.pop_back();
}

}  // namespace

// Positive when the vertices run counterclockwise with y upwards, negative when clockwise.
double signed_area(std::span<const Vec2> polygon) {
  if (polygon.size() < 3) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) sum += polygon[i].cross(vertex_after(polygon, i));
  return sum / 2;
}

double area(std::span<const Vec2> polygon) { return std::abs(signed_area(polygon)); }

bool inside(Vec2 point, std::span<const Vec2> polygon) {
  bool is_inside = false;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 a = polygon[i];
    const Vec2 b = vertex_after(polygon, i);
    // An edge counts only if exactly one end is above the point, so a ray through a vertex does
    // not count both edges of one crossing. This also skips level edges, for which the division
    // below would be by zero.
    if ((a.y > point.y) == (b.y > point.y)) continue;
    // Counts crossings to the right of the point; an odd number means inside.
    if (point.x < a.x + ((point.y - a.y) * (b.x - a.x)) / (b.y - a.y)) is_inside = !is_inside;
  }
  return is_inside;
}

double length(std::span<const Vec2> polyline) {
  double sum = 0;
  for (std::size_t i = 1; i < polyline.size(); ++i) sum += polyline[i].distance(polyline[i - 1]);
  return sum;
}

double perimeter(std::span<const Vec2> polygon) {
  return polygon.empty() ? 0 : length(polygon) + polygon.back().distance(polygon.front());
}

Vec2 mean(std::span<const Vec2> points) { return mean_of(points); }
Vec3 mean(std::span<const Vec3> points) { return mean_of(points); }

Vec2 nearest_on_segment(Vec2 point, Vec2 a, Vec2 b) { return nearest_between(point, a, b); }
Vec3 nearest_on_segment(Vec3 point, Vec3 a, Vec3 b) { return nearest_between(point, a, b); }
double segment_distance(Vec2 point, Vec2 a, Vec2 b) { return point.distance(nearest_between(point, a, b)); }
double segment_distance(Vec3 point, Vec3 a, Vec3 b) { return point.distance(nearest_between(point, a, b)); }

// The segment is clipped against each pair of sides in turn; what is left of the parameter range [0, 1] lies inside.
bool segment_meets_box(Vec2 a, Vec2 b, const Box2& box) {
  if (box.empty()) return false;
  double first = 0, last = 1;
  const Vec2 d = b - a;
  const auto clip = [&](double step, double room) {
    // Parallel to this pair of sides, the segment stays within or outside this side for its whole
    // length.
    if (step == 0) return room >= 0;
    const double t = room / step;
    // A negative step moves into the box and raises the start of the range, a positive one moves
    // out and lowers its end. From (-1, 1) to (3, 1) across a box from 0 to 2, the range becomes
    // 0.25 to 0.75. Touching a side counts as meeting.
    if (step < 0) {
      first = std::max(first, t);
    } else {
      last = std::min(last, t);
    }
    return first <= last;
  };
  return clip(-d.x, a.x - box.min.x) && clip(d.x, box.max.x - a.x) && clip(-d.y, a.y - box.min.y) &&
         clip(d.y, box.max.y - a.y);
}

bool polyline_meets_box(std::span<const Vec2> polyline, bool closed, const Box2& box) {
  if (polyline.size() == 1) return box.contains(polyline.front());
  // The min keeps an empty polyline at zero edges, where subtracting 1 would wrap around.
  const std::size_t edges = closed ? polyline.size() : polyline.size() - std::min<std::size_t>(polyline.size(), 1);
  for (std::size_t i = 0; i < edges; ++i) {
    if (segment_meets_box(polyline[i], vertex_after(polyline, i), box)) return true;
  }
  return false;
}

double boundary_distance(Vec2 point, std::span<const Vec2> polygon) {
  // Remains the result for a polygon without vertices.
  double nearest = kInfinity;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    nearest = std::min(nearest, segment_distance(point, polygon[i], vertex_after(polygon, i)));
  }
  return nearest;
}

Points2 convex_hull(std::span<const Vec2> points) {
  Points2 sorted(points.begin(), points.end());
  std::erase_if(sorted, [](Vec2 point) { return !point.finite(); });  // They have no place in the order.
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  if (sorted.size() < 3) return sorted;

  Points2 hull;
  append_half_hull(sorted, hull);
  // The second pass runs backwards over the same points and adds the other side, still by left
  // turns, so the hull is counterclockwise.
  std::reverse(sorted.begin(), sorted.end());
  append_half_hull(sorted, hull);
  return hull;
}

TurnedBox smallest_box(std::span<const Vec2> points) {
  // Relative to the area: boxes closer than this count as equal, so that rounding does not decide
  // between them.
  constexpr double ALIKE = 1e-9;
  const Points2 hull = convex_hull(points);
  const auto turned_box = [&](double angle) {
    // As Vec2::rotated turns each point, with the turn's sine and cosine worked out once.
    const double cosine = std::cos(-angle);
    const double sine = std::sin(-angle);
    Box2 box;
    for (const Vec2 point : hull) box.add(Vec2{point.x * cosine - point.y * sine, point.x * sine + point.y * cosine});
    return TurnedBox{angle, box};
  };
  TurnedBox best = turned_box(0);
  // A smallest rectangle has one side along an edge of the hull, so the directions of the edges
  // are the only ones to try.
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Vec2 edge = vertex_after(hull, i) - hull[i];
    // A quarter turn gives the same rectangle, so every angle comes into one quarter.
    const double angle = std::remainder(std::atan2(edge.y, edge.x), std::numbers::pi / 2);
    const TurnedBox candidate = turned_box(angle);
    const double shrink = best.box.area() - candidate.box.area();
    const bool smaller = shrink > ALIKE * best.box.area();
    // Among boxes of equal area the least turned wins, so a box along the axes is kept where
    // turning gains nothing.
    if (smaller || (shrink >= -ALIKE * best.box.area() && std::abs(angle) < std::abs(best.angle))) best = candidate;
  }
  return best;
}

Points2 without_short_edges(std::span<const Vec2> polygon, double min_length) {
  if (polygon.size() < 3) return {polygon.begin(), polygon.end()};
  Points2 kept{polygon.front()};
  for (const Vec2 point : polygon.subspan(1)) {
    // Measured from the last vertex kept, not the last one seen, so short steps add up: with a
    // minimum of 1, points at 0, 0.6 and 1.2 along a line leave 0 and 1.2.
    if (point.distance(kept.back()) >= min_length) kept.push_back(point);
  }
  while (kept.size() > 1 && kept.back().distance(kept.front()) < min_length) kept.pop_back();
  return kept;
}

// Brings a text angle from -180 to 180 into the half turn above -90 + slack, up to and including
// 90 + slack. With a slack of 5, 93 stays, 96 becomes -84 and -87 becomes 93.
double upright_degrees(double degrees, double slack) {
  if (degrees > 90 + slack) return degrees - 180;
  return degrees <= -90 + slack ? degrees + 180 : degrees;
}

}  // namespace morvel::geom
