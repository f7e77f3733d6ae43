// Hidden-line removal: the edges of a body projected for one direction of view, and sorted by what can be seen.
#pragma once

#include <span>
#include <vector>

#include "cad/drawing/kovexdraft/views/bakis.h"
#include "cad/kernel/kovexbase/is.h"

namespace morvel::kovexdraft {

/// Compounds of edges, perhaps empty, whose X and Y are the view's u and v. A `siluet` is a curved face's outline.
struct HlrKenarlari {
  TopoDS_Shape gorunen;
  TopoDS_Shape gorunen_siluet;
  TopoDS_Shape teget;
  TopoDS_Shape gizli;
  TopoDS_Shape gizli_siluet;
};

/// Runs the job "hlr".
HlrKenarlari hlr_izole(const TopoDS_Shape& govde, Gorunus ad);
HlrKenarlari hlr_izole(const TopoDS_Shape& govde, const Bakis& yon);

/// Runs the job "hlr" for several standard views at once, which it works out side by side. In the order given.
std::vector<HlrKenarlari> hlr_izole(const TopoDS_Shape& govde, std::span<const Gorunus> adlar);

/// The job "hlr". Its parameters are a view's name "ad", the directions "n" and "x", or the names "adlar" of several
/// views: then it gives a compound of one result for each, in their order.
kovexbase::IsKaydi hlr_isi();

/// The exact removal that the job runs, here and without the mesh's way. With `parcalara_bol`, as in the job, a body
/// with a face of many holes is first cut into parts and tiles.
HlrKenarlari kesin_hlr(const TopoDS_Shape& govde, const Bakis& yon, bool parcalara_bol);

/// Whether the body has so much free-form surface that its hidden lines are found on a mesh: the exact method would
/// take seconds for each view.
bool serbest_yuzeyli(const TopoDS_Shape& govde);

}  // namespace morvel::kovexdraft
