// Solids that follow a path or pass through sections.
#include <BRepAdaptor_Curve.hxx>
#include <BRepLProp_CLProps.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>

#include "base/geometry.h"
#include "base/number.h"
#include "base/order.h"
#include "cad/kernel/kovexcore/features/features.h"
#include "cad/kernel/kovexcore/features/yapim.h"
#include "cad/kernel/kovexcore/features/yol.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"
#include "cad/kernel/kovexcore/solid/profil.h"
#include "cad/kernel/kovexcore/solid/tel.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {
namespace {

std::optional<TopoDS_Shape> gonyeli_kati(const TopoDS_Wire& yol, const TopoDS_Wire& profil) {
  BRepOffsetAPI_MakePipeShell boru(yol);
  boru.SetTransitionMode(BRepBuilderAPI_RightCorner);
  const TopoDS_Shape kati = disa_donuk(boru_katisi(boru, profil));
  return kati.IsNull() ? std::nullopt : std::optional(kati);
}

/// The kernel mitres only the sweep of a wire, so holes are swept apart and cut out. Throws when any step fails.
TopoDS_Shape boru_koseli(const TopoDS_Wire& yol, const TopoDS_Face& yuz) {
  const TopoDS_Wire dis = BRepTools::OuterWire(yuz);
  TopoDS_Shape kati = gonyeli_kati(yol, dis).value();
  for (const TopoDS_Shape& delik : alt_sekiller(yuz, TopAbs_WIRE)) {
    if (!delik.IsSame(dis)) kati = fark(kati, gonyeli_kati(yol, TopoDS::Wire(delik)).value()).value();
  }
  return kati;
}

/// Points per curved edge at which a path's bend is measured.
constexpr int BUKUM_ORNEGI = 16;

/// How far the profile reaches to the left and to the right of the path's start, within the path's plane.
struct Yanlar {
  double sol = 0;
  double sag = 0;
};

Yanlar profil_yanlari(const TopoDS_Face& yuz, const gp_Pnt& bas, const gp_Dir& sola, const gp_Dir& duzlem_normali) {
  gp_Trsf yola;
  yola.SetTransformation(gp_Ax3(bas, duzlem_normali, sola));
  double x_alt = 0, y_alt = 0, z_alt = 0, x_ust = 0, y_ust = 0, z_ust = 0;
  eniyi_kutu(donustur(yuz, yola)).Get(x_alt, y_alt, z_alt, x_ust, y_ust, z_ust);
  return {x_ust, -x_alt};
}

/// A path in a plane turns the profile with it, so each point of the profile keeps its offset across the path. A bend
/// of radius R folds the solid onto itself where that offset, towards the bend's centre, reaches R; the kernel sweeps
/// it into a solid that it finds valid, whose volume counts the overlap twice.
void bukumleri_denetle(const TopoDS_Wire& yol, const TopoDS_Face& yuz, const gp_Dir& duzlem_normali) {
  BRepTools_WireExplorer gezgin(yol);
  if (!gezgin.More()) return;
  const BRepAdaptor_Curve ilk(gezgin.Current());
  const bool ilk_ters = gezgin.Current().Orientation() == TopAbs_REVERSED;
  gp_Pnt bas;
  gp_Vec teget;
  ilk.D1(ilk_ters ? ilk.LastParameter() : ilk.FirstParameter(), bas, teget);
  if (teget.Magnitude() < TOL) return;
  const Yanlar yanlar =
      profil_yanlari(yuz, bas, gp_Dir(gp_Vec(duzlem_normali).Crossed(ilk_ters ? -teget : teget)), duzlem_normali);

  for (; gezgin.More(); gezgin.Next()) {
    const BRepAdaptor_Curve egri(gezgin.Current());
    if (egri.GetType() == GeomAbs_Line) continue;
    const double yon = gezgin.Current().Orientation() == TopAbs_REVERSED ? -1 : 1;
    for (int sira = 0; sira <= BUKUM_ORNEGI; ++sira) {
      const double t = egri.FirstParameter() + (egri.LastParameter() - egri.FirstParameter()) * sira / BUKUM_ORNEGI;
      BRepLProp_CLProps ozellik(egri, t, 2, Precision::Confusion());
      if (!ozellik.IsTangentDefined() || ozellik.Curvature() < Precision::Confusion()) continue;
      gp_Dir teget_yonu;
      gp_Dir merkeze;
      ozellik.Tangent(teget_yonu);
      ozellik.Normal(merkeze);
      const bool sola_doner = yon * gp_Vec(teget_yonu).Crossed(gp_Vec(merkeze)).Dot(gp_Vec(duzlem_normali)) > 0;
      const double yaricap = 1 / ozellik.Curvature();
      if ((sola_doner ? yanlar.sol : yanlar.sag) >= yaricap - TOL) {
        throw KovexHata("Süpürme yapılamadı: yolun R{:g} dönüşü profilden dar; profil kendi üstüne katlanıyor",
                        num::round(yaricap, 3));
      }
    }
  }
}

TopoDS_Shape supur(const TopoDS_Wire& yol, const TopoDS_Face& yuz) {
  if (const auto koseli = dene([&] { return boru_koseli(yol, yuz); })) return *koseli;
  const auto duz = dene([&] { return BRepOffsetAPI_MakePipe(yol, yuz).Shape(); });
  if (duz && hacim(*duz) > EN_KUCUK_HACIM_MM3) return *duz;
  throw KovexHata(
      "Süpürme yapılamadı: profil yolun başında ve yola dik olmalı; keskin dönüşlerde profil yoldan küçük olmalı");
}

TopoDS_Wire loft_kesiti(Deger eskiz) {
  const EskizSekilleri sekiller = sekilleri_oku(eskiz.dolu("sekiller"));
  olcusuz_sekilleri_reddet(sekiller);
  const std::vector<CevrimKaydi> adaylar = cevrimler(sekiller);
  const CevrimKaydi* en_buyuk = order::first_max(adaylar, [](const CevrimKaydi& aday) { return geom::area(aday.pol); });
  if (!en_buyuk) throw KovexHata("Loft çizimlerinin her birinde kapalı bir profil olmalı");
  return tel(*en_buyuk, Duzlem(eskiz.dolu("duzlem")));
}

}  // namespace

TopoDS_Shape supurme(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  constexpr std::string_view CIZIM_EKSIK = "Süpürme için bir profil çizimi ve bir yol çizimi gerekir";
  const Deger profil_eskizi = eskizler.gerekli(oz["eskiz"], CIZIM_EKSIK);
  const Deger yol_eskizi = eskizler.gerekli(oz["yol"], CIZIM_EKSIK);
  if (oz["eskiz"].kimlik() == oz["yol"].kimlik()) throw KovexHata("Profil ve yol ayrı çizimler olmalı");

  const ProfilYuzleri profil = profil_yuzleri(profil_eskizi);
  const TopoDS_Wire yol = yol_teli(yol_eskizi);
  const gp_Dir yol_normali = Duzlem(yol_eskizi.dolu("duzlem")).n();
  Sekiller araclar;
  for (const TopoDS_Face& yuz : profil.yuzler) {
    bukumleri_denetle(yol, yuz, yol_normali);
    araclar.push_back(supur(yol, yuz));
  }
  return uygula(govde, araclar, islem_oku(oz), oz, o);
}

TopoDS_Shape loft(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  const std::vector<Deger> kesitler = oz.dolu("eskizler").liste();
  if (kesitler.size() < 2) throw KovexHata("Loft için en az iki çizim gerekir");

  BRepOffsetAPI_ThruSections kurucu(/*isSolid=*/true, /*ruled=*/oz.bayrak("duz"));
  for (const Deger kesit : kesitler) {
    kurucu.AddWire(loft_kesiti(eskizler.gerekli(kesit, "Loft çizimlerinden biri bulunamadı")));
  }
  const TopoDS_Shape kati = yap(kurucu);
  if (hacim(kati) < EN_KUCUK_HACIM_MM3) {
    throw KovexHata("Loft oluşturulamadı: profiller aynı düzlemde olmamalı ve birbirini kesmemeli");
  }
  return uygula(govde, {kati}, islem_oku(oz), oz, o);
}

}  // namespace morvel::kovexcore
