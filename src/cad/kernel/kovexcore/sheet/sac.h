// The base sheet: a bent section extruded over its width.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// The feature "sac". It takes the keys of `sac_hesap` and the `yon` of an extrusion, and leaves a sheet record and a
/// flat pattern under its id.
TopoDS_Shape sac(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

}  // namespace morvel::kovexcore
