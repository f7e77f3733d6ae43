// A sketch as a path: the curve that is swept along, extruded into a surface or grown into a rib.
#pragma once

#include <TopoDS_Wire.hxx>
#include <optional>

#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

/// The sketch's lines, arcs, splines and rectangles as one unbranched wire that starts at a free end, or its single
/// circle. Other shapes are ignored, as is the one at position `haric`. Throws KovexHata when there is no such path.
TopoDS_Wire yol_teli(Deger eskiz, std::optional<std::size_t> haric = std::nullopt);

}  // namespace morvel::kovexcore
