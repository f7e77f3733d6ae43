// The revolve feature: a sketch's profiles turned about an axis in its plane.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// The feature "dondurme".
///   eskiz  the sketch's id
///   eksen  "x" or "y" (the default) for the sketch's own axes, or the position of one of its lines, from 0
///   aci    degrees by the right-hand rule, up to 360; none or 0 is a full turn
///   islem  "kes" cuts; anything else adds
TopoDS_Shape dondurme(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

}  // namespace morvel::kovexcore
