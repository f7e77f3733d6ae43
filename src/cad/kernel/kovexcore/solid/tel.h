// Sketch loops and pieces as kernel wires and edges.
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>
#include <vector>

#include "cad/kernel/kovexcore/sketch/cevrim.h"
#include "cad/kernel/kovexcore/sketch/duzlem.h"

namespace morvel::kovexcore {

/// The closed wire of a loop: counter-clockwise about the plane's normal, or clockwise for a hole.
TopoDS_Wire tel(const CevrimKaydi& cevrim, const Duzlem& duzlem, bool saat_tersi = true);

/// The edges of an open piece from its start to its end: one for a line or an arc, one per segment of a spline.
std::vector<TopoDS_Edge> parca_kenarlari(const EskizSekli& parca, const Duzlem& duzlem);

/// The pieces of a loop with each start moved onto the end before it and the last end onto the first start, whatever
/// the gap. Sketch ends meet within a tolerance far coarser than the kernel's.
EskizSekilleri uclari_oturt(EskizSekilleri parcalar);

}  // namespace morvel::kovexcore
