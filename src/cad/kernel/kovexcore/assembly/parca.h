// The component feature. An assembly is an ordinary model whose features bring in other models of the part library.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// The feature "parca". Its solids are set beside the body, never fused with it.
///   no         the part number
///   m          the placement, twelve numbers row by row; unmoved when absent
///   iliskiler  the mates, joints and couplings that correct it. A model's first solid has nothing to relate to
///   sabit      fixes it at `m`, whatever its relations say
TopoDS_Shape parca(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

}  // namespace morvel::kovexcore
