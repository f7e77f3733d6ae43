// Where a pattern puts its copies. The pattern feature moves solids by these transformations, and flat patterns move
// the outlines of holes and cuts by the same ones.
#pragma once

#include <vector>

#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

/// A direction of any length as a unit one. Throws KovexHata unless it is three numbers that are not all zero.
gp_Dir yon(Deger vektor);

/// One transformation for each copy of the pattern record `oz`; the source's own place is not among them. Throws
/// KovexHata for a record that cannot be built. Counts include the source. By "tip":
/// - dogrusal (the default): `adet` at `aralik` along `yon`, times `adet2` at `aralik2` along `yon2` (the inner loop);
/// - dairesel: `adet` over `aci` degrees about `eksen` {p, d}, where none or 0 is a full turn;
/// - ayna: one mirror image in `duzlem` {o, n}.
std::vector<gp_Trsf> donusumler(Deger oz);

}  // namespace morvel::kovexcore
