// The extrusion feature: a sketch's profiles swept along its normal.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"
#include "cad/kernel/kovexcore/sketch/duzlem.h"

namespace morvel::kovexcore {

/// The solid that a face sweeps, or the surface that a wire does: along `normal`, against it when `yon` is -1, and half
/// to each side when it is 0.
TopoDS_Shape prizma(const TopoDS_Shape& sekil, const gp_Dir& normal, double uzunluk, int yon = 1);

/// One such prism for each profile that the shapes enclose.
Sekiller prizmalar(std::span<const EskizSekli> sekiller, const Duzlem& duzlem, double uzunluk, int yon = 1);

/// The feature "ekstruzyon".
///   eskiz   the sketch's id
///   mesafe  the length in mm
///   yon     1 along the normal (the default), -1 against it, 0 half to each side
///   islem   "kes" cuts; anything else adds
///   boydan  makes a cut pass through the whole body, whatever `mesafe` and `yon` say
TopoDS_Shape ekstruzyon(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

}  // namespace morvel::kovexcore
