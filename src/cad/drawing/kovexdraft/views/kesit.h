// Section views. A cutting plane is the points p with n·p = c for a unit normal n. The side to which n points is
// removed, and the observer stands there.
#pragma once

#include <vector>

#include "base/geos.h"
#include "cad/drawing/kovexdraft/views/gorunus.h"
#include "cad/kernel/kovexbase/is.h"

namespace morvel::kovexdraft {

struct KesikGovde {
  TopoDS_Shape kati;   ///< What stays behind the plane.
  TopoDS_Shape kesit;  ///< The edges in which the plane meets the body; perhaps none.
};

/// Runs the job "kesit". Throws KovexHata when nothing of the body stays.
KesikGovde kesit_izole(const TopoDS_Shape& govde, Vec3 n, double c);

/// The job "kesit". Its parameters are "n" and "c", or the depth "y" of a plane parallel to the front view.
kovexbase::IsKaydi kesit_isi();

/// The view of what stays, without hidden lines.
struct KesitSonucu : GorunusSonucu {
  std::vector<geos::Geometry> alanlar;  ///< The material that the plane cuts, as polygons of the view; never empty.
  Vec3 n;
  double c = 0;
  std::optional<double> y;  ///< From `kesit_gorunusu`: the plane's Y.
};

/// The section by any plane. `sag` is the unit vector in it that shows as "to the right". Throws KovexHata when the
/// plane cuts no material.
KesitSonucu kesit_dilim(const TopoDS_Shape& govde, Vec3 n, double c, Vec3 sag);

/// The section that can stand in for the front view, at the fraction `oran` (held to 0.02 … 0.98) of the body's depth.
KesitSonucu kesit_gorunusu(const TopoDS_Shape& govde, double oran = 0.5);

}  // namespace morvel::kovexdraft
