// Projected kernel edges become plain pieces. Lines and full circles stay exact; every other curve is sampled.
#include "cad/drawing/kovexdraft/views/gorunus.h"

#include "cad/drawing/kovexdraft/views/ortusme.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepLib.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>
#include <map>
#include <mutex>
#include <numbers>

#include "cad/drawing/kovexdraft/views/hlr.h"
#include "cad/kernel/kovexbase/kovexbase.h"

namespace morvel::kovexdraft {
namespace {

using namespace kovexbase;

constexpr double ORNEKLEME_SAPMASI_MM = 0.02;
constexpr double TAM_DAIRE_TOLERANSI_RAD = 1e-6;

/// A projected edge lies in the plane Z = 0.
Vec2 uv(const gp_Pnt& nokta) { return {nokta.X(), nokta.Y()}; }

/// Adds the points between two samples at which the curve turns back along an axis. Overall dimensions are read from
/// the samples, and without these a ring of Ø65,2 that comes as two arcs would measure 65,16.
void donum_noktalarini_ekle(Points3& noktalar, const BRepAdaptor_Curve& egri, double bas, double son) {
  gp_Pnt bas_nokta, son_nokta;
  gp_Vec bas_teget, son_teget;
  egri.D1(bas, bas_nokta, bas_teget);
  egri.D1(son, son_nokta, son_teget);

  std::map<double, Vec3> donumler;  // By parameter.
  for (int eksen = 1; eksen <= 3; ++eksen) {
    const double bas_egim = bas_teget.Coord(eksen);
    const double son_egim = son_teget.Coord(eksen);
    if (bas_egim * son_egim >= 0) continue;
    // Over so short a stretch the slope is as good as linear.
    const double parametre = std::lerp(bas, son, bas_egim / (bas_egim - son_egim));
    const gp_Pnt nokta = egri.Value(parametre);
    const auto asar = [&](const gp_Pnt& uc) { return std::abs(nokta.Coord(eksen) - uc.Coord(eksen)) > TOL; };
    if (asar(bas_nokta) && asar(son_nokta)) donumler[parametre] = vec3(nokta);
  }
  for (const auto& [parametre, nokta] : donumler) noktalar.push_back(nokta);
}

std::optional<GorunusParcasi> kenar_parcasi(const TopoDS_Edge& kenar) {
  const BRepAdaptor_Curve egri(kenar);
  if (egri.GetType() == GeomAbs_Line) {
    const gp_Pnt bas = egri.Value(egri.FirstParameter());
    const gp_Pnt son = egri.Value(egri.LastParameter());
    if (bas.Distance(son) <= TOL) return std::nullopt;
    return GorunusParcasi::cizgi(uv(bas), uv(son));
  }

  GorunusParcasi parca{.t = ParcaTuru::pol};
  if (egri.GetType() == GeomAbs_Circle) {
    parca.c = uv(egri.Circle().Location());
    parca.r = egri.Circle().Radius();
    parca.aci = std::abs(egri.LastParameter() - egri.FirstParameter());
    const bool tam = std::abs(*parca.aci - 2 * std::numbers::pi) < TAM_DAIRE_TOLERANSI_RAD;
    if (tam) return GorunusParcasi::daire(parca.c, parca.r);
  }
  for (const Vec3& nokta : kenar_noktalari(kenar)) parca.nok.push_back(nokta.xy());
  if (parca.nok.size() < 2) return std::nullopt;
  return parca;
}

/// The pieces of some compounds of projected edges. An edge that cannot be converted is left out.
GorunusParcalari kenarlar(std::initializer_list<TopoDS_Shape> bilesikler) {
  // The worker's cache hands the same edges to every thread, and building their curves writes into them.
  static std::mutex egri_kilidi;
  const std::lock_guard kilit(egri_kilidi);

  GorunusParcalari parcalar;
  for (const TopoDS_Shape& bilesik : bilesikler) {
    BRepLib::BuildCurves3d(bilesik);
    for (const TopoDS_Shape& kenar : alt_sekiller(bilesik, TopAbs_EDGE)) {
      auto parca = dene([&] { return kenar_parcasi(TopoDS::Edge(kenar)); }).value_or(std::nullopt);
      if (parca) parcalar.push_back(std::move(*parca));
    }
  }
  return parcalar;
}

GorunusSonucu parcalara_cevir(const HlrKenarlari& hlr, bool gizli) {
  GorunusSonucu sonuc{.gorunen = kenarlar({hlr.gorunen, hlr.gorunen_siluet}), .teget = kenarlar({hlr.teget})};
  if (gizli) sonuc.gizli = kenarlar({hlr.gizli, hlr.gizli_siluet});
  ortusenleri_at(sonuc);

  Box2 sinir;
  for (const GorunusParcalari* liste : {&sonuc.gorunen, &sonuc.teget, &sonuc.gizli}) {
    for (const GorunusParcasi& parca : *liste) {
      sinir.add(parca.t == ParcaTuru::daire ? Box2{parca.c, parca.c}.grown(parca.r) : Box2::of(parca.nok));
    }
  }
  if (!sinir.empty()) sonuc.kutu = sinir;
  return sonuc;
}

}  // namespace

GorunusSonucu gorunus(const TopoDS_Shape& govde, Gorunus ad, bool gizli) {
  return parcalara_cevir(hlr_izole(govde, ad), gizli);
}

GorunusSonucu gorunus(const TopoDS_Shape& govde, const Bakis& yon, bool gizli) {
  return parcalara_cevir(hlr_izole(govde, yon), gizli);
}

std::vector<GorunusSonucu> gorunusler(const TopoDS_Shape& govde, std::span<const GorunusIstegi> istekler) {
  std::vector<Gorunus> adlar;
  for (const GorunusIstegi& istek : istekler) adlar.push_back(istek.ad);
  const std::vector<HlrKenarlari> kenarlari = hlr_izole(govde, adlar);
  std::vector<GorunusSonucu> sonuc;
  for (std::size_t i = 0; i < istekler.size(); ++i) {
    sonuc.push_back(parcalara_cevir(kenarlari.at(i), istekler[i].gizli));
  }
  return sonuc;
}

Points3 kenar_noktalari(const TopoDS_Edge& kenar) {
  const BRepAdaptor_Curve egri(kenar);
  const GCPnts_QuasiUniformDeflection ornekler(egri, ORNEKLEME_SAPMASI_MM);
  Points3 noktalar;
  for (int i = 1; ornekler.IsDone() && i <= ornekler.NbPoints(); ++i) {
    if (i > 1) donum_noktalarini_ekle(noktalar, egri, ornekler.Parameter(i - 1), ornekler.Parameter(i));
    noktalar.push_back(vec3(ornekler.Value(i)));
  }
  return noktalar;
}

}  // namespace morvel::kovexdraft
