// The drawing sheet of a body: front, top and left side view in first-angle projection, a fourth view, dimensions,
// hole callouts, the user's annotations, balloons and the title block.
#pragma once

#include <TopoDS_Shape.hxx>

#include "cad/drawing/kovexdraft/compose/ayar.h"

namespace morvel::kovexdraft {

/// Above this many faces hidden lines are left out.
inline constexpr std::size_t AZAMI_YUZ = 4000;
/// Above this many faces, or triangles in a mesh that the caller has made, all edges are drawn from the mesh.
inline constexpr std::size_t YUZ_ESIGI = 20000;
inline constexpr std::size_t UCGEN_ESIGI = 300000;

/// Reads the model's "ad", "no", "rev", "yogunluk" and the annotations under "resim". Throws KovexHata for a null
/// body; what cannot be drawn of any other becomes a warning in the record.
PaftaSozlugu sayfa(const TopoDS_Shape& govde, const Json& model = json::empty_object(), const ResimAyari& ayar = {},
                   const ResimEki& ek = {});

/// The density in kg/mm³ with which a sheet weighs the model: from its "yogunluk", else that of steel.
double model_yogunlugu(const Json& model);

}  // namespace morvel::kovexdraft
