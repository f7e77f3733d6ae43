// The narrowest section of a hole. A chamfer or a countersink widens a hole at a skin, where the face's loop lies, but
// the laser cuts the bore behind it.
#include "geometry/sheetgeom/delik.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/geometry.h"
#include "geometry/sheetgeom/vektor.h"

namespace morvel::sheetgeom {
namespace {

/// Edges are sampled about every 10°, so the points of a wall that closes round its axis leave no wider gap.
constexpr double EN_BUYUK_ARALIK = std::numbers::pi / 4;
/// How much narrower than the loop a bore must be to count.
constexpr double EN_AZ_DARLIK_MM = 0.01;

Vec3 merkez(const Silindir& silindir) { return geom::mean(silindir.kenar_noktalari); }

/// Whether the points of the cylinder's edges go all the way round its axis.
bool kapali_mi(const Silindir& silindir) {
  if (silindir.kenar_noktalari.empty() || silindir.r <= 0) return false;
  const Vec3 x = dik(silindir.yon);
  const Vec3 y = birim(silindir.yon).cross(x);
  std::vector<double> acilar;
  for (const Vec3 p : silindir.kenar_noktalari) {
    const Vec3 d = p - silindir.loc;
    acilar.push_back(std::atan2(d.dot(y), d.dot(x)));
  }
  std::ranges::sort(acilar);
  double aralik = acilar.front() + 2 * std::numbers::pi - acilar.back();
  for (std::size_t i = 1; i < acilar.size(); ++i) aralik = std::max(aralik, acilar[i] - acilar[i - 1]);
  return aralik < EN_BUYUK_ARALIK;
}

}  // namespace

DarKesit::DarKesit(std::span<const Silindir> silindirler, double kalinlik)
    : merkezler_(std::max(kalinlik, 1.0)), kalinlik_(kalinlik) {
  for (const Silindir& silindir : silindirler) {
    if (!kapali_mi(silindir)) continue;
    halkalar_.push_back(&silindir);
    merkezler_.add(merkez(silindir));
  }
}

Points3 DarKesit::kesit(const Yuz& yuz, const Halka& delik) const {
  Points3 noktalar = cokgen(delik);
  if (halkalar_.empty() || noktalar.size() < 3) return noktalar;
  const Vec3 orta = geom::mean(noktalar);
  double dis_r = 0;
  for (const Vec3 p : noktalar) dis_r = std::max(dis_r, p.distance(orta));
  const Points2 duz = yuz.iki(delik);

  // The bore's middle lies within the sheet behind the face, and its circle within the loop.
  const Silindir* en_dar = nullptr;
  for (const std::size_t i : merkezler_.within(orta, std::hypot(dis_r, kalinlik_))) {
    const Silindir& aday = *halkalar_[i];
    const double derinlik = -(merkezler_[i] - yuz.konum).dot(yuz.normal);
    if (!paralel(aday.yon, yuz.normal) || derinlik <= 0 || derinlik >= kalinlik_) continue;
    const Vec2 eksen = yuz.iki(aday.loc);
    const bool icinde = geom::inside(eksen, duz) && geom::boundary_distance(eksen, duz) > aday.r + EN_AZ_DARLIK_MM;
    if (icinde && (!en_dar || aday.r < en_dar->r)) en_dar = &aday;
  }
  if (!en_dar) return noktalar;

  Points2 izdusum;
  for (const Vec3 p : en_dar->kenar_noktalari) izdusum.push_back(yuz.iki(p));
  Points3 kesit;
  for (const Vec2 p : geom::convex_hull(izdusum)) kesit.push_back(yuz.konum + yuz.x * p.x + yuz.y * p.y);
  return kesit;
}

}  // namespace morvel::sheetgeom
