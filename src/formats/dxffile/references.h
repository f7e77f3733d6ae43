// Internal: where a block reference puts its block, and the limit on how much that may multiply.
#pragma once

#include <cmath>
#include <optional>

#include "base/error.h"
#include "formats/dxffile/dxffile.h"

namespace morvel::dxffile {

/// A few nested or repeated references can describe billions of entities; this stops them.
class ExpansionBudget {
 public:
  /// Pays for one placement of the block, by its entities and their points.
  void spend(const Block& block) {
    spent_ += 1 + block.entities.size();
    for (const Entity& entity : block.entities) {
      if (const auto* polyline = entity.as<Polyline>()) spent_ += polyline->vertices.size();
      if (const auto* text = entity.as<Text>()) spent_ += text->content.size();
      if (const auto* other = entity.as<Other>()) spent_ += other->fields.size();
      if (const auto* insert = entity.as<Insert>()) spent_ += insert->attributes.size();
      if (const auto* spline = entity.as<Spline>()) {
        spent_ += spline->control_points.size() + spline->fit_points.size();
      }
    }
    if (spent_ > kLimit) throw InvalidValue("DXF blokları çok fazla öğe içeriyor");
  }

 private:
  static constexpr std::size_t kLimit = 2'000'000;
  std::size_t spent_ = 0;
};

/// The block that a shape shows, if it shows one.
inline std::optional<Insert> reference_of(const Shape& shape) {
  if (const auto* insert = std::get_if<Insert>(&shape)) return *insert;
  if (const auto* dimension = std::get_if<Dimension>(&shape)) {
    return Insert{.block = dimension->block};
  }
  return std::nullopt;
}

/// Whether a map keeps every figure finite: axes too long to square (a reference scaled 1e300) make a circle of none.
inline bool keeps_finite(const Transform& map) {
  return std::isfinite(map.x_axis.dot(map.x_axis)) && std::isfinite(map.y_axis.dot(map.y_axis)) &&
         std::isfinite(map.origin.x) && std::isfinite(map.origin.y);
}

/// Calls `visit` with the map from block to world coordinates for each cell of the reference's grid. Throws
/// `InvalidValue` for a map that would make figures infinite, which a file can ask for but no drawing means.
template <class Visit>
void for_each_placement(const Insert& insert, const Block& block, ExpansionBudget& budget, Visit visit) {
  const Transform first = Transform::translation(-block.base_point).then(insert.placement);
  for (int row = 0; row < insert.rows; ++row) {
    for (int column = 0; column < insert.columns; ++column) {
      budget.spend(block);
      const Transform cell = first.then(Transform::translation(insert.column_step * column + insert.row_step * row));
      if (!keeps_finite(cell))
        throw InvalidValue("DXF bozuk: {} bloğu sonlu olmayan bir ölçekle yerleştirilmiş", block.name);
      visit(cell);
    }
  }
}

}  // namespace morvel::dxffile
