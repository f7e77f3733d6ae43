// Taking results from the kernel's builders, which fail in three ways: by throwing, by saying so, and by reporting
// success with a shape that is empty or inside out.
#pragma once

#include <BRepBuilderAPI_MakeShape.hxx>
#include <TopoDS_Wire.hxx>

#include "cad/kernel/kovexcore/temel.h"

class BRepOffsetAPI_MakePipeShell;

namespace morvel::kovexcore {

/// Volumes below this count as none, and so do differences between volumes.
inline constexpr double EN_KUCUK_HACIM_MM3 = 1e-6;

/// Runs the builder. A null shape when it throws or is not done.
TopoDS_Shape yap(BRepBuilderAPI_MakeShape& kurucu);

/// The solid that `profil` sweeps from where it lies, in whatever mode `boru` was given. A null shape on failure.
TopoDS_Shape boru_katisi(BRepOffsetAPI_MakePipeShell& boru, const TopoDS_Wire& profil);

/// The solid with its faces turned outward. A null shape when it has no volume.
TopoDS_Shape disa_donuk(const TopoDS_Shape& kati);

/// Whether `sonra` is what a real cut leaves of the area or volume `once`: less than all, and more than nothing.
bool azaldi(double once, double sonra);

}  // namespace morvel::kovexcore
