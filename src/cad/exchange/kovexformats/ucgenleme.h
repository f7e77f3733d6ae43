// Shapes as the triangles that the mesh formats carry.
#pragma once

#include <Poly_Triangulation.hxx>
#include <TopoDS_Shape.hxx>
#include <array>
#include <cstddef>
#include <gp_Trsf.hxx>
#include <string_view>
#include <vector>

#include "base/vec.h"

namespace morvel::kovexformats {

/// Positions in a list of nodes, from 0; counter-clockwise seen from outside.
using Ucgen = std::array<std::size_t, 3>;

struct UcgenAgi {
  Points3 dugumler;  ///< In world coordinates. Each face brings its own, so points on edges repeat.
  std::vector<Ucgen> ucgenler;

  /// Appends a triangulation of the kernel, moved by `yer` and, with `ters`, facing the other way.
  void ekle(const Poly_Triangulation& parca, const gp_Trsf& yer = {}, bool ters = false);
};

/// A copy of the shape, triangulated at a quality of KALITE. The shape itself may carry a finer triangulation, which
/// the mesher would keep, and is shared with the display.
TopoDS_Shape ag_olustur(const TopoDS_Shape& sekil, std::string_view kalite);

/// The triangles that the shape's faces carry.
UcgenAgi ucgenler(const TopoDS_Shape& sekil);

}  // namespace morvel::kovexformats
