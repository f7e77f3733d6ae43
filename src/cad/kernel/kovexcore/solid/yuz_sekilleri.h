// The outline of one flat face as sketch shapes, for a cutting DXF.
#pragma once

#include <vector>

#include "cad/kernel/kovexcore/sketch/eskiz_sekli.h"

namespace morvel::kovexcore {

/// Meshes the body as the display does, and gives the faces that then carry a triangulation: the front end names a
/// face by its position in this list. The caller holds `ag_kilidi`.
std::vector<TopoDS_Face> ekran_icin_agla(const TopoDS_Shape& govde, double sapma);

/// The edges of the face at position `indeks` of the display mesh, at full scale in the face's own plane and seen from
/// outside the body. They are neither chained nor sorted, and holes are not told from the outer boundary.
EskizSekilleri yuz_sekilleri(const TopoDS_Shape& govde, int indeks);

}  // namespace morvel::kovexcore
