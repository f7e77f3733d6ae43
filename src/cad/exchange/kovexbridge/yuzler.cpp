// Plane faces of a solid grouped by direction.
#include "cad/exchange/kovexbridge/yuzler.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>

#include "cad/kernel/kovexbase/sekil.h"

namespace morvel::kovexbridge {
namespace {

/// About 0.8°: opposite faces of a plate fall into one group.
constexpr double PARALEL = 0.9999;

}  // namespace

std::vector<DuzlemYuzu> duzlem_yuzleri(const TopoDS_Shape& kati) {
  std::vector<DuzlemYuzu> yuzler;
  for (TopExp_Explorer gezgin(kati, TopAbs_FACE); gezgin.More(); gezgin.Next()) {
    const TopoDS_Face yuz = TopoDS::Face(gezgin.Current());
    const BRepAdaptor_Surface yuzey(yuz, true);
    if (yuzey.GetType() != GeomAbs_Plane) continue;
    const gp_Pln duzlem = yuzey.Plane();
    // The surface's normal is that of its frame's two axes, whatever the hand of the frame; a reversed face turns it.
    gp_Dir normal = duzlem.Position().XDirection().Crossed(duzlem.Position().YDirection());
    if (yuz.Orientation() == TopAbs_REVERSED) normal.Reverse();
    // `duzlem` keeps the surface's own axis, which may point into the solid; only `normal` follows
    // the face's orientation.
    yuzler.push_back({kovexbase::yuzey_alani(yuz), yuz, duzlem, normal});
  }
  return yuzler;
}

double kati_toleransi(const TopoDS_Shape& kati) {
  // Vertices suffice, since in a valid shape a vertex is at least as tolerant as the edges and
  // faces that meet there.
  return std::max(Precision::Confusion(), BRep_Tool::MaxTolerance(kati, TopAbs_VERTEX));
}

KatiOlculeri::KatiOlculeri(const TopoDS_Shape& kati) : kati_(kati), hacim_(kovexbase::hacim_ozellikleri(kati)) {}

// The integral is signed: a solid turned inside out gives a negative mass.
double KatiOlculeri::hacim() const { return std::abs(hacim_.Mass()); }

const std::vector<DuzlemYuzu>& KatiOlculeri::duzlemler() const {
  // Filled at the first request and kept, so the returned reference holds as long as this object
  // does. The fill is not locked, so threads must not share the first call.
  if (!duzlemler_) duzlemler_ = duzlem_yuzleri(kati_);
  return *duzlemler_;
}

std::vector<gp_Vec> yan_yuz_normalleri(const TopoDS_Shape& kati) { return yan_yuz_normalleri(duzlem_yuzleri(kati)); }

std::vector<gp_Vec> yan_yuz_normalleri(const std::vector<DuzlemYuzu>& yuzler) {
  struct Grup {
    gp_Vec yon;
    double alan = 0;
  };
  std::vector<Grup> gruplar;
  for (const DuzlemYuzu& yuz : yuzler) {
    const gp_Vec v(yuz.duzlem.Axis().Direction());
    // A face is held against the first direction of each group, not a mean. The absolute value
    // joins opposite faces: a 100 x 50 x 10 box gives three groups, of 10000, 2000 and 1000 mm².
    const auto grup = std::ranges::find_if(gruplar, [&](const Grup& g) { return std::abs(g.yon.Dot(v)) > PARALEL; });
    if (grup == gruplar.end()) {
      gruplar.push_back({v, yuz.alan});
    } else {
      grup->alan += yuz.alan;
    }
  }
  // Groups of equal area stay in the order of their first faces.
  std::ranges::stable_sort(gruplar, std::greater{}, &Grup::alan);
  std::vector<gp_Vec> yonler;
  for (const Grup& grup : gruplar) yonler.push_back(grup.yon);
  return yonler;
}

}  // namespace morvel::kovexbridge
