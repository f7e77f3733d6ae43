// Compares the edges of rings that lie near each other, found through a grid of cells that each edge is sampled into.
//
// An edge is entered in the cells of points along it, at most half a cell apart, so that two edges that come within the
// clearance (at most a quarter cell) of each other have samples in the same or in neighbouring cells.
#include "base/rings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>

#include "base/geometry.h"
#include "base/hash.h"

namespace morvel::geom {
namespace {

// However the edges crowd, no input makes the check compare more pairs than this; beyond it the answer is incomplete.
constexpr std::size_t kMostComparisons = 50'000'000;
// Nor enter an edge in more cells than this, all edges together.
constexpr std::size_t kMostEntries = 20'000'000;
// Coordinates beyond this many cells share the outermost cell, so that no input overflows a cell number.
constexpr double kOutermostCell = 1e15;

struct Edge {
  Vec2 a;
  Vec2 b;
  std::size_t ring;
  std::size_t index;  ///< Within its ring.
  double from;        ///< How far along its ring the edge begins.
};

struct Ring {
  std::size_t first;  ///< Its first edge.
  std::size_t count;
  double length;
};

/// The vertices without repeats in a row, nor a last one that repeats the first.
Points2 distinct_vertices(const Points2& ring) {
  Points2 result;
  for (const Vec2 point : ring) {
    if (result.empty() || point != result.back()) result.push_back(point);
  }
  while (result.size() > 1 && result.back() == result.front()) result.pop_back();
  return result;
}

bool segments_cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2& at) {
  const Vec2 r = b - a;
  const Vec2 s = d - c;
  const double denominator = r.cross(s);
  if (denominator == 0) return false;
  const double t = (c - a).cross(s) / denominator;
  const double u = (c - a).cross(r) / denominator;
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  at = a + r * t;
  return true;
}

/// The distance between two segments and a point of the first where it is reached.
std::pair<double, Vec2> segments_distance(const Edge& one, const Edge& other) {
  Vec2 at;
  if (segments_cross(one.a, one.b, other.a, other.b, at)) return {0, at};
  std::pair<double, Vec2> best{segment_distance(one.a, other.a, other.b), one.a};
  const auto consider = [&](double distance, Vec2 point) {
    if (distance < best.first) best = {distance, point};
  };
  consider(segment_distance(one.b, other.a, other.b), one.b);
  consider(segment_distance(other.a, one.a, one.b), nearest_on_segment(other.a, one.a, one.b));
  consider(segment_distance(other.b, one.a, one.b), nearest_on_segment(other.b, one.a, one.b));
  return best;
}

class Checker {
 public:
  Checker(std::span<const Points2> rings, double clearance) : clearance_(clearance) {
    for (std::size_t ring = 0; ring < rings.size(); ++ring) add_ring(ring, distinct_vertices(rings[ring]));
    for (const Ring& ring : rings_) spikes(ring);
    choose_cell();
    for (std::size_t edge = 0; edge < edges_.size() && result_.complete; ++edge) enter(edge);
  }

  RingFaults run() && {
    for (std::size_t edge = 0; edge < edges_.size() && result_.complete; ++edge) compare_near(edge);
    std::ranges::stable_sort(result_.faults, {}, [](const RingFault& fault) { return fault.ring; });
    return std::move(result_);
  }

 private:
  using Cell = std::pair<std::int64_t, std::int64_t>;

  void add_ring(std::size_t ring, const Points2& vertices) {
    Ring& record = rings_.emplace_back(Ring{edges_.size(), 0, 0});
    if (vertices.size() < 2 || !std::ranges::all_of(vertices, &Vec2::finite)) return;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const Vec2 a = vertices[i];
      const Vec2 b = vertices[(i + 1) % vertices.size()];
      edges_.push_back({a, b, ring, i, record.length});
      record.length += a.distance(b);
      bounds_.add(a);
    }
    record.count = vertices.size();
  }

  void choose_cell() {
    const double extent = bounds_.empty() ? 1 : std::max(bounds_.width(), bounds_.height());
    const double count = std::max<double>(1, static_cast<double>(edges_.size()));
    cell_ = std::max({extent / std::sqrt(count), 4 * clearance_, extent * 1e-12, 1e-9});
  }

  Cell cell_of(Vec2 point) const {
    const auto axis = [&](double coordinate) {
      return static_cast<std::int64_t>(std::clamp(std::floor(coordinate / cell_), -kOutermostCell, kOutermostCell));
    };
    return {axis(point.x), axis(point.y)};
  }

  /// The cells of the samples of an edge, each once, in order along it.
  std::vector<Cell> cells_of(const Edge& edge) const {
    const double length = edge.a.distance(edge.b);
    const double steps = std::min(std::ceil(length / (cell_ / 2)), static_cast<double>(kMostEntries));
    std::vector<Cell> cells;
    for (double step = 0; step <= steps; ++step) {
      const Cell cell = cell_of(steps == 0 ? edge.a : edge.a + (edge.b - edge.a) * (step / steps));
      if (cells.empty() || cells.back() != cell) cells.push_back(cell);
    }
    return cells;
  }

  void enter(std::size_t edge) {
    for (const Cell& cell : cells_of(edges_[edge])) {
      grid_[cell].push_back(edge);
      if (++entries_ > kMostEntries) result_.complete = false;
    }
  }

  void compare_near(std::size_t edge) {
    if (seen_.size() < edges_.size()) seen_.assign(edges_.size(), edges_.size());
    for (const Cell& cell : cells_of(edges_[edge])) {
      for (std::int64_t dx = -1; dx <= 1; ++dx) {
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
          const auto found = grid_.find({cell.first + dx, cell.second + dy});
          if (found == grid_.end()) continue;
          for (const std::size_t other : found->second) {
            if (other <= edge || seen_[other] == edge) continue;
            seen_[other] = edge;
            if (++comparisons_ > kMostComparisons) {
              result_.complete = false;
              return;
            }
            compare(edges_[edge], edges_[other]);
          }
        }
      }
    }
  }

  bool neighbours(const Edge& one, const Edge& other) const {
    if (one.ring != other.ring) return false;
    const std::size_t count = rings_[one.ring].count;
    return (one.index + 1) % count == other.index || (other.index + 1) % count == one.index;
  }

  /// How far the ring runs between two of its edges, the shorter way round.
  double between(const Edge& one, const Edge& other) const {
    const double total = rings_[one.ring].length;
    const Edge& early = one.from <= other.from ? one : other;
    const Edge& late = one.from <= other.from ? other : one;
    const double forward = late.from - (early.from + early.a.distance(early.b));
    const double backward = total - (late.from + late.a.distance(late.b)) + early.from;
    return std::min(forward, backward);
  }

  void compare(const Edge& one, const Edge& other) {
    if (neighbours(one, other)) return;
    if (one.ring == other.ring && between(one, other) <= 2 * clearance_) return;
    const auto [distance, at] = segments_distance(one, other);
    if (distance >= clearance_) return;
    add(one.ring == other.ring ? RingFault::Kind::crossing : RingFault::Kind::touching, one.ring, other.ring, at);
  }

  /// Neighbours meet at a shared vertex; they fault when the far end of the shorter lies on the longer. A spike is
  /// named at its tip, and before anything else that its edges meet.
  void spikes(const Ring& ring) {
    for (std::size_t i = 0; i < ring.count && ring.count >= 2; ++i) {
      if (spike(edges_[ring.first + i], edges_[ring.first + (i + 1) % ring.count])) return;
    }
  }

  bool spike(const Edge& first, const Edge& second) {
    const double first_length = first.a.distance(first.b);
    const double second_length = second.a.distance(second.b);
    if (std::min(first_length, second_length) <= 2 * clearance_) return false;
    const bool first_shorter = first_length <= second_length;
    const Vec2 far = first_shorter ? first.a : second.b;
    const Edge& longer = first_shorter ? second : first;
    if (segment_distance(far, longer.a, longer.b) >= clearance_) return false;
    add(RingFault::Kind::spike, first.ring, first.ring, first.b);
    return true;
  }

  void add(RingFault::Kind kind, std::size_t ring, std::size_t other, Vec2 at) {
    if (reported_.insert({ring, other}).second) result_.faults.push_back({kind, ring, other, at});
  }

  double clearance_;
  double cell_ = 1;
  Box2 bounds_;
  std::vector<Ring> rings_;
  std::vector<Edge> edges_;
  std::unordered_map<Cell, std::vector<std::size_t>, Hash> grid_;
  std::vector<std::size_t> seen_;
  std::set<std::pair<std::size_t, std::size_t>> reported_;
  std::size_t entries_ = 0;
  std::size_t comparisons_ = 0;
  RingFaults result_;
};

}  // namespace

RingFaults ring_faults(std::span<const Points2> rings, double clearance) { return Checker(rings, clearance).run(); }

}  // namespace morvel::geom
