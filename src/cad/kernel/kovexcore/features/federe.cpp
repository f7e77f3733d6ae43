// The rib. It never asks where the body is: it lays a generous slab on one side of its line, lets the body cut it, and
// keeps the piece beside the line if the body has closed that piece off.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <cmath>

#include "base/order.h"
#include "cad/kernel/kovexcore/features/features.h"
#include "cad/kernel/kovexcore/features/yapim.h"
#include "cad/kernel/kovexcore/features/yol.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"
#include "cad/kernel/kovexcore/solid/ekstruzyon.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {
namespace {

/// By how much the slab outreaches the body's diagonal plus the line.
constexpr double TASMA_PAYI_MM = 10;
/// A piece that gets this far across the slab was not stopped by the body.
constexpr double ACIK_KALMA_ORANI = 0.98;
constexpr double DEGME_TOLERANSI_MM = 1e-4;

constexpr const char* PROFIL_OLUSMADI = "Federe profili oluşturulamadı";

struct FedereCizgisi {
  TopoDS_Wire tel;
  Vec3 bas;
  Vec3 son;
  gp_Dir normal;  ///< Of the sketch.
};

FedereCizgisi cizgi_oku(Deger eskiz) {
  const TopoDS_Wire tel = yol_teli(eskiz);
  TopoDS_Vertex ilk, son;
  TopExp::Vertices(tel, ilk, son);
  if (ilk.IsNull() || son.IsNull() || ilk.IsSame(son)) {
    throw KovexHata("Federe çizgisi açık olmalı (kapalı şekil değil)");
  }
  const FedereCizgisi cizgi{tel, vec3(BRep_Tool::Pnt(ilk)), vec3(BRep_Tool::Pnt(son)),
                            Duzlem(eskiz.dolu("duzlem")).n()};
  if (cizgi.bas.distance(cizgi.son) < TOL) throw KovexHata("Federe çizgisi çok kısa");
  return cizgi;
}

/// The face between the line and its chord moved by `erim`.
TopoDS_Face dilim_profili(const FedereCizgisi& cizgi, Vec3 erim) {
  const Vec3 koseler[] = {cizgi.son, cizgi.son + erim, cizgi.bas + erim, cizgi.bas};
  BRepBuilderAPI_MakeWire cevre(cizgi.tel);
  for (std::size_t i = 1; i < std::size(koseler); ++i) {
    cevre.Add(BRepBuilderAPI_MakeEdge(pnt(koseler[i - 1]), pnt(koseler[i])).Edge());
    if (!cevre.IsDone()) throw KovexHata(PROFIL_OLUSMADI);
  }
  const BRepBuilderAPI_MakeFace profil(cevre.Wire(), /*OnlyPlane=*/true);
  if (!profil.IsDone()) throw KovexHata(PROFIL_OLUSMADI);
  return profil.Face();
}

bool temas_eder(const TopoDS_Shape& kati, Vec3 nokta) {
  return BRepExtrema_DistShapeShape(kati, BRepBuilderAPI_MakeVertex(pnt(nokta)).Vertex()).Value() < DEGME_TOLERANSI_MM;
}

/// The wall on the side of `erim`, or nothing when the body leaves that side open.
std::optional<TopoDS_Shape> duvar(const TopoDS_Shape& govde, const FedereCizgisi& cizgi, Vec3 erim, double kalinlik) {
  const TopoDS_Shape dilim = prizma(dilim_profili(cizgi, erim), cizgi.normal, kalinlik, /*yon=*/0);
  const std::optional<TopoDS_Shape> kalan = fark(dilim, govde);
  if (!kalan) throw KovexHata("Federe oluşturulamadı");

  const Sekiller parcalar = katilar(*kalan);
  const TopoDS_Shape* aday =
      order::first_where(parcalar, [&](const auto& parca) { return temas_eder(parca, cizgi.bas); });
  if (!aday) throw KovexHata("Federe oluşturulamadı: çizgi gövdenin içinde kalıyor olabilir");

  const Vec3 uzak = (cizgi.bas + cizgi.son) / 2 + erim * ACIK_KALMA_ORANI;
  if (temas_eder(*aday, uzak) || std::abs(hacim(*aday) - hacim(dilim)) < EN_KUCUK_HACIM_MM3) return std::nullopt;
  return *aday;
}

}  // namespace

TopoDS_Shape federe(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  if (govde.IsNull()) throw KovexHata("Federe için önce bir gövde gerekir");
  const Deger eskiz = eskizler.gerekli(oz["eskiz"], "Federenin çizimi bulunamadı");
  const double kalinlik = oz.dolu("kalinlik").sayi(0);
  if (kalinlik <= TOL) throw KovexHata("Federe kalınlığı sıfırdan büyük olmalı");
  const FedereCizgisi cizgi = cizgi_oku(eskiz);

  const Vec3 kiris = cizgi.son - cizgi.bas;
  const double boy = kosegen(kutu(govde)) + kiris.length() + TASMA_PAYI_MM;
  const Vec3 istenen = vec3(cizgi.normal).cross(kiris).normalized() * (oz.dolu("yon").tam(1) == -1 ? -boy : boy);
  for (const Vec3 erim : {istenen, -istenen}) {
    if (const auto kati = duvar(govde, cizgi, erim, kalinlik)) return uygula(govde, {*kati}, Islem::ekle, oz, o);
  }
  throw KovexHata("Federe gövdeye ulaşmıyor: çizginin iki ucu da gövdeye değmeli");
}

}  // namespace morvel::kovexcore
