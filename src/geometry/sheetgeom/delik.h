// Holes as the laser cuts them: the narrowest section through the plate.
#pragma once

#include <span>
#include <vector>

#include "base/point_grid.h"
#include "geometry/sheetgeom/yuzler.h"

namespace morvel::sheetgeom {

/// Finds, for a hole of a face, the wall that narrows it within the sheet: the bore behind a chamfer, a countersink
/// or a counterbore, on either skin.
class DarKesit {
 public:
  DarKesit(std::span<const Silindir> silindirler, double kalinlik);

  /// The hole's outline at its narrowest, as points in the face's plane: the loop itself, or the bore's circle where
  /// a round wall narrower than the loop runs through it along the face's normal.
  Points3 kesit(const Yuz& yuz, const Halka& delik) const;

 private:
  std::vector<const Silindir*> halkalar_;  ///< The cylinders that close round their axis, as the bore of a hole.
  PointGrid<Vec3> merkezler_;              ///< Theirs, in the same order.
  double kalinlik_;
};

}  // namespace morvel::sheetgeom
