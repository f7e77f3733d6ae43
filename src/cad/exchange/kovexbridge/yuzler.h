// Plane faces of a solid, as the recognisers of bars and plates weigh them.
#pragma once

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Vec.hxx>
#include <vector>

namespace morvel::kovexbridge {

/// The area of a face in mm², never negative.
double yuz_alani(const TopoDS_Face& yuz);

/// One direction for each group of parallel or opposite plane faces, the largest total area first.
std::vector<gp_Vec> yan_yuz_normalleri(const TopoDS_Shape& kati);

}  // namespace morvel::kovexbridge
