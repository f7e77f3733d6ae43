// Leaves out entities that only draw again what other entities drew.
#include <algorithm>
#include <numeric>

#include "base/geometry.h"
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
  // The longest paths are kept first, so that a side drawn before the outline that holds it is the repeat, whatever
  // the order of the file; of equals, the first in the file stays.
  std::vector<std::size_t> order(entities.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<double> lengths(entities.size());
  for (std::size_t i = 0; i < entities.size(); ++i) lengths[i] = geom::length(paths[i]);
  std::ranges::stable_sort(order, std::greater<>{}, [&](std::size_t i) { return lengths[i]; });
  std::vector<Points2> longest_first;
  longest_first.reserve(entities.size());
  for (const std::size_t i : order) longest_first.push_back(std::move(paths[i]));
  const std::vector<bool> repeats = geom::retraced(longest_first, tolerance);
  std::vector<bool> repeated(entities.size());
  for (std::size_t k = 0; k < order.size(); ++k) repeated[order[k]] = repeats[k];
  std::vector<const Entity*> result;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (!repeated[i]) result.push_back(entities[i]);
  }
  return result;
}

}  // namespace morvel::dxffile
