// The lettered marks of a drawing: detail views and the traces of sections. Sizes are in paper mm.
#include <numbers>

#include "base/number.h"
#include "base/text.h"
#include "cad/drawing/kovexdraft/sheet/pafta.h"

namespace morvel::kovexdraft {
namespace {

// Chords in a quarter of the clipping region, so 192 all round.
constexpr int BOLGE_CEYREK_KIRISI = 48;
constexpr int DAIRE_KIRISI = 96;
constexpr double EN_KISA_PARCA = 1e-9;
/// From the bottom of an enlargement down to its caption.
constexpr double BASLIK_ARALIGI = 6;

/// A trace passes its view by this much on both sides.
constexpr double IZ_TASMASI = 7;
constexpr double IZ_OKU_BOYU = 6;

// A piece as a polyline, the only form that `kirp` cuts. The modulo takes the last of the 97
// points back to angle 0, so it equals the first exactly and the ring has no gap.
Points2 noktalar(const GorunusParcasi& parca) {
  if (parca.t != ParcaTuru::daire) return parca.nok;
  Points2 cember;
  for (int i = 0; i <= DAIRE_KIRISI; ++i) {
    cember.push_back(parca.c + Vec2::polar(parca.r, 2 * std::numbers::pi * (i % DAIRE_KIRISI) / DAIRE_KIRISI));
  }
  return cember;
}

/// What lies of the pieces inside the region.
GorunusParcalari kirp(const GorunusParcalari& parcalar, const geos::Geometry& bolge) {
  const Box2 sinir = bolge.bounds();
  GorunusParcalari icerdekiler;
  for (const GorunusParcasi& parca : parcalar) {
    const Points2 cizgi = noktalar(parca);
    // A cheap test on boxes first, which spares most distant pieces the costly intersection.
    if (!sinir.intersects(Box2::of(cizgi))) continue;
    for (const geos::Geometry& kalan : geos::Geometry::line(cizgi).intersection(bolge).parts()) {
      // A line may leave the region and come back, giving several parts. Mere points of contact
      // and tiny remnants are dropped.
      if (kalan.kind() != geos::Kind::kLine || kalan.length() <= EN_KISA_PARCA) continue;
      icerdekiler.push_back({.t = ParcaTuru::pol, .nok = kalan.points()});
    }
  }
  return icerdekiler;
}

// Puts the 1 on the smaller side: 2 gives "2:1" and 0.5 gives "1:2". The scale must be above zero.
std::string olcek_metni(double olcek) {
  return olcek >= 1 ? num::general(olcek) + ":1" : "1:" + num::general(1 / olcek);
}

/// One end of a trace: a thick arrow along `yon` with the letter beyond its tip.
Vec2 iz_ucu_ciz(Pafta& pafta, Vec2 uc, Vec2 yon, bool dikey_iz, const std::string& harf) {
  const Vec2 ok_ucu = uc + yon * IZ_OKU_BOYU;
  pafta.cizgi(Sinif::gorunen, {uc, ok_ucu});
  pafta.ok(ok_ucu, yon);
  if (dikey_iz) {
    const bool saga = yon.x > 0;
    return pafta.yazi(ok_ucu + Vec2{saga ? 2.0 : -2.0, -0.36 * BASLIK_H}, harf, BASLIK_H, saga ? Hiza::sol : Hiza::sag);
  }
  // A text is placed by its baseline, so a letter below the tip has to drop by its own height as
  // well as the gap.
  return pafta.yazi(ok_ucu + Vec2{0, yon.y > 0 ? 1.5 : -1.5 - 0.72 * BASLIK_H}, harf, BASLIK_H, Hiza::orta);
}

}  // namespace

Vec2 Pafta::detay(const GorunusSonucu& gorunus, const Detay& detay) {
  const geos::Geometry bolge = geos::Geometry::point(detay.merkez).buffer(detay.yaricap, BOLGE_CEYREK_KIRISI);
  // The mapping takes `detay.merkez` to `detay.yer`, so the clipped pieces fill exactly the circle
  // drawn there below.
  gorunus_ciz({kirp(gorunus.gorunen, bolge), kirp(gorunus.teget, bolge), kirp(gorunus.gizli, bolge)},
              {detay.yer, detay.merkez, detay.olcek});

  const Vec2 kaynak_merkez = detay.kaynak(detay.merkez);
  const double kaynak_r = detay.yaricap * detay.kaynak.s;
  daire(Sinif::ince, kaynak_merkez, kaynak_r);
  // On the diagonal the circle is reached at about 0.707 of the radius each way, so 0.75 and 1 mm
  // more start the letter outside it: for a radius of 10, 8.5 each way is about 12 from the
  // centre.
  yazi(kaynak_merkez + Vec2{1, 1} * (0.75 * kaynak_r + 1), detay.harf, BASLIK_H);

  const double r = detay.yaricap * detay.olcek;
  daire(Sinif::ince, detay.yer, r);
  // Without a name only the letter is left, as in "A (2:1)".
  const std::string baslik = text::join_non_empty({detay.ad, detay.harf}, " ") + " (" + olcek_metni(detay.olcek) + ")";
  return yazi(detay.yer - Vec2{0, r + BASLIK_ARALIGI}, baslik, BASLIK_H, Hiza::orta);
}

Vec2 Pafta::kesit_isareti(const GorunusYeri& yer, const KesitIzi& iz, const std::string& harf, Sinif sinif) {
  // The trace has one coordinate, `iz.k`. It is mapped as both x and y, and only the one across
  // the trace is used.
  const Vec2 izde = yer.esleme()({iz.k, iz.k});
  const Box2 tasan = Box2{{yer.x0, yer.y0}, {yer.x0 + yer.w, yer.y0 + yer.h}}.grown(IZ_TASMASI);
  const Vec2 bas = iz.dikey ? Vec2{izde.x, tasan.min.y} : Vec2{tasan.min.x, izde.y};
  const Vec2 son = iz.dikey ? Vec2{izde.x, tasan.max.y} : Vec2{tasan.max.x, izde.y};
  cizgi(sinif, {bas, son});
  // Both arrows point against `n_ekran`. The returned place belongs to the letter at the lower or
  // left end.
  const Vec2 ilk_harf = iz_ucu_ciz(*this, bas, -iz.n_ekran, iz.dikey, harf);
  iz_ucu_ciz(*this, son, -iz.n_ekran, iz.dikey, harf);
  return ilk_harf;
}

}  // namespace morvel::kovexdraft
