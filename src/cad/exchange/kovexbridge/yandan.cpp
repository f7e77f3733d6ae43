// A plate's volume is ∮ z n_z dA with z along its normal; the walls of a hole drilled in from its square sides hold
// the hole's share of it, with the sign turned, since its mouths add nothing there, and a countersink's cone the steel
// between it and its skin. The kernel integrates a face's share against a plane: the volume between the face and the
// plane, signed by the face's sense.
#include "cad/exchange/kovexbridge/yandan.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Trsf.hxx>
#include <optional>
#include <vector>

#include "geometry/sheetgeom/levha_olculeri.h"

namespace morvel::kovexbridge {
namespace {

constexpr double TASMA = 0.01;            // mm: as the blank's outline and holes are held to each other
constexpr double INTEGRAL_HATASI = 1e-9;  // of each face's share, relative

/// A wall drilled in along the skins: its axis, the largest radius that it reaches, and whether its material lies
/// outside it, as a hole's does.
struct Duvar {
  gp_Ax1 eksen;
  double en_buyuk_r = 0;
  bool delik = false;
  bool koni = false;
};

std::optional<Duvar> duvar(const TopoDS_Face& yuz) {
  const BRepAdaptor_Surface yuzey(yuz, true);
  double u0, u1, v0, v1;
  BRepTools::UVBounds(yuz, u0, u1, v0, v1);
  Duvar sonuc;
  if (yuzey.GetType() == GeomAbs_Cylinder) {
    sonuc.eksen = yuzey.Cylinder().Axis();
    sonuc.en_buyuk_r = yuzey.Cylinder().Radius();
  } else if (yuzey.GetType() == GeomAbs_Cone) {
    const gp_Cone koni = yuzey.Cone();
    sonuc.eksen = koni.Axis();
    const auto r = [&](double v) { return std::abs(koni.RefRadius() + v * std::sin(koni.SemiAngle())); };
    sonuc.en_buyuk_r = std::max(r(v0), r(v1));
    sonuc.koni = true;
  } else {
    return std::nullopt;
  }
  // The face's outward normal at the middle of its domain points towards the axis where the material lies outside.
  gp_Pnt p;
  gp_Vec du, dv;
  yuzey.D1((u0 + u1) / 2, (v0 + v1) / 2, p, du, dv);
  gp_Vec normal = du.Crossed(dv);
  if (yuz.Orientation() == TopAbs_REVERSED) normal.Reverse();
  const gp_Vec eksenden(sonuc.eksen.Location(), p);
  const gp_Vec yon(sonuc.eksen.Direction());
  sonuc.delik = normal.Dot(eksenden - yon * eksenden.Dot(yon)) < 0;
  return sonuc;
}

/// ∫ z n_z dA over the faces, with z along the skin's normal from the plane `derinlik` below it. The kernel is asked
/// against a plane through the origin, the one plane whose distance no convention of its own can turn, with the faces
/// moved so that the plane lies there.
double z_akisi(const TopoDS_Shape& yuzler, const DuzlemYuzu& ref, double derinlik) {
  const gp_Pnt kok = ref.duzlem.Location().Translated(gp_Vec(ref.normal) * (-derinlik));
  gp_Trsf oteleme;
  oteleme.SetTranslation(gp_Vec(kok, gp::Origin()));
  GProp_GProps ozellik;
  BRepGProp::VolumePropertiesGK(yuzler.Moved(TopLoc_Location(oteleme)), ozellik, gp_Pln(gp::Origin(), ref.normal),
                                INTEGRAL_HATASI);
  return ozellik.Mass();
}

}  // namespace

double delik_celigi(const TopoDS_Shape& kati, const DuzlemYuzu& ref, double t,
                    const std::function<bool(const gp_Pnt&)>& deliklerde) {
  const double pay = std::max(TASMA, kati_toleransi(kati));
  BRep_Builder kurucu;
  TopoDS_Compound yandan;
  kurucu.MakeCompound(yandan);
  bool yandan_var = false;
  std::vector<TopoDS_Face> havsalar;
  for (TopExp_Explorer gezgin(kati, TopAbs_FACE); gezgin.More(); gezgin.Next()) {
    const TopoDS_Face yuz = TopoDS::Face(gezgin.Current());
    const std::optional<Duvar> d = duvar(yuz);
    if (!d || !d->delik) continue;
    const double yonu = std::abs(d->eksen.Direction().Dot(ref.normal));
    if (yonu <= sheetgeom::YANDAN_EKSEN_COS) {
      if (!sheetgeom::deriler_arasinda(ref.duzlem.Distance(d->eksen.Location()), d->en_buyuk_r, t, pay)) continue;
      kurucu.Add(yandan, yuz);
      yandan_var = true;
    } else if (yonu >= 1 - sheetgeom::YANDAN_EKSEN_COS && d->koni && deliklerde(d->eksen.Location())) {
      havsalar.push_back(yuz);
    }
  }
  // Measured from the middle of the plate, as the faces of a STEP text measure it.
  double celik = yandan_var ? -z_akisi(yandan, ref, t / 2) : 0;
  // A countersink takes the steel between its cone and the skin that it faces, whichever that is.
  for (const TopoDS_Face& yuz : havsalar) celik += std::max(-z_akisi(yuz, ref, 0), -z_akisi(yuz, ref, t));
  return celik;
}

}  // namespace morvel::kovexbridge
