// The fastener feature: one standard part, set beside the body as a solid of its own.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// The feature "standart". It takes the members that `standart_coz` reads, and
///   delik, delikSira  an earlier hole feature and which of its holes, from 0; or else
///   duzlem, konum     a plane and a position on it
///   ofset             a lift along the normal in mm; without one, a screw sinks into a hole made for its head
TopoDS_Shape standart(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

}  // namespace morvel::kovexcore
