// The closed profiles of a sketch as planar faces, ready to be extruded, revolved or swept.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "cad/kernel/kovexcore/sketch/duzlem.h"
#include "cad/kernel/kovexcore/sketch/eskiz_sekli.h"

namespace morvel::kovexcore {

struct ProfilYuzleri {
  std::vector<TopoDS_Face> yuzler;
  Duzlem duzlem;
};

/// One face for each loop of material, with its holes; an island in a hole is a face of its own. Faces are not fused,
/// unless loops cross: then holes that overlap cut their union, and a loop across the edge of material is cut from it
/// when at least half of it lies within, else added to it. Open pieces beside a closed loop are ignored. `haric` is the
/// position of a shape to leave out, such as a revolve's axis. Throws KovexHata when there is no closed loop.
std::vector<TopoDS_Face> profil_yuzleri(std::span<const EskizSekli> sekiller, const Duzlem& duzlem,
                                        std::optional<std::size_t> haric = std::nullopt);

/// The same for a sketch record, together with its plane.
ProfilYuzleri profil_yuzleri(Deger eskiz, std::optional<std::size_t> haric = std::nullopt);

}  // namespace morvel::kovexcore
