// Holes as the laser cuts them: the narrowest section through the plate.
#pragma once

#include <span>
#include <vector>

#include "base/point_grid.h"
#include "geometry/sheetgeom/yuzler.h"

namespace morvel::sheetgeom {

/// Finds, for a hole of a face, where it is narrowest within the sheet: the bore behind a chamfer, a countersink or a
/// counterbore, on either skin, or the circle where two cones meet without a bore between them.
class DarKesit {
 public:
  DarKesit(const Yuzler& yuzler, double kalinlik);

  /// A hole's outline at its narrowest.
  struct Kesit {
    Points3 noktalar;  ///< In the face's plane.
    double r = 0;      ///< Of the bore or the waist on whose circle the points lie; 0 where they are the loop's own.
  };

  /// The loop itself, or the circle of a bore or a waist narrower than the loop, about the face's normal within the
  /// sheet.
  Kesit kesit(const Yuz& yuz, const Halka& delik) const;

 private:
  /// A round section of a hole: a bore's wall, or a circle where cones meet.
  struct Bogaz {
    Vec3 merkez;
    Vec3 eksen;
    double r = 0;
    const Points3* noktalar = nullptr;
  };

  bool daraltir(const Bogaz& bogaz, const Yuz& yuz, const Points2& duz) const;

  std::vector<Bogaz> bogazlar_;
  std::vector<Points3> belleri_;  ///< The points of the waists among them.
  PointGrid<Vec3> merkezler_;     ///< Theirs, in the same order.
  double kalinlik_;
};

}  // namespace morvel::sheetgeom
