// Moving and scaling the whole body, and with it every record that holds geometry, by one transformation.
#include <BRepBuilderAPI_Transform.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Ax1.hxx>

#include "base/number.h"
#include "cad/kernel/kovexcore/features/features.h"
#include "cad/kernel/kovexcore/model/desen_kaydi.h"
#include "cad/kernel/kovexcore/model/donusum.h"
#include "cad/kernel/kovexcore/solid/on_eleme.h"

namespace morvel::kovexcore {
namespace {

/// Angles in degrees and shifts in mm up to this are no movement.
constexpr double EN_KUCUK_HAREKET = 1e-12;
constexpr double OLCEK_TOLERANSI = 1e-9;

/// A rigid move of many solids changes only their placements; anything else copies the geometry. Either way a record
/// that holds one of the body's solids then holds that solid's image, and the build's other records follow.
TopoDS_Shape govde_donustur(const TopoDS_Shape& govde, gp_Trsf donusum, Baglam& o) {
  const bool yerlestir = std::abs(donusum.ScaleFactor() - 1) < OLCEK_TOLERANSI && !donusum.IsNegative() &&
                         kati_sayisi(govde) >= ON_ELEME_KATI_SINIRI;
  // The kernel refuses a placement whose scale is off by far less than our tolerance.
  if (yerlestir) donusum.SetScaleFactor(1);

  if (yerlestir) {
    // One placement object for all, or the records would no longer be the same shapes as the body's solids.
    const TopLoc_Location konum(donusum);
    kayitlari_donustur(o, Donusum(donusum), [&](const TopoDS_Shape& sekil) { return sekil.Moved(konum); });
    return govde.Moved(konum);
  }
  BRepBuilderAPI_Transform kopya(govde, donusum, /*theCopyGeom=*/true);
  kayitlari_donustur(o, Donusum(donusum), kopya_goruntusu(kopya, donusum));
  return kopya.Shape();
}

gp_Pnt merkez(Deger oz) { return pnt(oz.dolu("merkez").vec3({0, 0, 0})); }

}  // namespace

TopoDS_Shape tasi(const TopoDS_Shape& govde, Deger oz, const Eskizler&, Baglam& o) {
  if (govde.IsNull()) throw KovexHata("Taşınacak bir gövde yok");
  gp_Trsf donusum;
  const double aci = oz.dolu("aci").sayi(0);
  if (std::abs(aci) > EN_KUCUK_HAREKET && oz.bayrak("eksen")) {
    donusum.SetRotation(gp_Ax1{merkez(oz), yon(oz["eksen"])}, num::radians(aci));
  }
  const Vec3 kayma = oz.dolu("d").vec3({0, 0, 0});
  if (std::max({std::abs(kayma.x), std::abs(kayma.y), std::abs(kayma.z)}) > EN_KUCUK_HAREKET) {
    donusum.PreMultiply(oteleme(vec(kayma)));
  }
  return govde_donustur(govde, donusum, o);
}

TopoDS_Shape olcek(const TopoDS_Shape& govde, Deger oz, const Eskizler&, Baglam& o) {
  if (govde.IsNull()) throw KovexHata("Ölçeklenecek bir gövde yok");
  const double carpan = oz.dolu("k").sayi(0);
  if (carpan <= TOL) throw KovexHata("Ölçek sıfırdan büyük olmalı");
  olceklenebilir_mi(o, carpan);
  gp_Trsf donusum;
  donusum.SetScale(merkez(oz), carpan);
  return govde_donustur(govde, donusum, o);
}

}  // namespace morvel::kovexcore
