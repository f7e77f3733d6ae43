// Instancing: a thousand equal bolts are one shape to mesh and a thousand placements.
#pragma once

#include <span>
#include <vector>

#include "cad/kernel/kovexbase/konum_havuzu.h"
#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

/// What a body's compounds hold at any depth: solids, and shells, faces, wires, edges and vertices outside any solid.
/// Walking them in turn meets the faces in the order of a walk over the body.
Sekiller birimler(const TopoDS_Shape& govde);

/// One unit of a body as a placed block.
struct Ornek {
  std::size_t blok = 0;   ///< Its shape's position in `Kumeleme::temsil`.
  std::size_t konum = 0;  ///< The placement's id in the pool.
  bool ters = false;      ///< Whether it is oriented against that shape.
};

struct Kumeleme {
  Sekiller temsil;              ///< One shape for each block.
  std::vector<Ornek> ornekler;  ///< One for each unit, in order. A bare vertex shows nothing and has none.
};

/// Rigidly placed solids of one geometry share a shape without placement. Any other unit is its own, where it lies.
Kumeleme ag_kumele(std::span<const TopoDS_Shape> birimler, KonumHavuzu& havuz);

/// The share of the progress that meshing takes.
inline constexpr double AG_URETIM_ORANI = 0.4;

/// Triangulates the shapes for display and reports the progress. The caller holds `ag_kilidi`.
void ag_uret(std::span<const TopoDS_Shape> temsil, double sapma);

}  // namespace morvel::kovexcore
