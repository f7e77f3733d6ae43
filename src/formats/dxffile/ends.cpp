// Ends that a reader takes for one point, written as one point.
#include <optional>

#include "base/point_grid.h"
#include "formats/dxffile/geometry.h"

namespace morvel::dxffile {
namespace {

/// The end of an entity that moves without the entity changing its kind of path: a line's, or an open polyline's
/// first or last vertex. Null for the ends of curves, which their curve puts where they are.
Vec2* movable_end(Entity& entity, bool last) {
  if (auto* line = std::get_if<Line>(&entity.shape)) return last ? &line->end : &line->start;
  auto* polyline = std::get_if<Polyline>(&entity.shape);
  if (!polyline || polyline->closed || polyline->kind != Polyline::Kind::planar || polyline->vertices.size() < 2) {
    return nullptr;
  }
  return last ? &polyline->vertices.back().point : &polyline->vertices.front().point;
}

struct End {
  Entity* entity;
  bool last;
  Vec2 at;
};

}  // namespace

void join_ends(std::span<Entity* const> entities, double tolerance) {
  std::vector<End> all;
  PointGrid<Vec2> grid(tolerance);
  for (Entity* entity : entities) {
    const auto points = ends(*entity);
    if (!points || (*points)[0] == (*points)[1]) continue;  // No path, or a closed one.
    for (const bool last : {false, true}) {
      all.push_back({entity, last, (*points)[last ? 1 : 0]});
      grid.add(all.back().at);
    }
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    Vec2* end = movable_end(*all[i].entity, all[i].last);
    if (!end) continue;
    // To the first end of a curve near it, or else to the first end before it in the order of the entities.
    std::optional<Vec2> target;
    for (const std::size_t j : grid.within(all[i].at, tolerance)) {
      if (all[j].entity == all[i].entity || all[i].at.distance(all[j].at) >= tolerance) continue;
      if (!movable_end(*all[j].entity, all[j].last)) {
        target = all[j].at;
        break;
      }
      if (!target && j < i) target = all[j].at;
    }
    if (target) *end = *target;
  }
}

}  // namespace morvel::dxffile
