// Sewing a triangle mesh, and closing it into a solid where it has an inside.
#include "cad/exchange/kovexformats/dikis.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Solid.hxx>
#include <algorithm>

#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexformats {
namespace {

using namespace kovexcore;

constexpr double DIKIS_TOLERANSI_MM = 1e-4;
constexpr double EN_AZ_YUKSEKLIK_MM = 1e-9;

/// False for coincident and collinear corners, of which the kernel would make a face of no area, and for corners
/// that are not finite.
bool alani_var(Vec3 a, Vec3 b, Vec3 c) {
  const double taban = std::max({a.distance(b), b.distance(c), a.distance(c)});
  return (b - a).cross(c - a).length() / taban >= EN_AZ_YUKSEKLIK_MM;
}

/// The solid inside a mesh that is one closed shell, whichever way its triangles wind; else a null shape.
TopoDS_Shape katilastir(const TopoDS_Shape& dikili) {
  const Sekiller kabuklar = alt_sekiller(dikili, TopAbs_SHELL);
  if (kabuklar.size() != 1 || !BRep_Tool::IsClosed(kabuklar.front())) return {};
  const TopoDS_Shape kati = BRepBuilderAPI_MakeSolid(TopoDS::Shell(kabuklar.front())).Solid();
  const double isaretli = isaretli_hacim(kati);
  if (isaretli < 0) return kati.Reversed();
  return isaretli > 0 ? kati : TopoDS_Shape();
}

}  // namespace

TopoDS_Shape ucgenlerden_sekil(std::span<const Vec3> dugumler, std::span<const Ucgen> ucgenler, std::string_view ad) {
  BRepBuilderAPI_Sewing dikici(DIKIS_TOLERANSI_MM);
  for (const Ucgen& ucgen : ucgenler) {
    if (std::ranges::max(ucgen) >= dugumler.size()) throw InvalidValue("Üçgenin köşesi ağda yok: {}", ad);
    const Vec3 a = dugumler[ucgen[0]], b = dugumler[ucgen[1]], c = dugumler[ucgen[2]];
    if (!alani_var(a, b, c)) continue;
    BRepBuilderAPI_MakePolygon cevre(pnt(a), pnt(b), pnt(c), /*Close=*/true);
    if (!cevre.IsDone()) continue;
    const BRepBuilderAPI_MakeFace yuz(cevre.Wire(), /*OnlyPlane=*/true);
    if (yuz.IsDone()) dikici.Add(yuz.Face());
  }
  dikici.Perform();
  const TopoDS_Shape dikili = dikici.SewedShape();
  if (!icerir(dikili, TopAbs_FACE)) throw KovexHata("Üçgen ağından yüzey kurulamadı: {}", ad);

  const TopoDS_Shape kati = dene([&] { return katilastir(dikili); }).value_or(TopoDS_Shape());
  return kati.IsNull() ? dikili : kati;
}

}  // namespace morvel::kovexformats
