// Splines: interpolation through fit points, evaluation, and flattening by subdivision.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/geometry.h"
#include "formats/dxffile/curves.h"
#include "formats/dxffile/geometry.h"

namespace morvel::dxffile {
namespace {

constexpr int kMaxDegree = 25;
// A knot span becomes at most 2^8 chords.
constexpr int kMaxSubdivisions = 8;
// The curve may leave a chord by this share of its length, as a circle does over a 24th of a turn.
constexpr double kMaxRelativeSag = 0.033;
constexpr double kClosedGap = 1e-9;
// Enough to bring a bracket of a parameter down to the last bit of a double.
constexpr int kMaxHalvings = 200;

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

/// Where `f` is highest between `low` and `high`, for an `f` that rises to one peak there and falls.
template <class F>
double golden_peak(const F& f, double low, double high) {
  constexpr int kSections = 40;
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  for (int k = 0; k < kSections; ++k) {
    const double a = high - ratio * (high - low);
    const double b = low + ratio * (high - low);
    if (f(a) > f(b)) {
      high = b;
    } else {
      low = a;
    }
  }
  return (low + high) / 2;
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
      append_turns(from, to, path);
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

  /// Appends, in order, the points strictly between `from` and `to` where x or y turns round, so that the path has the
  /// box of the curve: each is bracketed where the coordinate's slope changes sign between probes (at an end, its
  /// slope there), and found by golden sections.
  void append_turns(double from, double to, Points2& path) const {
    constexpr int kProbes = 16;
    const double step = (to - from) / kProbes;
    std::vector<double> turns;
    for (const int axis : {0, 1}) {
      const auto coordinate = [&](double t) {
        const Vec2 point = at(t);
        return axis == 0 ? point.x : point.y;
      };
      std::array<double, kProbes + 1> values{};
      for (int i = 0; i <= kProbes; ++i) values[i] = coordinate(from + step * i);
      const auto turn = [&](double low, double high, double sign) {
        turns.push_back(
            turning_point(golden_peak([&](double t) { return sign * coordinate(t); }, low, high), axis, low, high));
      };
      // A tiny step from each end shows a slope that the first probe already reverses.
      const double nudge = step * 1e-6;
      const double first = coordinate(from + nudge) - values[0];
      const double last = values[kProbes] - coordinate(to - nudge);
      if (first * (values[1] - values[0]) < 0) turn(from, from + step, first > 0 ? 1 : -1);
      for (int i = 1; i < kProbes; ++i) {
        const double rise = values[i] - values[i - 1];
        const double fall = values[i + 1] - values[i];
        if (rise > 0 && fall < 0) turn(from + step * (i - 1), from + step * (i + 1), 1);
        if (rise < 0 && fall > 0) turn(from + step * (i - 1), from + step * (i + 1), -1);
      }
      if (last * (values[kProbes] - values[kProbes - 1]) < 0) turn(to - step, to, last > 0 ? -1 : 1);
    }
    std::ranges::sort(turns);
    for (const double t : turns) {
      if (t > from && t < to) path.push_back(at(t));
    }
  }

  /// The slope of x (`axis` 0) or y at `parameter`: de Boor's algorithm on the weighted points stops one level short,
  /// where the last two points differ by the derivative of the weighted curve over the degree.
  double slope(double parameter, int axis) const {
    const auto degree = static_cast<std::size_t>(spline_.degree);
    const std::size_t first = index_ - degree;
    std::array<std::array<double, 2>, kMaxDegree + 1> points{};  // The coordinate times the weight, and the weight.
    for (std::size_t i = 0; i <= degree; ++i) {
      const double weight = spline_.weights.empty() ? 1 : spline_.weights[first + i];
      const Vec2 point = spline_.control_points[first + i];
      points[i] = {(axis == 0 ? point.x : point.y) * weight, weight};
    }
    for (std::size_t level = 1; level < degree; ++level) {
      for (std::size_t i = degree; i >= level; --i) {
        const double low = spline_.knots[first + i];
        const double high = spline_.knots[index_ + 1 + i - level];
        const double along = (parameter - low) / (high - low);
        for (int c = 0; c < 2; ++c) points[i][c] = (1 - along) * points[i - 1][c] + along * points[i][c];
      }
    }
    const double low = spline_.knots[index_];
    const double high = spline_.knots[index_ + 1];
    const double along = (parameter - low) / (high - low);
    const auto& a = points[degree - 1];
    const auto& b = points[degree];
    const double value = (1 - along) * a[0] + along * b[0];
    const double weight = (1 - along) * a[1] + along * b[1];
    const double scale = static_cast<double>(degree) / (high - low);
    const double value_slope = scale * (b[0] - a[0]);
    const double weight_slope = scale * (b[1] - a[1]);
    return (value_slope - value / weight * weight_slope) / weight;
  }

  /// Where the slope of the coordinate is zero: by halving whichever of the bracket `low` to `high` and a thousandth
  /// of it about `guess` the slope changes sign across, else `guess`.
  double turning_point(double guess, int axis, double low, double high) const {
    const double reach = (high - low) * 1e-3;
    for (const auto& [a0, b0] :
         {std::pair(low, high), std::pair(std::max(low, guess - reach), std::min(high, guess + reach))}) {
      double a = a0;
      double b = b0;
      double slope_a = slope(a, axis);
      if (slope_a * slope(b, axis) >= 0) continue;
      for (int k = 0; k < kMaxHalvings; ++k) {
        const double middle = (a + b) / 2;
        if (middle <= a || middle >= b) break;
        const double slope_middle = slope(middle, axis);
        if ((slope_middle > 0) == (slope_a > 0)) {
          a = middle;
          slope_a = slope_middle;
        } else {
          b = middle;
        }
      }
      return (a + b) / 2;
    }
    return guess;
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

Spline bezier_chain(std::span<const std::array<Vec2, 4>> segments) {
  if (segments.empty()) return {};
  Spline spline{.degree = 3, .control_points = {segments.front()[0]}, .knots = {0, 0, 0, 0}};
  for (const auto& segment : segments) {
    spline.control_points.insert(spline.control_points.end(), segment.begin() + 1, segment.end());
    spline.knots.insert(spline.knots.end(), 3, spline.knots.back() + 1);
  }
  spline.knots.push_back(spline.knots.back());
  return spline;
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
