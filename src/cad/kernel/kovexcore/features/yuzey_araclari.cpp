// The surface store, half-spaces and offsets.
#include "cad/kernel/kovexcore/features/yuzey_araclari.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <TopoDS.hxx>

namespace morvel::kovexcore {
namespace {

// Looks up stored surfaces and turns one into a half-space or an offset shape. The half-space
// depends on a reference point that yandaki_nokta puts beside the first face: the kernel fills the
// side that holds it. A failed lookup or an undefined normal throws, whereas a failed offset comes
// back as a null shape that the caller must test.
constexpr double EN_KISA_NORMAL = 1e-12;
constexpr double OTELEME_TOLERANSI_MM = 1e-4;

/// A point 1 mm off the middle of the face.
gp_Pnt yandaki_nokta(const TopoDS_Face& yuz, Deger yan) {
  const BRepAdaptor_Surface yuzey(yuz);
  gp_Pnt orta;
  gp_Vec du, dv;
  yuzey.D1((yuzey.FirstUParameter() + yuzey.LastUParameter()) / 2,
           (yuzey.FirstVParameter() + yuzey.LastVParameter()) / 2, orta, du, dv);
  const gp_Vec normal = du.Crossed(dv);
  if (normal.Magnitude() < EN_KISA_NORMAL) throw KovexHata("Yüzeyin yönü belirlenemedi");
  // With a midpoint of (5, 5, 0) and a normal along +Z, this gives (5, 5, 1), or (5, 5, -1) when
  // `yan` is -1.
  return orta.Translated(yan.tam(1) == -1 ? -normal.Normalized() : normal.Normalized());
}

}  // namespace

TopoDS_Shape yuzey_al(Deger basvuru, const Baglam& o) {
  const TopoDS_Shape* yuzey = basvuru.var() ? o.yuzeyler.find(basvuru.kimlik()) : nullptr;
  if (!yuzey) throw KovexHata("Bağlı olduğu yüzey bulunamadı (silinmiş, bastırılmış ya da hatalı olabilir)");
  return *yuzey;
}

TopoDS_Shape yari_uzay(const TopoDS_Shape& yuzey, Deger yan) {
  const TopoDS_Face ilk_yuz = yuzler(yuzey).at(0);
  const gp_Pnt icerisi = yandaki_nokta(ilk_yuz, yan);
  // A shell bounds the half-space with all its faces together; a lone face serves when there is
  // none.
  const Sekiller kabuklar = alt_sekiller(yuzey, TopAbs_SHELL);
  if (kabuklar.empty()) return BRepPrimAPI_MakeHalfSpace(ilk_yuz, icerisi).Solid();
  return BRepPrimAPI_MakeHalfSpace(TopoDS::Shell(kabuklar.front()), icerisi).Solid();
}

TopoDS_Shape yuzey_otele(const TopoDS_Shape& yuzey, double mesafe, Oteleme tur) {
  BRepOffset_MakeOffset kurucu;
  kurucu.Initialize(yuzey, mesafe, OTELEME_TOLERANSI_MM, BRepOffset_Skin, /*Intersection=*/false, /*SelfInter=*/false,
                    GeomAbs_Arc, /*Thickening=*/tur == Oteleme::kati, /*RemoveIntEdges=*/false);
  kurucu.MakeOffsetShape();
  return kurucu.IsDone() ? kurucu.Shape() : TopoDS_Shape();
}

}  // namespace morvel::kovexcore
