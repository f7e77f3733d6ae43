// Finding a hole of the body again by its circular edges. However far away it is, the best match is taken.
#pragma once

#include <gp_Ax1.hxx>
#include <optional>

#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

/// The axis of the circle whose centre is nearest to "hc". `iliski` may limit the radius by "r".
std::optional<gp_Ax1> delik_bul(Deger iliski, const TopoDS_Shape& govde);

/// The axis of the circle that best matches an axis element {p, d, r}: parallel to it, nearest across it and then
/// nearest along it. It points the same way as the element.
std::optional<gp_Ax1> eksen_bul(Deger eksen, const TopoDS_Shape& govde);

}  // namespace morvel::kovexcore
