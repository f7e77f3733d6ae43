// The plane on which a sketch, a hole or a fastener lies.
#pragma once

#include <gp_Ax2.hxx>

#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

/// An exactly orthonormal, right-handed frame that maps sketch coordinates into space.
class Duzlem {
 public:
  /// Throws KovexHata when `x` is not square to `n` or either has no length. Neither needs unit length.
  Duzlem(Vec3 o, Vec3 n, Vec3 x);

  /// From a plane record with "o", "n" and "x", such as `eskiz.dolu("duzlem")`. The model's XY plane supplies what
  /// the record lacks.
  explicit Duzlem(Deger kayit = {});

  const gp_Pnt& o() const { return o_; }
  const gp_Dir& n() const { return n_; }
  const gp_Dir& x() const { return x_; }
  const gp_Dir& y() const { return y_; }

  /// The point in space at sketch coordinates `uv`.
  gp_Pnt p(Vec2 uv) const;

  /// The plane's axes, moved to `uv`.
  gp_Ax2 ax2(Vec2 uv) const { return {p(uv), n_, x_}; }

 private:
  gp_Pnt o_;
  gp_Dir n_;
  gp_Dir x_;
  gp_Dir y_;
};

}  // namespace morvel::kovexcore
