// Splines: interpolation through fit points, evaluation, and flattening by subdivision.
#include <algorithm>
#include <cmath>

#include "base/geometry.h"
#include "formats/dxffile/curves.h"

namespace morvel::dxffile {
namespace {

constexpr int kMaxDegree = 25;
// A knot span becomes at most 2^8 chords.
constexpr int kMaxSubdivisions = 8;
// The curve may leave a chord by this share of its length, as a circle does over a 24th of a turn.
constexpr double kMaxRelativeSag = 0.033;
constexpr double kClosedGap = 1e-9;

/// First derivatives at the points of the natural cubic spline whose parameter steps are `steps`.
Points2 natural_tangents(const Points2& points, const std::vector<double>& steps) {
  // Equal curvature on both sides of each point gives a tridiagonal system.
  const std::size_t count = points.size();
  std::vector<double> upper(count);
  Points2 tangents(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double before = i > 0 ? 1 / steps[i - 1] : 0;
    const double after = i + 1 < count ? 1 / steps[i] : 0;
    double diagonal = 2 * (before + after);
    Vec2 right{};
    if (i + 1 < count) right = (points[i + 1] - points[i]) * (3 * after * after);
    if (i > 0) {
      right = right + (points[i] - points[i - 1]) * (3 * before * before) - tangents[i - 1] * before;
      diagonal -= before * upper[i - 1];
    }
    upper[i] = after / diagonal;
    tangents[i] = right * (1 / diagonal);
  }
  for (std::size_t i = count - 1; i-- > 0;) tangents[i] = tangents[i] - tangents[i + 1] * upper[i];
  return tangents;
}

std::vector<double> chord_lengths(const Points2& points) {
  std::vector<double> lengths;
  for (std::size_t i = 1; i < points.size(); ++i) {
    lengths.push_back(points[i - 1].distance(points[i]));
  }
  return lengths;
}

/// Tangents of a closed curve. The pull of a spline's free ends fades by a factor of about four per
/// point, so the middle of a run that laps the loop has the tangents of the periodic spline.
Points2 periodic_tangents(const Points2& points) {
  constexpr std::size_t kLeadIn = 32;
  const std::size_t period = points.size() - 1;
  Points2 laps;
  for (std::size_t i = 0; i < points.size() + 2 * kLeadIn; ++i) {
    laps.push_back(points[(i + kLeadIn * (period - 1)) % period]);
  }
  const auto tangents = natural_tangents(laps, chord_lengths(laps));
  return {tangents.begin() + kLeadIn, tangents.end() - kLeadIn};
}

/// The cubic through the fit points, parametrised by chord length, as joined Bézier pieces.
std::optional<Spline> interpolate(Points2 points, bool closed) {
  if (closed && !points.empty()) points.push_back(points.front());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 2) return std::nullopt;

  const auto steps = chord_lengths(points);
  const auto tangents = closed ? periodic_tangents(points) : natural_tangents(points, steps);
  Spline spline{.control_points = {points.front()}, .knots = {0, 0, 0, 0}, .closed = closed};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    spline.control_points.push_back(points[i] + tangents[i] * (steps[i] / 3));
    spline.control_points.push_back(points[i + 1] - tangents[i + 1] * (steps[i] / 3));
    spline.control_points.push_back(points[i + 1]);
    const double knot = spline.knots.back() + steps[i];
    spline.knots.insert(spline.knots.end(), 3, knot);
  }
  spline.knots.push_back(spline.knots.back());
  return spline;
}

/// Evenly spaced knots that make the curve start and end on its outer control points.
std::vector<double> clamped_knots(int control_points, int degree) {
  std::vector<double> knots;
  for (int i = 0; i <= control_points + degree; ++i) {
    knots.push_back(std::clamp(i, degree, control_points) - degree);
  }
  return knots;
}

/// The piece of a well-formed spline between the knots `index` and `index + 1`.
class Span {
 public:
  Span(const Spline& spline, std::size_t index) : spline_(spline), index_(index) {}

  /// De Boor's algorithm, blending points rather than weighted points so that the ends come out exact.
  Vec2 at(double parameter) const {
    const auto degree = static_cast<std::size_t>(spline_.degree);
    const std::size_t first = index_ - degree;
    std::array<Vec2, kMaxDegree + 1> points;
    std::array<double, kMaxDegree + 1> weights{};
    for (std::size_t i = 0; i <= degree; ++i) {
      points[i] = spline_.control_points[first + i];
      weights[i] = spline_.weights.empty() ? 1 : spline_.weights[first + i];
    }
    for (std::size_t level = 1; level <= degree; ++level) {
      for (std::size_t i = degree; i >= level; --i) {
        const double low = spline_.knots[first + i];
        const double high = spline_.knots[index_ + 1 + i - level];
        const double along = (parameter - low) / (high - low);
        const double weight = (1 - along) * weights[i - 1] + along * weights[i];
        const double share = along * weights[i] / weight;
        points[i] = points[i - 1] * (1 - share) + points[i] * share;
        weights[i] = weight;
      }
    }
    return points[degree];
  }

  /// Appends chords from the last point of `path`, which lies at `from`, up to `to`.
  void append(double from, double to, double tolerance, int depth, Points2& path) const {
    const Vec2 end = at(to);
    if (depth == kMaxSubdivisions || is_flat(from, to, path.back(), end, tolerance)) {
      path.push_back(end);
      return;
    }
    const double middle = (from + to) / 2;
    append(from, middle, tolerance, depth + 1, path);
    append(middle, to, tolerance, depth + 1, path);
  }

 private:
  bool is_flat(double from, double to, Vec2 start, Vec2 end, double tolerance) const {
    constexpr int kSteps = 8;
    // The curve may peak between two probes, so they keep a tenth in reserve.
    const double allowed = std::min(0.9 * tolerance, kMaxRelativeSag * start.distance(end));
    for (int i = 1; i < kSteps; ++i) {
      const Vec2 probe = at(from + (to - from) * i / kSteps);
      if (geom::segment_distance(probe, start, end) > std::max(allowed, kClosedGap)) return false;
    }
    return true;
  }

  const Spline& spline_;
  std::size_t index_;
};

}  // namespace

std::optional<Spline> with_control_points(const Spline& spline) {
  if (spline.control_points.empty()) return interpolate(spline.fit_points, spline.closed);

  const auto count = static_cast<int>(spline.control_points.size());
  if (spline.degree < 1 || spline.degree > kMaxDegree || count <= spline.degree) return std::nullopt;
  Spline result = spline;
  if (result.knots.empty()) result.knots = clamped_knots(count, spline.degree);
  const bool knots_fit = std::ssize(result.knots) == count + spline.degree + 1 && std::ranges::is_sorted(result.knots);
  const bool weights_fit =
      spline.weights.empty() ||
      (std::ssize(spline.weights) == count && std::ranges::all_of(spline.weights, [](double w) { return w > 0; }));
  if (!knots_fit || !weights_fit) return std::nullopt;
  return result;
}

Points2 flatten(const Spline& spline, double tolerance) {
  const auto curve = with_control_points(spline);
  if (!curve) return {};
  Points2 path;
  for (auto i = static_cast<std::size_t>(curve->degree); i < curve->control_points.size(); ++i) {
    const double from = curve->knots[i];
    const double to = curve->knots[i + 1];
    if (from == to) continue;
    const Span span(*curve, i);
    if (path.empty()) path.push_back(span.at(from));
    span.append(from, to, tolerance, 0, path);
  }
  if (curve->closed && !path.empty()) {
    if (path.size() > 2 && path.front().distance(path.back()) < kClosedGap) path.pop_back();
    path.push_back(path.front());
  }
  return path;
}

}  // namespace morvel::dxffile
