// Cached measurements of single solids. Most solids of an assembly are placed copies of a few geometries, so a value is
// found once in the geometry's own frame and carried into each copy wherever that is exact.
#pragma once

#include <Bnd_Box.hxx>
#include <TopoDS_Shape.hxx>
#include <optional>

#include "base/vec.h"
#include "cad/kernel/kovexbase/konum_havuzu.h"

namespace morvel::kovexbase {

struct KutleCifti {
  double hacim = 0;  ///< mm³, never negative.
  Vec3 merkez;       ///< The centre of mass.
};

/// What tells one solid from another when solids are matched to body records.
struct KatiOzelligi {
  Vec3 merkez;
  double hacim = 0;
  Bnd_Box kutu;
};

/// The corners of a kernel box, or nothing for a void one.
std::optional<Box3> koseleri(const Bnd_Box& sinir);

KutleCifti kati_kutle(const TopoDS_Shape& kati, KonumHavuzu& havuz);

/// The tight box, or nothing for a shape without extent.
std::optional<Box3> kati_eniyi(const TopoDS_Shape& kati, KonumHavuzu& havuz);

/// The quick box of a solid as meshed with the deflection `sapma`.
Bnd_Box kati_kutu(const TopoDS_Shape& kati, double sapma);

KatiOzelligi kati_ozellik(const TopoDS_Shape& kati, double sapma, KonumHavuzu& havuz);

/// A box of the exact geometry that may be too large for a turned copy, but is never too small.
Bnd_Box kati_gkutu(const TopoDS_Shape& kati, KonumHavuzu& havuz);

}  // namespace morvel::kovexbase
