// Shapes as bytes in the kernel's binary BRep format.
// The kernel's own file writers crash on a path they cannot open, so shapes are serialised in memory and saved by us.
#pragma once

#include <TopoDS_Shape.hxx>
#include <string>

namespace morvel::kovexbase {

/// The shape with whatever triangulation its faces carry.
std::string brep_baytlari(const TopoDS_Shape& sekil);

/// The shape those bytes hold, or a null shape if the kernel cannot read them.
TopoDS_Shape brep_oku(std::string baytlar);

}  // namespace morvel::kovexbase
