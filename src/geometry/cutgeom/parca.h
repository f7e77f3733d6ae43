// A sheet part's outline and holes, from its contour DXF.
// The area of a polygon and the point-in-polygon test are geom::area and geom::inside.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "base/vec.h"

namespace morvel::cutgeom {

/// In the drawing's own coordinates, in mm.
struct ParcaGeometri {
  Points2 dis;  ///< At least three vertices.
  std::vector<Points2> delikler;
  Box2 kutu{{0, 0}, {0, 0}};  ///< Of `dis`.
  bool zarf = false;          ///< No outline closed, so `dis` is the convex hull of the drawing.

  /// The extent along x; not always the shorter side.
  double en() const { return kutu.width(); }
  /// The extent along y.
  double boy() const { return kutu.height(); }
  /// The outline's area less that of the holes, in mm².
  double net_alan() const;
};

/// Shared by all who ask for the same file. Null when the drawing yields no usable outline.
std::shared_ptr<const ParcaGeometri> parca_geometri(const std::filesystem::path& dxf);

}  // namespace morvel::cutgeom
