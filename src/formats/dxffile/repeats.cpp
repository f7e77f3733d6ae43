// Leaves out entities that only draw again what earlier entities drew.
#include "base/retrace.h"
#include "formats/dxffile/geometry.h"

namespace morvel::dxffile {
namespace {

// Chords that close to their curves keep two drawings of one curve within the tolerance of each other.
constexpr double kChordsPerTolerance = 5;
// Beyond this many points a drawing's further entities are taken as they are, so that no file sets the memory used.
constexpr std::size_t kMostPoints = 4'000'000;

}  // namespace

std::vector<const Entity*> drawn_once(std::span<const Entity* const> entities, double tolerance) {
  std::vector<Points2> paths;
  paths.reserve(entities.size());
  std::size_t points = 0;
  for (const Entity* entity : entities) {
    paths.push_back(points < kMostPoints ? flatten(*entity, tolerance / kChordsPerTolerance) : Points2{});
    points += paths.back().size();
  }
  const std::vector<bool> repeats = geom::retraced(paths, tolerance);
  std::vector<const Entity*> result;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (!repeats[i]) result.push_back(entities[i]);
  }
  return result;
}

}  // namespace morvel::dxffile
