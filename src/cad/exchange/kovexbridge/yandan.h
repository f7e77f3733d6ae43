// The steel that holes drilled in from a plate's sides take, as the kernel reads the solid.
#pragma once

#include <TopoDS_Shape.hxx>
#include <functional>

#include "cad/exchange/kovexbridge/yuzler.h"

namespace morvel::kovexbridge {

/// The steel in mm³ of a plate whose skin is `ref` and whose thickness is `t` that holes take beyond their cut,
/// besides the floors of counterbores: those drilled in from its sides, whose walls are cylinders or cones with their
/// axes along the skins and which stay between them, and the cones of countersinks whose axes pass through a hole of
/// its blank (`deliklerde`, of a point of the skin's plane). The same rule as the faces of a STEP text
/// (sheetgeom::delik_celigi).
double delik_celigi(const TopoDS_Shape& kati, const DuzlemYuzu& ref, double t,
                    const std::function<bool(const gp_Pnt&)>& deliklerde);

}  // namespace morvel::kovexbridge
