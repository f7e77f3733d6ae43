// Fasteners as simplified solids, without threads, chamfers or fillets.
#pragma once

#include <gp_Ax2.hxx>

#include "cad/kernel/kovexcore/holes/standart_coz.h"

namespace morvel::kovexcore {

/// The solid of a fastener. Heads, nuts and washers rise from the origin of `yer` along its axis, and shanks run the
/// other way; a corner of each hexagon lies on its X direction. A countersunk screw has its origin where the cone meets
/// the shank, and a set screw or stud on its top end.
TopoDS_Shape standart_kati(const StandartParca& parca, const gp_Ax2& yer);

}  // namespace morvel::kovexcore
