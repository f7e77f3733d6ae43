// Sorting a sketch's shapes into closed ones and open pieces.
#include "cad/kernel/kovexcore/sketch/cevrim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/geometry.h"
#include "base/point_grid.h"
#include "cad/kernel/kovexcore/sketch/egri.h"
#include "cad/kernel/kovexcore/sketch/zincir.h"

namespace morvel::kovexcore {
namespace {

// The corners are 7.5 degrees apart and lie on the circle, so the polygon's area falls about 0.3%
// short of the true one.
constexpr int DAIRE_KOSE_SAYISI = 48;

/// How far inside an edge the interior point is tried, as fractions of the polygon's extent.
constexpr std::array IC_NOKTA_PAYLARI = {0.001, 0.0001, 0.01};
constexpr double EN_KISA_KENAR_MM = 1e-9;

// `a` and `b` may be either pair of opposite corners, so the outline can run either way round;
// `ic_nokta` allows for both.
Points2 dikdortgen_cokgeni(Vec2 a, Vec2 b) {
  if (std::abs(b.x - a.x) < TOL || std::abs(b.y - a.y) < TOL) return {};
  return {a, {b.x, a.y}, b, {a.x, b.y}};
}

Points2 daire_cokgeni(Vec2 merkez, double yaricap) {
  if (yaricap < TOL) return {};
  Points2 pol;
  for (int i = 0; i < DAIRE_KOSE_SAYISI; ++i) {
    pol.push_back(merkez + Vec2::polar(yaricap, 2 * std::numbers::pi * i / DAIRE_KOSE_SAYISI));
  }
  return pol;
}

/// The outline of a rectangle, circle or ellipse; empty for one of no size and for any other shape.
Points2 kapali_sekil_cokgeni(const EskizSekli& sekil) {
  switch (sekil.t) {
    case SekilTuru::dikdortgen:
      return dikdortgen_cokgeni(sekil.a, sekil.b);
    case SekilTuru::daire:
      return daire_cokgeni(sekil.c, sekil.r);
    case SekilTuru::elips:
      return sekil.rx > TOL && sekil.ry > TOL ? elips_ornekle(sekil) : Points2();
    default:
      return {};
  }
}

/// The outline of a closed spline that encloses an area; else empty.
Points2 kapali_spline_cokgeni(const EskizSekli& sekil) {
  if (sekil.t != SekilTuru::spline || !yakin(sekil.a, sekil.b)) return {};
  Points2 pol = spline_ornekle(sekil.nok);
  return geom::area(pol) > TOL ? pol : Points2();
}

// Splines are split by the same closeness test as in `kapali_spline_cokgeni`, so none counts as
// both closed and open. Lines and arcs whose ends meet within TOL are dropped.
bool acik_parca(const EskizSekli& sekil) {
  if (sekil.yapi) return false;
  if (sekil.t == SekilTuru::spline) return sekil.nok.size() >= 2 && !yakin(sekil.a, sekil.b);
  return (sekil.t == SekilTuru::cizgi || sekil.t == SekilTuru::yay) && !yakin(sekil.a, sekil.b, TOL);
}

}  // namespace

std::vector<CevrimKaydi> cevrimler(std::span<const EskizSekli> sekiller) {
  std::vector<CevrimKaydi> sonuc;
  // Two passes fix the order of the result: rectangles, circles and ellipses first, then closed
  // splines, and after them the loops chained from open pieces.
  for (const auto cokgeni : {kapali_sekil_cokgeni, kapali_spline_cokgeni}) {
    for (const EskizSekli& sekil : sekiller) {
      if (sekil.yapi) continue;
      if (Points2 pol = cokgeni(sekil); !pol.empty()) sonuc.push_back({.parcalar = {sekil}, .pol = std::move(pol)});
    }
  }
  for (CevrimKaydi& cevrim : zincir_cevrimleri(acik_parcalar(sekiller))) sonuc.push_back(std::move(cevrim));
  for (CevrimKaydi& cevrim : sonuc) cevrim.ic = ic_nokta(cevrim.pol);
  return sonuc;
}

// Lines, arcs and splines have an empty outline here too, but match none of the three types below
// and pass.
void olcusuz_sekilleri_reddet(std::span<const EskizSekli> sekiller) {
  for (const EskizSekli& sekil : sekiller) {
    if (sekil.yapi || !kapali_sekil_cokgeni(sekil).empty()) continue;
    if (sekil.t == SekilTuru::dikdortgen) throw KovexHata("Çizimdeki bir dikdörtgenin eni ya da boyu sıfır");
    if (sekil.t == SekilTuru::daire) throw KovexHata("Çizimdeki bir dairenin yarıçapı sıfırdan büyük değil");
    if (sekil.t == SekilTuru::elips)
      throw KovexHata("Çizimdeki bir elipsin yarı eksenlerinden biri sıfırdan büyük değil");
  }
}

// Steps a little way inward from the middle of an edge until a candidate tests as inside. A
// counter-clockwise rectangle from (0, 0) to (100, 50) has an extent of 100, so its first edge
// gives (50, 0.1). `pol` must not be empty.
Vec2 ic_nokta(std::span<const Vec2> pol) {
  const double iceri = geom::signed_area(pol) > 0 ? 1 : -1;
  const Box2 sinir = Box2::of(pol);
  const double boy = std::max({sinir.width(), sinir.height(), TOL});
  // One step size is tried on the edges in turn before the next size: the smaller second one suits
  // narrow shapes that the first would step across.
  for (const double pay : IC_NOKTA_PAYLARI) {
    for (std::size_t i = 0; i < pol.size(); ++i) {
      const Vec2 bas = pol[i];
      const Vec2 son = pol[(i + 1) % pol.size()];
      const double uzunluk = bas.distance(son);
      if (uzunluk < EN_KISA_KENAR_MM) continue;
      const Vec2 aday = (bas + son) / 2 + (son - bas).perpendicular() / uzunluk * iceri * pay * boy;
      if (geom::inside(aday, pol)) return aday;
    }
  }
  // No candidate was inside, so the answer is a corner, on the outline itself.
  return pol.front();
}

EskizSekilleri acik_parcalar(std::span<const EskizSekli> sekiller) {
  EskizSekilleri parcalar;
  std::ranges::copy_if(sekiller, std::back_inserter(parcalar), acik_parca);
  return parcalar;
}

// Keeps the ends that meet no other: lines from (0, 0) to (10, 0) and on to (10, 5) leave (0, 0)
// and (10, 5).
Points2 acik_uclar(std::span<const EskizSekli> sekiller) {
  Points2 uclar;
  for (const EskizSekli& sekil : sekiller) {
    if (acik_parca(sekil)) uclar.insert(uclar.end(), {sekil.a, sekil.b});
  }
  const PointGrid<Vec2> izgara(UC_TOLERANSI, uclar);
  // Every end finds at least itself.
  std::erase_if(uclar, [&](Vec2 uc) { return izgara.within_box(uc, UC_TOLERANSI).size() > 1; });
  return uclar;
}

}  // namespace morvel::kovexcore
