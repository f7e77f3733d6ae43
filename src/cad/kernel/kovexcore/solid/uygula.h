// The last step of every feature that makes tool solids.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"
#include "cad/kernel/kovexcore/sketch/duzlem.h"

namespace morvel::kovexcore {

/// Records the tools under the id of the feature `oz`, so that a pattern can repeat them, and joins them with the body.
/// A cut must remove something only if it has a single tool and `denetle` is set.
TopoDS_Shape uygula(const TopoDS_Shape& govde, const Sekiller& araclar, Islem islem, Deger oz, Baglam& o,
                    bool denetle = true);

/// How far a tool must reach from the plane, either way, to pass through the whole body.
/// Throws KovexHata when there is no body.
double boydan_uzunlugu(const TopoDS_Shape& govde, const Duzlem& duzlem);

}  // namespace morvel::kovexcore
