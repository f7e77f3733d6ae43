// Vector operations for geometry read from strangers' files, where a direction may well be zero.
#pragma once

#include <cmath>

#include "base/vec.h"

namespace morvel::sheetgeom {

/// The unit vector of `a`; a vector too short to have a direction comes back unchanged.
inline Vec3 birim(Vec3 a) {
  constexpr double EN_KISA = 1e-12;
  const double boy = a.length();
  return boy > EN_KISA ? a / boy : a;
}

/// A unit vector perpendicular to `z`.
inline Vec3 dik(Vec3 z) { return birim(z.cross(std::abs(z.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0})); }

/// `a` without its component along the unit vector `yon`.
inline Vec3 dik_bilesen(Vec3 a, Vec3 yon) { return a - yon * a.dot(yon); }

/// Whether two directions lie within about 2.6° of each other, in either sense.
inline bool paralel(Vec3 a, Vec3 b) { return std::abs(std::abs(birim(a).dot(birim(b))) - 1) < 0.001; }

/// The angle between two directions, in [0, π].
inline double aradaki_aci(Vec3 a, Vec3 b) { return std::atan2(a.cross(b).length(), a.dot(b)); }

/// `p` turned about an axis by `aci` radians, by the right-hand rule (Rodrigues' formula).
inline Vec3 rot(Vec3 p, Vec3 eksen_nokta, Vec3 eksen_yon, double aci) {
  const Vec3 v = p - eksen_nokta;
  const Vec3 k = birim(eksen_yon);
  const double c = std::cos(aci);
  return eksen_nokta + (v * c + k.cross(v) * std::sin(aci) + k * (k.dot(v) * (1 - c)));
}

}  // namespace morvel::sheetgeom
