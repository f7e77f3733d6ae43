// Generated curves of every kind that a part's drawing holds, held to a sampling of their own records: read, placed by
// a block at any angle or mirrored, moved and written again, a path keeps the box of its curve and its chords stay
// within the tolerance.
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

#include "base/geometry.h"
#include "base/text.h"
#include "formats/dxffile/dxffile.h"
#include "support/common/expect.h"

namespace morvel::dxffile {
namespace {

constexpr double kPi = std::numbers::pi;
// Samples whose best on each side is then sought between its neighbours.
constexpr int kSamples = 2000;
constexpr double kBoxTolerance = 1e-5;

/// A curve as its record describes it, with parameters running from 0 to 1.
using Curve = std::function<Vec2(double)>;

struct Case {
  std::string groups;  ///< The entity as the groups of a file, a blank for each line end.
  Curve curve;
  std::string what;
  int pieces = 1;                   ///< Smooth between the parameters i / pieces, and maybe with corners there.
  bool chords_when_uneven = false;  ///< A map that scales unevenly turns it into chords.
};

std::string number(double value) { return fmt::format("{:.17g}", value); }

/// The value at `t` of the B-spline basis function `i` of `degree`, by the Cox-de Boor recursion, with the last knot
/// span closed at its end.
double basis(const std::vector<double>& knots, std::size_t i, int degree, double t) {
  if (degree == 0) {
    const bool last = knots[i + 1] == knots.back() && t == knots.back() && knots[i] < knots[i + 1];
    return (knots[i] <= t && t < knots[i + 1]) || last ? 1 : 0;
  }
  const auto p = static_cast<std::size_t>(degree);
  double value = 0;
  if (knots[i + p] > knots[i]) value += (t - knots[i]) / (knots[i + p] - knots[i]) * basis(knots, i, degree - 1, t);
  if (knots[i + p + 1] > knots[i + 1]) {
    value += (knots[i + p + 1] - t) / (knots[i + p + 1] - knots[i + 1]) * basis(knots, i + 1, degree - 1, t);
  }
  return value;
}

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  Vec2 point(double reach) { return {uniform(-reach, reach), uniform(-reach, reach)}; }

  /// A whole or partial ellipse, its ends in any quadrant, upright or mirrored by its normal, nearly round or nearly
  /// flat.
  Case ellipse() {
    const Vec2 center = point(200);
    const Vec2 major = Vec2::polar(uniform(5, 150), uniform(0, 2 * kPi));
    const double ratios[] = {uniform(0.05, 1), 1 - uniform(0, 1e-6), uniform(1e-4, 0.01), 1};
    const double ratio = ratios[integer(0, 3)];
    const bool whole = integer(0, 3) == 0;
    const double start = whole ? 0 : uniform(-kPi, 3 * kPi);
    const double end = whole ? 2 * kPi : start + uniform(0.01, 2 * kPi - 0.01) - (integer(0, 1) ? 2 * kPi : 0);
    const double z = integer(0, 1) ? 1 : -1;
    const Vec2 minor = Vec2{-major.y, major.x} * (z * ratio);
    const double sweep = whole ? 2 * kPi : std::fmod(std::fmod(end - start, 2 * kPi) + 2 * kPi, 2 * kPi);
    return {
        fmt::format("0 ELLIPSE 10 {} 20 {} 11 {} 21 {} 40 {} 41 {} 42 {} 230 {}", number(center.x), number(center.y),
                    number(major.x), number(major.y), number(ratio), number(start), number(end), z),
        [=](double s) {
          const double t = start + sweep * s;
          return center + major * std::cos(t) + minor * std::sin(t);
        },
        fmt::format("ellipse ratio {} from {} to {} normal {}", ratio, start, end, z)};
  }

  /// A B-spline of degree 2 or 3, rational or not, its knots clamped or not.
  Case spline() {
    const int degree = integer(2, 3);
    const int count = integer(degree + 1, 9);
    std::vector<Vec2> points;
    Vec2 at = point(100);
    for (int i = 0; i < count; ++i) points.push_back(at = at + point(60));
    const bool clamped = integer(0, 1);
    std::vector<double> knots;
    double knot = 0;
    for (int i = 0; i < count + degree + 1; ++i) {
      const bool inner = i > degree && i < count + 1;
      if (!clamped || inner) knot += uniform(0.2, 2);
      knots.push_back(knot);
    }
    if (clamped) std::fill(knots.end() - degree - 1, knots.end(), knots[static_cast<std::size_t>(count)]);
    std::vector<double> weights;
    if (integer(0, 1)) {
      for (int i = 0; i < count; ++i) weights.push_back(uniform(0.3, 3));
    }
    std::string groups = fmt::format("0 SPLINE 71 {} 72 {} 73 {}", degree, knots.size(), count);
    for (const double k : knots) groups += " 40 " + number(k);
    for (int i = 0; i < count; ++i) {
      groups += fmt::format(" 10 {} 20 {}", number(points[i].x), number(points[i].y));
      if (!weights.empty()) groups += " 41 " + number(weights[i]);
    }
    const double from = knots[static_cast<std::size_t>(degree)];
    const double to = knots[static_cast<std::size_t>(count)];
    return {groups,
            [=](double s) {
              const double t = from + (to - from) * s;
              Vec2 sum{};
              double total = 0;
              for (std::size_t i = 0; i < points.size(); ++i) {
                const double share = basis(knots, i, degree, t) * (weights.empty() ? 1 : weights[i]);
                sum = sum + points[i] * share;
                total += share;
              }
              return sum * (1 / total);
            },
            fmt::format("spline of degree {}, {} points, {}clamped, {}", degree, count, clamped ? "" : "not ",
                        weights.empty() ? "not rational" : "rational")};
  }

  /// A polyline of bulges, in the plane's own coordinates or mirrored by its normal.
  Case bulges() {
    const int count = integer(2, 6);
    std::vector<Vec2> points;
    std::vector<double> bulges;
    for (int i = 0; i < count; ++i) {
      points.push_back(point(150));
      const double bulge = std::tan(uniform(-kPi, kPi) / 4);
      bulges.push_back(integer(0, 4) ? bulge : 0);
    }
    const bool closed = integer(0, 1);
    const double z = integer(0, 1) ? 1 : -1;
    std::string groups = fmt::format("0 LWPOLYLINE 90 {} 70 {} 230 {}", count, closed ? 1 : 0, z);
    for (int i = 0; i < count; ++i) {
      groups += fmt::format(" 10 {} 20 {} 42 {}", number(points[i].x), number(points[i].y), number(bulges[i]));
    }
    const int segments = closed ? count : count - 1;
    return {groups,
            [=](double s) {
              const int index = std::min(static_cast<int>(s * segments), segments - 1);
              const double along = s * segments - index;
              const Vec2 from = points[index];
              const Vec2 to = points[(index + 1) % count];
              const double angle = 4 * std::atan(bulges[index]);
              Vec2 local = from + (to - from) * along;
              if (angle != 0) {
                // The centre stands off the chord's middle by half the chord over the tangent of half the angle.
                const Vec2 chord = to - from;
                const Vec2 center = (from + to) * 0.5 + chord.perpendicular() * (0.5 / std::tan(angle / 2));
                local = center + (from - center).rotated(angle * along);
              }
              return Vec2{z * local.x, local.y};
            },
            fmt::format("polyline of {} bulges, normal {}", count, z), segments, true};
  }

 private:
  std::mt19937 random_;
};

std::string file_of(std::string_view entities, std::string_view blocks = "") {
  const auto words = text::words(
      fmt::format("0 SECTION 2 BLOCKS {} 0 ENDSEC 0 SECTION 2 ENTITIES {} 0 ENDSEC 0 EOF", blocks, entities));
  return text::join(words, "\r\n");
}

/// The box of the curve as placed: of samples that include its corners, each side's best then narrowed down by
/// golden sections between its neighbours.
Box2 sampled_box(const Case& curve, const Transform& place) {
  const int count = kSamples / curve.pieces * curve.pieces;
  const auto at = [&](double s) { return place(curve.curve(s)); };
  Points2 samples;
  for (int i = 0; i <= count; ++i) samples.push_back(at(static_cast<double>(i) / count));
  Box2 box = Box2::of(samples);
  for (const Vec2 side : {Vec2{-1, 0}, Vec2{0, -1}, Vec2{1, 0}, Vec2{0, 1}}) {
    const auto value = [&](Vec2 p) { return p.dot(side); };
    int best = 0;
    for (int i = 1; i <= count; ++i) {
      if (value(samples[i]) > value(samples[best])) best = i;
    }
    // A closed curve's best at one end may stand for a peak just before the other.
    std::vector<std::pair<int, int>> brackets{{std::max(best - 1, 0), std::min(best + 1, count)}};
    if (best == 0 || best == count) brackets.insert(brackets.end(), {{0, 1}, {count - 1, count}});
    for (const auto& [from, to] : brackets) {
      double low = static_cast<double>(from) / count;
      double high = static_cast<double>(to) / count;
      const double ratio = (std::sqrt(5.0) - 1) / 2;
      for (int k = 0; k < 60; ++k) {
        const double a = high - ratio * (high - low);
        const double b = low + ratio * (high - low);
        if (value(at(a)) > value(at(b))) {
          high = b;
        } else {
          low = a;
        }
      }
      box.add(at((low + high) / 2));
    }
  }
  return box;
}

/// How far the path strays from the curve at most, seen at some of the samples.
double widest_sag(const Case& curve, const Transform& place, const Points2& path) {
  constexpr int kLooks = 400;
  double widest = 0;
  for (int i = 0; i <= kLooks; ++i) {
    const Vec2 point = place(curve.curve(static_cast<double>(i) / kLooks));
    double nearest = kInfinity;
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
      nearest = std::min(nearest, geom::segment_distance(point, path[k], path[k + 1]));
    }
    widest = std::max(widest, nearest);
  }
  return widest;
}

void expect_same_box(const Box2& found, const Box2& sampled, const std::string& what) {
  EXPECT_NEAR(found.min.x, sampled.min.x, kBoxTolerance) << what;
  EXPECT_NEAR(found.min.y, sampled.min.y, kBoxTolerance) << what;
  EXPECT_NEAR(found.max.x, sampled.max.x, kBoxTolerance) << what;
  EXPECT_NEAR(found.max.y, sampled.max.y, kBoxTolerance) << what;
}

/// The placements of a block: as drawn, turned by a quarter, by any angle, and mirrored and turned.
struct Placement {
  double angle = 0;
  double x_scale = 1;
  Vec2 at = {};
  double y_scale = 1;

  Transform map() const {
    return Transform::scaling(x_scale, y_scale).then(Transform::rotation(angle)).then(Transform::translation(at));
  }
  std::string groups() const {
    return fmt::format("0 INSERT 2 Part 10 {} 20 {} 41 {} 42 {} 50 {}", number(at.x), number(at.y), x_scale, y_scale,
                       number(angle));
  }
};

TEST(Curves, EveryCurvePlacedAnyWayHasItsOwnBoxAndKeepsItsChords) {
  Generator generate(67);
  const std::function<Case()> kinds[] = {[&] { return generate.ellipse(); }, [&] { return generate.spline(); },
                                         [&] { return generate.bulges(); }};
  constexpr double kTolerance = 0.1;
  for (const auto& kind : kinds) {
    for (int round = 0; round < 60; ++round) {
      const Case curve = kind();
      const Placement placements[] = {{},
                                      {90, 1, generate.point(500)},
                                      {generate.uniform(0, 360), 1, generate.point(500)},
                                      {generate.uniform(0, 360), -1, generate.point(500)},
                                      {generate.uniform(0, 360), -1.3, generate.point(500), 0.6}};
      for (const Placement& placement : placements) {
        // An uneven scale makes a bulge's arc an elliptical one, which a polyline holds as chords.
        if (placement.y_scale != 1 && curve.chords_when_uneven) continue;
        const std::string what = fmt::format("{} placed at {}° x {} y {}", curve.what, placement.angle,
                                             placement.x_scale, placement.y_scale);
        SCOPED_TRACE(curve.groups);
        const Document document = parse(file_of(placement.groups(), "0 BLOCK 2 Part " + curve.groups + " 0 ENDBLK"));
        const std::vector<Entity> placed = placed_model_space(document);
        ASSERT_EQ(placed.size(), 1u) << what;
        const Box2 sampled = sampled_box(curve, placement.map());
        expect_same_box(bounding_box(document).value(), sampled, what);

        // As the cutting file has it: moved to its place on a sheet, written and read again.
        const Vec2 shift{1000, 2000};
        Document sheet;
        sheet.add_copy(document, placed[0], Transform::translation(shift));
        const Document written = parse(serialize(sheet));
        for (const auto& [entity, offset] :
             {std::pair{&placed[0], Vec2{}}, std::pair{&written.entities.at(0), shift}}) {
          const Points2 path = flatten(*entity, kTolerance);
          expect_same_box(Box2::of(path), sampled.moved(offset), what);
          EXPECT_LE(widest_sag(curve, placement.map().then(Transform::translation(offset)), path), kTolerance) << what;
        }
      }
    }
  }
}

}  // namespace
}  // namespace morvel::dxffile
