// Compares the edges of rings that lie near each other, found through a grid of cells that each edge is sampled into.
//
// An edge is entered in the cells of points along it, at most half a cell apart, so that two edges that come within the
// clearance (at most a quarter cell) of each other have samples in the same or in neighbouring cells.
#include "base/rings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <tuple>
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
  double length;
  Box2 box;
};

/// As `distance`, without the care for overflow that makes it slow: ring coordinates are finite and of drawing size.
double length_of(Vec2 a, Vec2 b) { return std::sqrt((b - a).dot(b - a)); }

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

/// The point of the segment nearest to `point`, and the square of its distance.
std::pair<double, Vec2> nearest_squared(Vec2 point, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const double length = d.dot(d);
  const double t = length > 0 ? std::clamp((point - a).dot(d) / length, 0.0, 1.0) : 0.0;
  const Vec2 nearest = a + d * t;
  const Vec2 offset = point - nearest;
  return {offset.dot(offset), nearest};
}

/// The square of the distance between two segments, and a point of the first where it is reached.
std::pair<double, Vec2> segments_distance(const Edge& one, const Edge& other) {
  Vec2 at;
  if (segments_cross(one.a, one.b, other.a, other.b, at)) return {0, at};
  std::pair<double, Vec2> best{nearest_squared(one.a, other.a, other.b).first, one.a};
  const auto consider = [&](double squared, Vec2 point) {
    if (squared < best.first) best = {squared, point};
  };
  consider(nearest_squared(one.b, other.a, other.b).first, one.b);
  for (const Vec2 end : {other.a, other.b}) {
    const auto [squared, nearest] = nearest_squared(end, one.a, one.b);
    consider(squared, nearest);
  }
  return best;
}

using Cell = std::pair<std::int64_t, std::int64_t>;

/// The members of a group by the cells that they are entered in: a table of the cells in use, each with the members
/// entered there in ascending order, so that a lookup costs no allocation and a cell's members need no sorting.
class CellGrid {
 public:
  /// The cells of member k are `cells[starts[k]]` up to `cells[starts[k + 1]]`.
  void build(std::span<const Cell> cells, std::span<const std::size_t> starts) {
    // Each cell is counted into its slot, the slots take their stretches of the list in turn, and the members fill
    // them in ascending order.
    slots_.assign(std::bit_ceil(2 * cells.size() + 1), Slot{});
    slot_of_entry_.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const std::size_t slot = slot_of(cells[i]);
      slots_[slot].cell = cells[i];
      ++slots_[slot].end;
      slot_of_entry_[i] = slot;
    }
    std::uint32_t taken = 0;
    for (Slot& slot : slots_) {
      slot.begin = taken;
      taken += slot.end;
      slot.end = slot.begin;
    }
    members_.resize(cells.size());
    for (std::size_t member = 0; member + 1 < starts.size(); ++member) {
      for (std::size_t i = starts[member]; i < starts[member + 1]; ++i)
        members_[slots_[slot_of_entry_[i]].end++] = member;
    }
  }

  /// Ascending; empty for a cell that no member is entered in.
  std::span<const std::size_t> members(Cell cell) const {
    const Slot& slot = slots_[slot_of(cell)];
    return std::span(members_).subspan(slot.begin, slot.end - slot.begin);
  }

 private:
  struct Slot {
    Cell cell;
    std::uint32_t begin = 0;  // No group has more entries than kMostEntries and one edge's more.
    std::uint32_t end = 0;    ///< Equal to `begin` for a free slot: a cell in use has at least one member.
  };

  /// The slot of the cell, or the free one where it would go.
  std::size_t slot_of(Cell cell) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash{}(cell)&mask;; i = (i + 1) & mask) {
      if (slots_[i].end == slots_[i].begin || slots_[i].cell == cell) return i;
    }
  }

  std::vector<std::size_t> slot_of_entry_;
  std::vector<std::size_t> members_;
  std::vector<Slot> slots_;
};

class Checker {
 public:
  Checker(std::span<const Points2> rings, double clearance) : clearance_(clearance) {
    for (std::size_t ring = 0; ring < rings.size(); ++ring) add_ring(ring, distinct_vertices(rings[ring]));
  }

  RingFaults run() && {
    for (const Ring& ring : rings_) spikes(ring);
    for (const Ring& ring : rings_) {
      if (!ring.convex && ring.count > 0) compare_group(all_edges(ring), false);
    }
    for (const auto& [one, other] : overlapping_rings()) {
      std::vector<std::size_t> group = edges_meeting(rings_[one], rings_[other].box);
      if (group.empty()) continue;
      const std::vector<std::size_t> more = edges_meeting(rings_[other], rings_[one].box);
      if (more.empty()) continue;
      group.insert(group.end(), more.begin(), more.end());
      compare_group(group, true);
    }
    std::ranges::stable_sort(result_.faults, {},
                             [](const RingFault& fault) { return std::pair(fault.ring, fault.other); });
    return std::move(result_);
  }

 private:
  struct Ring {
    std::size_t first = 0;  ///< Its first edge.
    std::size_t count = 0;
    double length = 0;
    Box2 box;
    bool convex = false;  ///< Turns one way through one turn, so it cannot cross itself.
  };

  void add_ring(std::size_t ring, const Points2& vertices) {
    Ring& record = rings_.emplace_back(Ring{.first = edges_.size()});
    if (vertices.size() < 2 || !std::ranges::all_of(vertices, &Vec2::finite)) return;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const Vec2 a = vertices[i];
      const Vec2 b = vertices[(i + 1) % vertices.size()];
      Box2 box;
      box.add(a);
      box.add(b);
      edges_.push_back({a, b, ring, i, record.length, length_of(a, b), box});
      record.length += edges_.back().length;
      record.box.add(a);
    }
    record.count = vertices.size();
    record.convex = convex(vertices);
  }

  static bool convex(const Points2& vertices) {
    if (vertices.size() < 3) return false;
    if (const auto turns = whole_turns(vertices)) return *turns == 1;
    double turned = 0;
    int sign = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const Vec2 in = vertices[(i + 1) % vertices.size()] - vertices[i];
      const Vec2 out = vertices[(i + 2) % vertices.size()] - vertices[(i + 1) % vertices.size()];
      const double cross = in.cross(out);
      const int turn = cross > 0 ? 1 : cross < 0 ? -1 : 0;
      if (turn == 0 && in.dot(out) <= 0) return false;
      if (turn != 0 && sign != 0 && turn != sign) return false;
      if (turn != 0) sign = turn;
      turned += std::atan2(cross, in.dot(out));
    }
    return std::abs(std::abs(turned) - 2 * std::numbers::pi) < 1e-6;
  }

  /// How many times a ring that turns one way at every vertex goes round, counted as the times its edges' directions
  /// pass the x-axis; 0 for a ring that turns both ways. That is what `convex` gets by adding up the angles of its
  /// turns, wherever the sense of each turn is sure from the sign of its cross product and there are too few turns for
  /// the rounding of the sum to come near its tolerance; elsewhere nothing.
  static std::optional<std::size_t> whole_turns(const Points2& vertices) {
    constexpr double kSureTurn = 4 * std::numeric_limits<double>::epsilon();
    constexpr double kSmallestSureTurn = 1e-280;
    constexpr std::size_t kMostVertices = 10'000'000;
    if (vertices.size() > kMostVertices) return std::nullopt;
    // Half-open, so that every direction lies on one side: from the x-axis up to its reverse, and from there back.
    const auto upper = [](Vec2 direction) { return direction.y > 0 || (direction.y == 0 && direction.x > 0); };
    int sign = 0;
    std::size_t turns = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const Vec2 in = vertices[(i + 1) % vertices.size()] - vertices[i];
      const Vec2 out = vertices[(i + 2) % vertices.size()] - vertices[(i + 1) % vertices.size()];
      const double cross = in.cross(out);
      const double error = kSureTurn * (std::abs(in.x * out.y) + std::abs(in.y * out.x));
      if (!(std::abs(cross) > error) || !(std::abs(cross) >= kSmallestSureTurn)) return std::nullopt;
      const int turn = cross > 0 ? 1 : -1;
      if (sign != 0 && turn != sign) return 0;
      sign = turn;
      if (upper(in) != upper(out) && upper(out) == (turn > 0)) ++turns;
    }
    return turns;
  }

  std::vector<std::size_t> all_edges(const Ring& ring) const {
    std::vector<std::size_t> ids(ring.count);
    std::iota(ids.begin(), ids.end(), ring.first);
    return ids;
  }

  /// The edges of a ring that come within the clearance of a box.
  std::vector<std::size_t> edges_meeting(const Ring& ring, const Box2& box) const {
    const Box2 near = box.grown(clearance_);
    std::vector<std::size_t> ids;
    for (std::size_t id = ring.first; id < ring.first + ring.count; ++id) {
      if (edges_[id].box.intersects(near)) ids.push_back(id);
    }
    return ids;
  }

  /// The pairs of rings whose boxes come within the clearance of each other, found by a sweep along x.
  std::vector<std::pair<std::size_t, std::size_t>> overlapping_rings() const {
    std::vector<std::size_t> order;
    for (std::size_t ring = 0; ring < rings_.size(); ++ring) {
      if (rings_[ring].count > 0) order.push_back(ring);
    }
    std::ranges::stable_sort(order, {}, [&](std::size_t ring) { return rings_[ring].box.min.x; });
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < order.size(); ++i) {
      const Box2 near = rings_[order[i]].box.grown(clearance_);
      for (std::size_t j = i + 1; j < order.size() && rings_[order[j]].box.min.x <= near.max.x; ++j) {
        if (near.intersects(rings_[order[j]].box)) pairs.emplace_back(std::minmax(order[i], order[j]));
      }
    }
    std::ranges::sort(pairs);
    return pairs;
  }

  /// Compares the edges of a group that lie near each other; with `across`, only edges of different rings.
  void compare_group(const std::vector<std::size_t>& group, bool across) {
    if (!result_.complete) return;
    const double cell = cell_for(group);
    cells_.clear();
    starts_.assign(1, 0);
    for (std::size_t k = 0; k < group.size(); ++k) {
      append_cells(edges_[group[k]], cell, cells_);
      entries_ += cells_.size() - starts_.back();
      if (entries_ > kMostEntries) {
        result_.complete = false;
        return;
      }
      starts_.push_back(cells_.size());
    }
    grid_.build(cells_, starts_);
    seen_.assign(group.size(), group.size());
    for (std::size_t k = 0; k < group.size(); ++k) {
      for (std::size_t entry = starts_[k]; entry < starts_[k + 1]; ++entry) {
        const Cell at = cells_[entry];
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
          for (std::int64_t dy = -1; dy <= 1; ++dy) {
            const Cell near{at.first + dx, at.second + dy};
            // Every member of the cells around k's cell before was seen for k there.
            if (entry > starts_[k] && next_to(near, cells_[entry - 1])) continue;
            // Those up to k were compared with k in their own turn.
            const std::span<const std::size_t> found = grid_.members(near);
            for (auto other = std::ranges::upper_bound(found, k); other != found.end(); ++other) {
              if (seen_[*other] == k) continue;
              seen_[*other] = k;
              const Edge& one = edges_[group[k]];
              const Edge& two = edges_[group[*other]];
              if (across && one.ring == two.ring) continue;
              if (++comparisons_ > kMostComparisons) {
                result_.complete = false;
                return;
              }
              compare(one, two);
            }
          }
        }
      }
    }
  }

  /// Cells twice as wide as the median edge, so that the chords of a small curve spread over their own cells.
  double cell_for(const std::vector<std::size_t>& group) const {
    Box2 bounds;
    std::vector<double> lengths;
    lengths.reserve(group.size());
    for (const std::size_t id : group) {
      lengths.push_back(edges_[id].length);
      bounds.add(edges_[id].a);
      bounds.add(edges_[id].b);
    }
    const double extent = bounds.empty() ? 1 : std::max(bounds.width(), bounds.height());
    std::ranges::nth_element(lengths, lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2));
    const double median = lengths.empty() ? extent : lengths[lengths.size() / 2];
    // However short the edges, no more cells across than edges, so that long ones are not entered without end.
    const double count = std::max<double>(1, static_cast<double>(group.size()));
    return std::max({2 * median, extent / count, 4 * clearance_, extent * 1e-12, 1e-9});
  }

  /// Whether a cell is one of the nine around another, that one included.
  static bool next_to(Cell one, Cell other) {
    return std::abs(one.first - other.first) <= 1 && std::abs(one.second - other.second) <= 1;
  }

  static Cell cell_of(Vec2 point, double cell) {
    const auto axis = [&](double coordinate) {
      return static_cast<std::int64_t>(std::clamp(std::floor(coordinate / cell), -kOutermostCell, kOutermostCell));
    };
    return {axis(point.x), axis(point.y)};
  }

  /// Appends the cells of the samples of an edge, each once, in order along it.
  static void append_cells(const Edge& edge, double cell, std::vector<Cell>& cells) {
    const std::size_t first = cells.size();
    const double steps = std::min(std::ceil(edge.length / (cell / 2)), static_cast<double>(kMostEntries));
    for (double step = 0; step <= steps; ++step) {
      const Cell at = cell_of(steps == 0 ? edge.a : edge.a + (edge.b - edge.a) * (step / steps), cell);
      if (cells.size() == first || cells.back() != at) cells.push_back(at);
    }
  }

  bool near_boxes(const Edge& one, const Edge& other) const {
    const auto apart = [&](double a0, double a1, double b0, double b1) {
      return std::max(a0, a1) + clearance_ < std::min(b0, b1) || std::max(b0, b1) + clearance_ < std::min(a0, a1);
    };
    return !apart(one.a.x, one.b.x, other.a.x, other.b.x) && !apart(one.a.y, one.b.y, other.a.y, other.b.y);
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
    const double forward = late.from - (early.from + early.length);
    const double backward = total - (late.from + late.length) + early.from;
    return std::min(forward, backward);
  }

  void compare(const Edge& one, const Edge& other) {
    if (!near_boxes(one, other) || neighbours(one, other)) return;
    if (one.ring == other.ring && between(one, other) <= 2 * clearance_) return;
    const auto [squared, at] = segments_distance(one, other);
    if (squared >= clearance_ * clearance_) return;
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
    const double first_length = first.length;
    const double second_length = second.length;
    if (std::min(first_length, second_length) <= 2 * clearance_) return false;
    const bool first_shorter = first_length <= second_length;
    const Vec2 far = first_shorter ? first.a : second.b;
    const Edge& longer = first_shorter ? second : first;
    if (!nearer_than_clearance(far, longer)) return false;
    add(RingFault::Kind::spike, first.ring, first.ring, first.b);
    return true;
  }

  /// Whether `segment_distance` is below the clearance. Its careful distance is needed only when the plain one is too
  /// near the clearance to tell.
  bool nearer_than_clearance(Vec2 point, const Edge& edge) const {
    constexpr double kPlainError = 1e-9;
    constexpr double kSmallestClearance = 1e-100;
    const Vec2 offset = point - nearest_on_segment(point, edge.a, edge.b);
    if (clearance_ >= kSmallestClearance) {
      const double plain = std::sqrt(offset.dot(offset));
      if (plain > clearance_ * (1 + kPlainError)) return false;
      if (plain < clearance_ * (1 - kPlainError)) return true;
    }
    return !(std::hypot(offset.x, offset.y) >= clearance_);
  }

  void add(RingFault::Kind kind, std::size_t ring, std::size_t other, Vec2 at) {
    if (reported_.insert({ring, other}).second) result_.faults.push_back({kind, ring, other, at});
  }

  double clearance_;
  std::vector<Ring> rings_;
  std::vector<Edge> edges_;
  std::set<std::pair<std::size_t, std::size_t>> reported_;
  std::size_t entries_ = 0;
  std::size_t comparisons_ = 0;
  RingFaults result_;
  // Kept from one group to the next: the cells of each edge of the group in hand, and the grid they make.
  std::vector<Cell> cells_;
  std::vector<std::size_t> starts_;  ///< Where each edge's cells begin, and one past the last.
  CellGrid grid_;
  std::vector<std::size_t> seen_;
};

}  // namespace

RingFaults ring_faults(std::span<const Points2> rings, double clearance) { return Checker(rings, clearance).run(); }

}  // namespace morvel::geom
