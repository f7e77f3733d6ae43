// Prisms from polygons, and the records of a plate.
#include "cad/kernel/kovexcore/frame/levha.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>

namespace morvel::kovexcore {

// The points are given once around, without repeating the first, as `Close` adds the last edge.
// `kalinlik` is both direction and length, so it must lead out of the polygon's plane.
TopoDS_Shape cokgen_kati(std::span<const Vec3> noktalar, Vec3 kalinlik) {
  BRepBuilderAPI_MakePolygon cokgen;
  for (const Vec3& nokta : noktalar) cokgen.Add(pnt(nokta));
  cokgen.Close();
  const BRepBuilderAPI_MakeFace taban(cokgen.Wire(), /*OnlyPlane=*/true);
  if (!taban.IsDone()) throw KovexHata("Sac çokgeni oluşturulamadı");
  const Sekiller sonuc = katilar(BRepPrimAPI_MakePrism(taban.Face(), vec(kalinlik)).Shape());
  if (sonuc.empty()) throw KovexHata("Sac katısı oluşturulamadı");
  return sonuc.front();
}

void levha_govdesi(Baglam& o, Deger oz, const std::string& ad, const TopoDS_Shape& kati, double kalinlik) {
  const Kimlik kimlik = oz["id"].kimlik();
  // A set `sac_levha` is what makes the weld keep this solid apart instead of fusing it.
  o.govdeler.push_back({.ad = ad, .ic = ad, .sekil = kati, .oz = kimlik, .sac_levha = kalinlik});
  o.araclar.set(kimlik, {{kati}, Islem::bilesen});
}

}  // namespace morvel::kovexcore
