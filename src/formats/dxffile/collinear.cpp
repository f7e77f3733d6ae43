// Joins the pieces of a straight edge that a drawing gives as many lines, end to end or overlapping.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <span>
#include <unordered_map>

#include "base/disjoint_sets.h"
#include "base/point_grid.h"
#include "formats/dxffile/geometry.h"

namespace morvel::dxffile {
namespace {

/// Pieces of one edge point the same way to far better than this, even where a file rounds their ends.
constexpr double kDirectionCell = 1e-5;
/// Directions this near a half turn are taken as their opposite, so that lines along the x axis share one range.
constexpr double kWrap = 0.1;

double distance_to_line(Vec2 point, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  return std::abs(d.cross(point - a)) / d.length();
}

struct Piece {
  std::size_t entity;
  Vec2 start, end;
  double lo = 0, hi = 0;  ///< Along the direction of its group.
};

/// The cell of a line's direction and of its distance from the origin, for each layer.
struct Cell {
  std::size_t layer;
  long long direction;
  long long offset;
  auto operator<=>(const Cell&) const = default;
};

Cell cell_of(std::size_t layer, Vec2 start, Vec2 end, double straightness) {
  const Vec2 d = (end - start).normalized();
  double angle = std::atan2(d.y, d.x);
  if (angle < 0) angle += std::numbers::pi;
  if (angle > std::numbers::pi - kWrap) angle -= std::numbers::pi;
  const Vec2 along{std::cos(angle), std::sin(angle)};
  return {layer, std::llround(angle / kDirectionCell), std::llround(along.cross(start) / straightness)};
}

/// The ends of every path of the drawing, with the entity of each.
struct Ends {
  PointGrid<Vec2> points;
  std::vector<std::size_t> owners;

  /// Whether an end of an entity outside the group lies within `tolerance` of the point: there another path meets
  /// the edge, and joining its pieces would hide the branch.
  bool other_near(Vec2 point, double tolerance, const std::vector<bool>& in_group) const {
    return std::ranges::any_of(points.within(point, tolerance), [&](std::size_t end) {
      return !in_group[owners[end]] && points[end].distance(point) < tolerance;
    });
  }
};

Ends ends_of(std::span<const Entity> entities, double tolerance) {
  Ends all{PointGrid<Vec2>(tolerance), {}};
  for (std::size_t i = 0; i < entities.size(); ++i) {
    const auto both = ends(entities[i]);
    if (!both || (*both)[0] == (*both)[1]) continue;
    for (const Vec2 end : *both) {
      all.points.add(end);
      all.owners.push_back(i);
    }
  }
  return all;
}

/// What the runs of collinear lines make of a drawing's entities.
struct Runs {
  std::vector<bool> dropped;                        ///< By entity: a piece of a run that another piece of it now draws.
  std::vector<std::pair<std::size_t, Line>> lines;  ///< The first piece of each run, and the line that it becomes.
};

/// The pieces of one group, in runs along it that overlap or meet within `tolerance` and stay within `straightness`
/// of one line, and where no other path meets them: each run becomes one line.
void merge_runs(std::vector<Piece>& pieces, std::span<const Entity> entities, Runs& runs, const Ends& all_ends,
                std::vector<bool>& in_group, double tolerance, double straightness) {
  const auto longest = std::ranges::max_element(pieces, {}, [](const Piece& p) { return p.start.distance(p.end); });
  const Vec2 direction = (longest->end - longest->start).normalized();
  for (Piece& piece : pieces) {
    std::tie(piece.lo, piece.hi) = std::minmax(direction.dot(piece.start), direction.dot(piece.end));
  }
  std::ranges::sort(pieces, {}, &Piece::lo);
  const auto end_run = [&](std::size_t first, std::size_t last, Vec2 low, Vec2 high) {
    if (last - first < 2) return;
    for (std::size_t k = first; k < last; ++k) {
      if (distance_to_line(pieces[k].start, low, high) > straightness ||
          distance_to_line(pieces[k].end, low, high) > straightness) {
        return;  // Pieces that each go on straight may still bend a little at a time, as chords of a flat arc do.
      }
    }
    const std::size_t lead =
        std::ranges::min_element(pieces.begin() + static_cast<std::ptrdiff_t>(first),
                                 pieces.begin() + static_cast<std::ptrdiff_t>(last), {}, &Piece::entity)
            ->entity;
    for (std::size_t k = first; k < last; ++k) runs.dropped[pieces[k].entity] = pieces[k].entity != lead;
    Line line = std::get<Line>(entities[lead].shape);
    const bool forward = (line.end - line.start).dot(high - low) >= 0;
    line.start = forward ? low : high;
    line.end = forward ? high : low;
    runs.lines.emplace_back(lead, line);
  };
  const auto low_end = [&](const Piece& p) { return direction.dot(p.start) <= direction.dot(p.end) ? p.start : p.end; };
  const auto high_end = [&](const Piece& p) {
    return direction.dot(p.start) <= direction.dot(p.end) ? p.end : p.start;
  };
  for (const Piece& piece : pieces) in_group[piece.entity] = true;
  std::size_t first = 0;
  Vec2 low = low_end(pieces[0]), high = high_end(pieces[0]);
  double reach = pieces[0].hi;
  for (std::size_t k = 1; k < pieces.size(); ++k) {
    const Piece& piece = pieces[k];
    // Where the piece goes on from the run's end, no other path may end there: a branch, not a corner that pieces
    // shorter than the ends' tolerance lead up to.
    const bool end_to_end = piece.lo >= reach - tolerance;
    const bool joins = piece.lo <= reach + tolerance && distance_to_line(piece.start, low, high) <= straightness &&
                       distance_to_line(piece.end, low, high) <= straightness &&
                       !(end_to_end && all_ends.other_near(high, straightness, in_group));
    if (!joins) {
      end_run(first, k, low, high);
      first = k;
      low = low_end(piece);
      high = high_end(piece);
      reach = piece.hi;
      continue;
    }
    if (piece.hi > reach) {
      reach = piece.hi;
      high = high_end(piece);
    }
  }
  end_run(first, pieces.size(), low, high);
  for (const Piece& piece : pieces) in_group[piece.entity] = false;
}

/// The lines by the group of their direction and place, each as a piece. Lines are gathered by the cell of their
/// direction and place; neighbouring cells make one group, so that a line on the border of a cell meets its kin on the
/// other side.
std::unordered_map<std::size_t, std::vector<Piece>> grouped_lines(std::span<const Entity> entities,
                                                                  double straightness) {
  std::map<std::string, std::size_t, std::less<>> layers;
  std::map<Cell, std::vector<std::size_t>> cells;
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    const Line* line = entities[i].as<Line>();
    if (!line || line->start == line->end) continue;
    const std::size_t layer = layers.try_emplace(entities[i].layer, layers.size()).first->second;
    cells[cell_of(layer, line->start, line->end, straightness)].push_back(pieces.size());
    pieces.push_back({i, line->start, line->end});
  }
  std::vector<Cell> keys;
  for (const auto& [key, members] : cells) keys.push_back(key);
  DisjointSets groups(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) {
    for (const long long dd : {-1, 0, 1}) {
      for (const long long dc : {-1, 0, 1}) {
        const Cell near{keys[k].layer, keys[k].direction + dd, keys[k].offset + dc};
        const auto found = std::ranges::lower_bound(keys, near);
        if (found != keys.end() && *found == near) groups.join(k, static_cast<std::size_t>(found - keys.begin()));
      }
    }
  }
  std::unordered_map<std::size_t, std::vector<Piece>> grouped;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    auto& group = grouped[groups.root(k)];
    for (const std::size_t piece : cells.at(keys[k])) group.push_back(pieces[piece]);
  }
  return grouped;
}

Runs runs_of(std::span<const Entity> entities, double tolerance, double straightness) {
  std::unordered_map<std::size_t, std::vector<Piece>> grouped = grouped_lines(entities, straightness);
  const Ends all_ends = ends_of(entities, tolerance);
  Runs runs{.dropped = std::vector<bool>(entities.size())};
  std::vector<bool> in_group(entities.size());
  for (auto& [root, group] : grouped) {
    if (group.size() > 1) merge_runs(group, entities, runs, all_ends, in_group, tolerance, straightness);
  }
  return runs;
}

}  // namespace

std::vector<Entity> merged_collinear(std::vector<Entity> entities, double tolerance, double straightness) {
  const Runs runs = runs_of(entities, tolerance, straightness);
  for (const auto& [lead, line] : runs.lines) std::get<Line>(entities[lead].shape) = line;
  // In place: a drawing of a million pieces is not held twice.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (runs.dropped[i]) continue;
    if (kept != i) entities[kept] = std::move(entities[i]);
    ++kept;
  }
  entities.erase(entities.begin() + static_cast<std::ptrdiff_t>(kept), entities.end());
  entities.shrink_to_fit();
  return entities;
}

std::vector<Entity> merged_collinear_of(std::span<const Entity> entities, double tolerance, double straightness) {
  const Runs runs = runs_of(entities, tolerance, straightness);
  std::vector<Entity> merged;
  merged.reserve(static_cast<std::size_t>(std::ranges::count(runs.dropped, false)));
  std::vector<std::size_t> place(entities.size());
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (runs.dropped[i]) continue;
    place[i] = merged.size();
    merged.push_back(entities[i]);
  }
  for (const auto& [lead, line] : runs.lines) std::get<Line>(merged[place[lead]].shape) = line;
  return merged;
}

}  // namespace morvel::dxffile
