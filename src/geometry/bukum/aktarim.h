// Internal: lays flat patterns onto a part's outline.
#pragma once

#include <span>

#include "geometry/cutgeom/parca.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "model/bukumkayit/bukumkayit.h"

namespace morvel::bukum {

/// `step_bukum_aktar` once both files are read. The flat patterns are those with bend lines.
BukumBilgisi acinimdan_aktar(const cutgeom::ParcaGeometri& parca, std::span<const sheetgeom::SacGeometri> acinimlar,
                             BukumBilgisi bukum, double tol_mm);

}  // namespace morvel::bukum
