// Triangles sewn into a kernel shape. Private to kovexformats.
#pragma once

#include <TopoDS_Shape.hxx>
#include <span>
#include <string_view>

#include "cad/exchange/kovexformats/ucgenleme.h"

namespace morvel::kovexformats {

/// One face for each triangle that has an area: a solid when they form one closed shell, else a surface.
/// Throws KovexHata, naming `ad`, when no face results, and InvalidValue for a position outside `dugumler`.
TopoDS_Shape ucgenlerden_sekil(std::span<const Vec3> dugumler, std::span<const Ucgen> ucgenler, std::string_view ad);

}  // namespace morvel::kovexformats
