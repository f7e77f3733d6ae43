// Plane faces of a solid, as the recognisers of bars and plates weigh them.
#pragma once

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>
#include <vector>

namespace morvel::kovexbridge {

struct DuzlemYuzu {
  double alan = 0;  ///< mm², never negative.
  TopoDS_Face yuz;
  gp_Pln duzlem;
  gp_Dir normal;  ///< Out of the solid, as the face is oriented in it.
};

/// The plane faces of a solid, in the order in which the explorer meets them.
std::vector<DuzlemYuzu> duzlem_yuzleri(const TopoDS_Shape& kati);

/// The file's tolerance, as the kernel carries it on the solid's vertices; never less than the kernel's own.
double kati_toleransi(const TopoDS_Shape& kati);

/// One direction for each group of parallel or opposite plane faces, the largest total area first.
std::vector<gp_Vec> yan_yuz_normalleri(const TopoDS_Shape& kati);

}  // namespace morvel::kovexbridge
