// The solid that is cut out of the body for one hole.
#pragma once

#include "cad/kernel/kovexcore/sketch/duzlem.h"

namespace morvel::kovexcore {

/// A cylinder from just above the plane to `derinlik` below it, joined with the counterbore or countersink that the
/// resolved record `oz` asks for. With `iki_yon`, which is for plain holes only, it reaches as far above the plane as
/// below. Throws KovexHata for a head that makes no sense.
/// The included angle of the countersink that the resolved record asks for, in degrees. Throws KovexHata outside the
/// angles that a countersink can have.
double havsa_acisi(Deger oz);

TopoDS_Shape delik_araci(const Duzlem& dz, Vec2 konum, double cap, double derinlik, Deger oz, bool iki_yon = false);

}  // namespace morvel::kovexcore
