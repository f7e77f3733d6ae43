// The distance to a polygon's boundary through a grid of its edges.
//
// An edge is filed in every cell that its box meets. A point's own cell is searched first, then the rings of cells
// around it. Once the rings of radius r are searched, an edge not yet met lies wholly outside the square of cells
// that they span, so at least r − 1 cells away from the point (the one spares what rounding may do to the point's
// cell): the search ends when the nearest edge found is no further than that. The distance of each edge is the one
// boundary_distance takes, and the nearest of them is the same whatever the order, so the answer is too.
#include <algorithm>
#include <cmath>

#include "base/geometry.h"

namespace morvel::geom {
namespace {

// Fewer edges are measured one by one faster than any grid is searched.
constexpr std::size_t kFewestFiled = 64;
// Cells for each edge on average, and the most entries for each edge that the grid may hold before it is not used.
constexpr double kCellsPerEdge = 1;
constexpr std::size_t kMostEntriesPerEdge = 16;
// A point this many cells beyond the grid is measured against every edge.
constexpr double kFarthestCell = 1e9;

}  // namespace

BoundaryIndex::BoundaryIndex(std::span<const Vec2> polygon) : polygon_(polygon.begin(), polygon.end()) {
  if (polygon_.size() < kFewestFiled || !std::ranges::all_of(polygon_, &Vec2::finite)) return;
  const Box2 box = Box2::of(polygon_);
  const double side = std::max(box.width(), box.height());
  cell_ = side / std::ceil(std::sqrt(static_cast<double>(polygon_.size()) * kCellsPerEdge));
  if (!(cell_ > 0) || !std::isfinite(side / cell_)) return;
  origin_ = box.min;
  columns_ = static_cast<std::int64_t>(std::floor(box.width() / cell_)) + 1;
  rows_ = static_cast<std::int64_t>(std::floor(box.height() / cell_)) + 1;

  const auto each_cell = [&](std::size_t edge, const auto& visit) {
    const Vec2 a = polygon_[edge];
    const Vec2 b = polygon_[edge + 1 == polygon_.size() ? 0 : edge + 1];
    for (std::int64_t y = row(std::min(a.y, b.y)); y <= row(std::max(a.y, b.y)); ++y) {
      for (std::int64_t x = column(std::min(a.x, b.x)); x <= column(std::max(a.x, b.x)); ++x) visit(y * columns_ + x);
    }
  };
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
  std::size_t entries = 0;
  for (std::size_t edge = 0; edge < polygon_.size(); ++edge) {
    each_cell(edge, [&](std::int64_t cell) {
      ++counts[static_cast<std::size_t>(cell)];
      ++entries;
    });
    if (entries > kMostEntriesPerEdge * polygon_.size()) return;
  }
  first_.assign(counts.size(), 0);
  for (std::size_t cell = 1; cell < counts.size(); ++cell) first_[cell] = first_[cell - 1] + counts[cell - 1];
  edges_.resize(entries);
  std::vector<std::uint32_t> next(first_.begin(), first_.end() - 1);
  for (std::size_t edge = 0; edge < polygon_.size(); ++edge) {
    each_cell(edge, [&](std::int64_t cell) {
      edges_[next[static_cast<std::size_t>(cell)]++] = static_cast<std::uint32_t>(edge);
    });
  }
  filed_ = true;
}

std::int64_t BoundaryIndex::column(double x) const {
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((x - origin_.x) / cell_)), 0,
                                  std::max<std::int64_t>(columns_ - 1, 0));
}

std::int64_t BoundaryIndex::row(double y) const {
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((y - origin_.y) / cell_)), 0,
                                  std::max<std::int64_t>(rows_ - 1, 0));
}

double BoundaryIndex::distance(Vec2 point) const {
  if (!filed_ || !point.finite()) return boundary_distance(point, polygon_);
  const double fx = std::floor((point.x - origin_.x) / cell_);
  const double fy = std::floor((point.y - origin_.y) / cell_);
  if (std::abs(fx) > kFarthestCell || std::abs(fy) > kFarthestCell) return boundary_distance(point, polygon_);
  const auto cx = static_cast<std::int64_t>(fx);
  const auto cy = static_cast<std::int64_t>(fy);

  double nearest = kInfinity;
  const auto search = [&](std::int64_t x, std::int64_t y) {
    const auto cell = static_cast<std::size_t>(y * columns_ + x);
    for (std::uint32_t k = first_[cell]; k < first_[cell + 1]; ++k) {
      const std::size_t edge = edges_[k];
      nearest = std::min(nearest,
                         segment_distance(point, polygon_[edge], polygon_[edge + 1 == polygon_.size() ? 0 : edge + 1]));
    }
  };
  // No cell of the grid lies nearer than this ring, nor any beyond the last.
  const std::int64_t nearest_ring = std::max({std::int64_t{0}, -cx, cx - (columns_ - 1), -cy, cy - (rows_ - 1)});
  const std::int64_t last_ring = std::max({cx, columns_ - 1 - cx, cy, rows_ - 1 - cy});
  for (std::int64_t r = nearest_ring; r <= last_ring; ++r) {
    const std::int64_t x0 = std::max<std::int64_t>(cx - r, 0), x1 = std::min(cx + r, columns_ - 1);
    const std::int64_t y0 = std::max<std::int64_t>(cy - r, 0), y1 = std::min(cy + r, rows_ - 1);
    if (cy - r >= 0) {
      for (std::int64_t x = x0; x <= x1; ++x) search(x, cy - r);
    }
    if (r > 0 && cy + r < rows_) {
      for (std::int64_t x = x0; x <= x1; ++x) search(x, cy + r);
    }
    for (std::int64_t y = std::max(y0, cy - r + 1); y <= std::min(y1, cy + r - 1); ++y) {
      if (cx - r >= 0) search(cx - r, y);
      if (r > 0 && cx + r < columns_) search(cx + r, y);
    }
    if (nearest <= static_cast<double>(r - 1) * cell_) break;
  }
  return nearest;
}

}  // namespace morvel::geom
