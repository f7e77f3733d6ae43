// A body as hidden-line removal should be given it, so that a perforated plate costs what its holes cost.
//
// The kernel tests each edge that a face could hide against every wire of that face. On a plate with a grid of holes
// that is every hole against every other, and a sheet of 4,000 holes took minutes. Cut into tiles of a few holes, the
// face answers each edge from one tile. The cuts are left out of every view.
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <vector>

namespace morvel::kovexdraft {

struct HlrGirdisi {
  TopoDS_Shape govde;
  /// The edges between tiles, to be drawn in no view. Hidden-line removal counts every edge of a face seen edge-on as
  /// part of its outline.
  std::vector<TopoDS_Edge> kesimler = {};
};

/// The body with each plane face of many holes cut into tiles along lines that cross no hole, or the body itself when
/// no face needs it or the kernel cannot cut one. Without its cuts it draws as the body does, less the extra edge ends
/// where a cut meets a face's outline.
HlrGirdisi hlr_girdisi(const TopoDS_Shape& govde);

/// For a view along Z: the body cut along planes X = c and Y = c that cross no curved face, into parts of a bounded
/// number of curved faces whose views cannot hide one another, each as `hlr_girdisi` gives it and with the cuts among
/// its `kesimler`. The body alone, as `hlr_girdisi` gives it, when no face has many holes or it cannot be cut.
std::vector<HlrGirdisi> hlr_parcalari(const TopoDS_Shape& govde);

}  // namespace morvel::kovexdraft
