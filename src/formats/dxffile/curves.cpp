// Arcs, circles, ellipses and bulges as conics, and the paths made from them.
#include "formats/dxffile/curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "formats/dxffile/geometry.h"

namespace morvel::dxffile {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kMinChordsPerTurn = 24;  // Keeps all but about 1 % of a small circle's area.
constexpr double kMaxChordsPerTurn = 4096;
// Below this a bulge is rounding noise, and its radius would swamp the coordinates.
constexpr double kMinBulge = 1e-9;
// Ellipse parameters this close, in degrees, are the same: files round 2π to few digits.
constexpr double kSameParameter = 1e-6;

/// The angle brought into [0, 360).
double wrapped(double degrees) {
  const double rest = std::fmod(degrees, 360.0);
  return rest < 0 ? std::fmod(rest + 360, 360.0) : rest;
}

Conic reversed_if(bool reverse, Conic conic) {
  if (reverse) {
    conic.from += conic.sweep;
    conic.sweep = -conic.sweep;
  }
  return conic;
}

std::optional<Conic> conic_of(const Shape& shape) {
  if (const auto* circle = std::get_if<Circle>(&shape)) return dxffile::conic_of(*circle);
  if (const auto* arc = std::get_if<Arc>(&shape)) return dxffile::conic_of(*arc);
  if (const auto* ellipse = std::get_if<Ellipse>(&shape)) return dxffile::conic_of(*ellipse);
  return std::nullopt;
}

Points2 flatten(const Conic& conic, double tolerance) {
  Points2 points{conic.start()};
  conic.append_inner_points(tolerance, points);
  points.push_back(conic.end());
  return points;
}

}  // namespace

Vec2 unit_vector(double degrees) {
  const double angle = wrapped(degrees);
  if (angle == 0) return {1, 0};
  if (angle == 90) return {0, 1};
  if (angle == 180) return {-1, 0};
  if (angle == 270) return {0, -1};
  return {std::cos(angle * kRadiansPerDegree), std::sin(angle * kRadiansPerDegree)};
}

double angle_of(Vec2 direction) { return wrapped(std::atan2(direction.y, direction.x) / kRadiansPerDegree); }

Vec2 Conic::at(double degrees) const {
  const Vec2 unit = unit_vector(degrees);
  return center + u * unit.x + v * unit.y;
}

Vec2 Conic::end() const { return std::abs(sweep) == 360 ? start() : at(from + sweep); }

Conic Conic::mapped(const Transform& transform) const {
  return {transform(center), transform.direction(u), transform.direction(v), from, sweep};
}

Points2 Conic::extreme_points() const {
  Points2 points{start(), end()};
  const double lowest = std::min(from, from + sweep);
  for (const double turning : {angle_of({u.x, v.x}), angle_of({u.y, v.y})}) {
    for (const double angle : {turning, turning + 180}) {
      if (wrapped(angle - lowest) <= std::abs(sweep)) points.push_back(at(angle));
    }
  }
  return points;
}

void Conic::append_inner_points(double tolerance, Points2& points) const {
  // A chord over the angle a strays r (1 - cos(a / 2)) from a circle, and no more from an ellipse
  // whose major radius is r.
  const double radius = as_ellipse().major_axis.length();
  const double widest_step = 2 * std::acos(std::clamp(1 - tolerance / radius, -1.0, 1.0));
  const double needed = 2 * std::numbers::pi / widest_step;
  const double per_turn = needed > kMinChordsPerTurn ? std::min(needed, kMaxChordsPerTurn) : kMinChordsPerTurn;
  // Whole chords per quarter put a circle's extreme points among its vertices, so that the
  // flattened circle has the box of the true one.
  const double quarters = std::abs(sweep) / 90;
  if (!std::isfinite(quarters)) return;
  const int chords = std::max(2, static_cast<int>(std::ceil(std::ceil(per_turn / 4) * quarters - 1e-9)));
  // The points where x or y turns round are vertices too, so that the path has the box of the curve wherever it
  // starts and however it is turned: nesting and the margin check measure the path.
  const double span = std::abs(sweep);
  const double sense = sweep < 0 ? -1 : 1;
  std::vector<double> offsets;
  for (int i = 1; i < chords; ++i) offsets.push_back(span * i / chords);
  for (const double turning : {angle_of({u.x, v.x}), angle_of({u.y, v.y})}) {
    for (const double angle : {turning, turning + 180}) {
      const double offset = wrapped(sense * (angle - from));
      if (offset > kSameParameter && offset < span - kSameParameter) offsets.push_back(offset);
    }
  }
  std::ranges::sort(offsets);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    if (i > 0 && offsets[i] - offsets[i - 1] < kSameParameter) continue;
    points.push_back(at(from + sense * offsets[i]));
  }
}

Ellipse Conic::as_ellipse() const {
  // The parameter of the major axis maximises |u cos t + v sin t|.
  const double shift = angle_of({u.dot(u) - v.dot(v), 2 * u.dot(v)}) / 2;
  const Vec2 unit = unit_vector(shift);
  const Vec2 major = u * unit.x + v * unit.y;
  const Vec2 minor = v * unit.x - u * unit.y;
  const double sense = major.cross(minor) < 0 ? -1 : 1;
  const double first = sense * (from - shift);
  const double turn = sense * sweep;
  const double lowest = wrapped(std::min(first, first + turn));
  const double highest = std::abs(turn) == 360 ? lowest + 360 : wrapped(lowest + std::abs(turn));
  return {.center = center,
          .major_axis = major,
          .ratio = major.length() > 0 ? std::min(1.0, minor.length() / major.length()) : 1,
          .start_param = lowest * kRadiansPerDegree,
          .end_param = highest * kRadiansPerDegree,
          .reversed = turn < 0};
}

Conic conic_of(const Circle& circle) { return {circle.center, {circle.radius, 0}, {0, circle.radius}}; }

Conic conic_of(const Arc& arc) {
  double sweep = wrapped(arc.end_angle - arc.start_angle);
  if (sweep == 0 && arc.end_angle != arc.start_angle) sweep = 360;
  return reversed_if(arc.reversed, {arc.center, {arc.radius, 0}, {0, arc.radius}, arc.start_angle, sweep});
}

Conic conic_of(const Ellipse& ellipse) {
  const double span = (ellipse.end_param - ellipse.start_param) / kRadiansPerDegree;
  const bool whole = std::abs(span) < kSameParameter || std::abs(span) > 360 - kSameParameter;
  const Vec2 major = ellipse.major_axis;
  return reversed_if(ellipse.reversed, {ellipse.center, major, major.perpendicular() * ellipse.ratio,
                                        ellipse.start_param / kRadiansPerDegree, whole ? 360 : wrapped(span)});
}

std::optional<Arc> bulge_arc(const Polyline::Vertex& from, Vec2 to) {
  const double bulge = from.bulge;
  if (std::abs(bulge) < kMinBulge || from.point == to) return std::nullopt;
  const Vec2 chord = to - from.point;
  const Vec2 center = (from.point + to) * 0.5 + chord.perpendicular() * ((1 - bulge * bulge) / (4 * bulge));
  Arc arc{center, center.distance(to), angle_of(from.point - center), angle_of(to - center), bulge < 0};
  if (arc.reversed) std::swap(arc.start_angle, arc.end_angle);
  return arc;
}

Points2 flatten(const Polyline& polyline, double tolerance) {
  if (polyline.vertices.empty() || polyline.kind == Polyline::Kind::mesh) return {};
  Points2 points{polyline.vertices.front().point};
  for_each_segment(polyline, [&](const Polyline::Vertex& from, Vec2 to) {
    if (const auto arc = bulge_arc(from, to)) conic_of(*arc).append_inner_points(tolerance, points);
    if (to != points.back()) points.push_back(to);
  });
  return points;
}

Points2 flatten(const Entity& entity, double tolerance) {
  if (const auto* line = entity.as<Line>()) return {line->start, line->end};
  if (const auto* polyline = entity.as<Polyline>()) return flatten(*polyline, tolerance);
  if (const auto* spline = entity.as<Spline>()) return flatten(*spline, tolerance);
  if (const auto conic = conic_of(entity.shape)) return flatten(*conic, tolerance);
  return {};
}

std::optional<std::array<Vec2, 2>> ends(const Entity& entity) {
  const auto path = flatten(entity, kInfinity);
  if (path.empty()) return std::nullopt;
  return std::array{path.front(), path.back()};
}

}  // namespace morvel::dxffile
