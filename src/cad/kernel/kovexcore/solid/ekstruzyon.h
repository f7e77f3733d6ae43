// The extrusion feature: a sketch's profiles swept along its normal.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// The feature "ekstruzyon".
///   eskiz   the sketch's id
///   mesafe  the length in mm
///   yon     1 along the normal (the default), -1 against it, 0 half to each side
///   islem   "kes" cuts; anything else adds
///   boydan  makes a cut pass through the whole body, whatever `mesafe` and `yon` say
TopoDS_Shape ekstruzyon(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

}  // namespace morvel::kovexcore
