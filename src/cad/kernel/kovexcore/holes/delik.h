// The hole feature: holes drilled against a plane's normal, with records for fasteners and drawings.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// The feature "delik".
///   eskiz        a sketch, each of whose circles makes a hole; or else
///   duzlem, konum, cap   the plane, position and diameter of a single hole
///   derinlik     the depth in mm; none or null drills through, and 0 is an error
///   tip          "duz" (the default), "kademe", "havsa", "disli" or "gecis"
///   std          a metric size, which supplies the diameters and depths left open
///   dis          the thread of a tapped hole: "boyut", "hatve", "derinlik"
///   ustCap, ustDerinlik, havsaAci   the head's diameter, a counterbore's depth, a countersink's angle in degrees
TopoDS_Shape delik(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

}  // namespace morvel::kovexcore
