// The flat plates and prisms that are added to a frame.
#pragma once

#include <span>
#include <string>

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// The solid that a plane polygon sweeps along `kalinlik`. Throws KovexHata when the points span no plane.
TopoDS_Shape cokgen_kati(std::span<const Vec3> noktalar, Vec3 kalinlik);

/// Records a plate as a named body and as the tool of the feature `oz`. The caller sets it beside the body.
void levha_govdesi(Baglam& o, Deger oz, const std::string& ad, const TopoDS_Shape& kati, double kalinlik);

}  // namespace morvel::kovexcore
