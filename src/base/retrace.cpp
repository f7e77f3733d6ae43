// Finds repeated paths by cutting every polyline into short pieces and asking, piece by piece, which stretch of it
// lies within the tolerance of the pieces of the polylines kept before it.
//
// Within a distance r of a segment lies a convex region (a capsule), so the stretch of a straight piece that lies in it
// is one interval of the piece's parameter t in [0, 1]. A piece is covered when the intervals of its neighbours add up
// to the whole of [0, 1].
#include "base/retrace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

#include "base/geometry.h"
#include "base/order.h"

namespace morvel::geom {
namespace {

// Pieces are at most this long, so that a piece's neighbours are found by their middles in a grid of such cells.
constexpr double kPieceMm = 2;
// However long the lines, no drawing makes more pieces than this; longer pieces only make the search slower.
constexpr double kMostPieces = 1e6;
// Parameter intervals that miss each other by less than this still join.
constexpr double kJoinSlack = 1e-12;
// However the pieces crowd, no drawing makes the search compare more pairs than this: once they are spent, what remains
// counts as no repeat, which is how it stood before anything was compared.
constexpr std::size_t kMostComparisons = 50'000'000;
// Coordinates beyond this many cells share the outermost cell, so that no input overflows a cell number.
constexpr double kOutermostCell = 1e18;

struct Segment {
  Vec2 a;
  Vec2 b;

  Vec2 middle() const { return (a + b) / 2; }
};

struct Interval {
  double lo = kInfinity;
  double hi = -kInfinity;

  bool empty() const { return lo > hi; }
  void join(const Interval& other) {
    lo = std::min(lo, other.lo);
    hi = std::max(hi, other.hi);
  }
};

/// The t at which alpha + beta t lies in [low, high].
Interval between(double alpha, double beta, double low, double high) {
  if (beta == 0) return alpha >= low && alpha <= high ? Interval{-kInfinity, kInfinity} : Interval{};
  const double first = (low - alpha) / beta;
  const double second = (high - alpha) / beta;
  return {std::min(first, second), std::max(first, second)};
}

Interval both(const Interval& one, const Interval& other) {
  return {std::max(one.lo, other.lo), std::min(one.hi, other.hi)};
}

/// The t at which p + t d lies within r of `center`.
Interval in_disk(Vec2 p, Vec2 d, Vec2 center, double r) {
  const Vec2 offset = p - center;
  const double a = d.dot(d);
  const double c = offset.dot(offset) - r * r;
  if (a == 0) return c <= 0 ? Interval{-kInfinity, kInfinity} : Interval{};
  const double half_b = offset.dot(d);
  const double discriminant = half_b * half_b - a * c;
  if (discriminant < 0) return {};
  const double root = std::sqrt(discriminant);
  return {(-half_b - root) / a, (-half_b + root) / a};
}

/// The t at which p + t d lies within r of the segment: the union of the band beside it and the disks at its ends.
Interval near(Vec2 p, Vec2 d, const Segment& segment, double r) {
  Interval result = in_disk(p, d, segment.a, r);
  result.join(in_disk(p, d, segment.b, r));
  const double length = segment.a.distance(segment.b);
  if (length > 0) {
    const Vec2 along = (segment.b - segment.a) / length;
    const Vec2 across = along.perpendicular();
    const Vec2 offset = p - segment.a;
    const Interval band =
        both(between(offset.dot(along), d.dot(along), 0, length), between(offset.dot(across), d.dot(across), -r, r));
    if (!band.empty()) result.join(band);
  }
  return both(result, {0, 1});
}

bool finite(const Points2& polyline) {
  return std::ranges::all_of(polyline, [](Vec2 point) { return point.finite(); });
}

/// Appends the polyline cut into pieces of at most `longest`; a single point is one piece of no length.
void add_pieces(const Points2& polyline, double longest, std::vector<Segment>& pieces) {
  if (polyline.size() == 1) pieces.push_back({polyline.front(), polyline.front()});
  for (std::size_t i = 1; i < polyline.size(); ++i) {
    const Vec2 a = polyline[i - 1];
    const Vec2 b = polyline[i];
    const double squared = (b - a).dot(b - a);
    const double count = squared <= longest * longest ? 1 : std::ceil(std::sqrt(squared) / longest);
    for (double k = 0; k < count; ++k) pieces.push_back({a + (b - a) * (k / count), a + (b - a) * ((k + 1) / count)});
  }
}

/// Every piece of every polyline, found by the cell of its middle. The cells are as wide as the middles of two pieces
/// within the tolerance of each other can lie apart, so that such pieces are in the same or in neighbouring cells.
class Pieces {
 public:
  Pieces(std::span<const Points2> polylines, double longest, double tolerance)
      : cell_(longest + tolerance), tolerance_(tolerance), first_(polylines.size() + 1, 0) {
    for (std::size_t owner = 0; owner < polylines.size(); ++owner) {
      if (!polylines[owner].empty() && finite(polylines[owner])) add_pieces(polylines[owner], longest, pieces_);
      first_[owner + 1] = pieces_.size();
    }
    cells_.reserve(pieces_.size());
    for (std::size_t owner = 0; owner < polylines.size(); ++owner) {
      for (std::size_t piece = first_[owner]; piece < first_[owner + 1]; ++piece) {
        cells_.push_back({cell_of(pieces_[piece]), owner, piece});
      }
    }
    // The keys differ, so the order is the same on every run.
    std::ranges::sort(cells_, {}, [](const Entry& entry) { return std::tuple(entry.cell, entry.piece); });
  }

  /// Whether every piece of polyline `owner` lies within the tolerance of the pieces of the owners that `counts` takes.
  template <class Counts>
  bool covered(std::size_t owner, Counts counts) const {
    const std::span own = std::span(pieces_).subspan(first_[owner], first_[owner + 1] - first_[owner]);
    return !own.empty() && std::ranges::all_of(own, [&](const Segment& piece) { return covers(piece, counts); });
  }

 private:
  using Cell = std::pair<std::int64_t, std::int64_t>;
  struct Entry {
    Cell cell;
    std::size_t owner;
    std::size_t piece;
  };

  Cell cell_of(const Segment& piece) const {
    const auto axis = [&](double coordinate) {
      return static_cast<std::int64_t>(std::clamp(std::floor(coordinate / cell_), -kOutermostCell, kOutermostCell));
    };
    const Vec2 middle = piece.middle();
    return {axis(middle.x), axis(middle.y)};
  }

  template <class Counts>
  bool covers(const Segment& piece, Counts counts) const {
    const Vec2 d = piece.b - piece.a;
    const Cell home = cell_of(piece);
    std::vector<Interval> stretches;
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const Cell cell{home.first + dx, home.second + dy};
        for (const Entry& entry : std::ranges::equal_range(cells_, cell, {}, &Entry::cell)) {
          if (++comparisons_ > kMostComparisons) return false;
          if (!counts(entry.owner)) continue;
          const Interval stretch = near(piece.a, d, pieces_[entry.piece], tolerance_);
          if (!stretch.empty()) stretches.push_back(stretch);
        }
      }
    }
    return joined(std::move(stretches));
  }

  static bool joined(std::vector<Interval> stretches) {
    order::sort(stretches, [](const Interval& stretch) { return stretch.lo; });
    double reached = 0;
    for (const Interval& stretch : stretches) {
      if (stretch.lo > reached + kJoinSlack) return false;
      reached = std::max(reached, stretch.hi);
      if (reached >= 1 - kJoinSlack) return true;
    }
    return false;
  }

  double cell_;
  double tolerance_;
  std::vector<Segment> pieces_;     ///< Those of each polyline together, in order.
  std::vector<std::size_t> first_;  ///< Where each polyline's pieces begin, and one past the last.
  std::vector<Entry> cells_;        ///< By cell.
  mutable std::size_t comparisons_ = 0;
};

double total_length(std::span<const Points2> polylines) {
  double total = 0;
  for (const Points2& polyline : polylines) {
    if (finite(polyline)) total += length(polyline);
  }
  return total;
}

}  // namespace

std::vector<bool> retraced(std::span<const Points2> polylines, double tolerance) {
  const double longest = std::max({kPieceMm, total_length(polylines) / kMostPieces, 4 * tolerance});
  const Pieces all(polylines, longest, tolerance);
  std::vector<bool> result(polylines.size(), false);
  for (std::size_t i = 0; i < polylines.size(); ++i) {
    result[i] = all.covered(i, [&](std::size_t before) { return before < i && !result[before]; });
  }
  return result;
}

}  // namespace morvel::geom
