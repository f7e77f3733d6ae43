// STEP in and out, and the feature that brings an imported file into a model.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"

namespace morvel::kovexcore {

/// The feature "step": fuses the file "kaynak" of the import folder into the body, and lists its solids as bodies.
TopoDS_Shape step(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

}  // namespace morvel::kovexcore
