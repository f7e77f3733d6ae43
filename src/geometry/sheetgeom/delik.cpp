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

/// Whether points go all the way round an axis through `merkez`.
bool kapali_mi(const Points3& noktalar, Vec3 merkez, Vec3 yon) {
  if (noktalar.empty()) return false;
  const Vec3 x = dik(yon);
  const Vec3 y = birim(yon).cross(x);
  std::vector<double> acilar;
  acilar.reserve(noktalar.size());
  for (const Vec3 p : noktalar) {
    const Vec3 d = p - merkez;
    acilar.push_back(std::atan2(d.dot(y), d.dot(x)));
  }
  std::ranges::sort(acilar);
  double aralik = acilar.front() + 2 * std::numbers::pi - acilar.back();
  for (std::size_t i = 1; i < acilar.size(); ++i) aralik = std::max(aralik, acilar[i] - acilar[i - 1]);
  return aralik < EN_BUYUK_ARALIK;
}

/// A circle, or an arc of one, in space.
struct Daire {
  Vec3 merkez;
  Vec3 normal;
  double r = 0;
  Points3 noktalar;
};

/// The circle through the points of an edge, if they lie on one: through its ends and its middle, or for a closed
/// edge through three points a third of the way apart.
std::optional<Daire> daire(const Points3& noktalar) {
  constexpr double CEMBERDE_MM = 0.001;
  const std::size_t n = noktalar.size();
  if (n < 3) return std::nullopt;
  const bool kapali = noktalar.front().distance(noktalar.back()) < CEMBERDE_MM;
  const Vec3 a = noktalar.front();
  const Vec3 u = noktalar[kapali ? n / 3 : n / 2] - a;
  const Vec3 v = (kapali ? noktalar[2 * n / 3] : noktalar.back()) - a;
  const Vec3 w = u.cross(v);
  if (w.length() < 1e-9) return std::nullopt;
  const Vec3 merkez = a + (v.cross(w) * u.dot(u) + w.cross(u) * v.dot(v)) / (2 * w.dot(w));
  const double r = a.distance(merkez);
  const Vec3 normal = birim(w);
  for (const Vec3 p : noktalar) {
    if (std::abs(p.distance(merkez) - r) > CEMBERDE_MM || std::abs((p - merkez).dot(normal)) > CEMBERDE_MM) {
      return std::nullopt;
    }
  }
  return Daire{merkez, normal, r, noktalar};
}

/// Arcs of one circle, as exporters split a circle into halves, taken together.
std::vector<Daire> daireler(std::span<const Points3> kenarlar) {
  constexpr double AYNI_DAIRE_MM = 0.01;
  std::vector<Daire> sonuc;
  for (const Points3& kenar : kenarlar) {
    std::optional<Daire> yay = daire(kenar);
    if (!yay) continue;
    const auto ayni = std::ranges::find_if(sonuc, [&](const Daire& d) {
      return d.merkez.distance(yay->merkez) < AYNI_DAIRE_MM && std::abs(d.r - yay->r) < AYNI_DAIRE_MM &&
             paralel(d.normal, yay->normal);
    });
    if (ayni == sonuc.end()) {
      sonuc.push_back(std::move(*yay));
    } else {
      ayni->noktalar.insert(ayni->noktalar.end(), yay->noktalar.begin(), yay->noktalar.end());
    }
  }
  return sonuc;
}

}  // namespace

DarKesit::DarKesit(const Yuzler& yuzler, double kalinlik) : merkezler_(std::max(kalinlik, 1.0)), kalinlik_(kalinlik) {
  for (const Silindir& silindir : yuzler.silindir) {
    if (silindir.r <= 0) continue;
    const Vec3 merkez = geom::mean(silindir.kenar_noktalari);
    if (!kapali_mi(silindir.kenar_noktalari, silindir.loc, silindir.yon)) continue;
    bogazlar_.push_back({merkez, silindir.yon, silindir.r, &silindir.kenar_noktalari});
    merkezler_.add(merkez);
  }
  for (Daire& bel : daireler(yuzler.koni_kenarlari)) {
    if (!kapali_mi(bel.noktalar, bel.merkez, bel.normal)) continue;
    belleri_.push_back(std::move(bel.noktalar));
    bogazlar_.push_back({bel.merkez, bel.normal, bel.r, nullptr});
    merkezler_.add(bel.merkez);
  }
  // The points of a waist stay where they are once all are in.
  for (std::size_t i = 0, bel = 0; i < bogazlar_.size(); ++i) {
    if (!bogazlar_[i].noktalar) bogazlar_[i].noktalar = &belleri_[bel++];
  }
}

bool DarKesit::daraltir(const Bogaz& bogaz, const Yuz& yuz, const Points2& duz) const {
  // The section lies within the sheet behind the face, about its normal, and its circle within the loop.
  const double derinlik = -(bogaz.merkez - yuz.konum).dot(yuz.normal);
  if (derinlik <= 0 || derinlik >= kalinlik_) return false;
  if (!paralel(bogaz.eksen, yuz.normal)) return false;
  const Vec2 eksen = yuz.iki(bogaz.merkez);
  return geom::inside(eksen, duz) && geom::boundary_distance(eksen, duz) > bogaz.r + EN_AZ_DARLIK_MM;
}

DarKesit::Kesit DarKesit::kesit(const Yuz& yuz, const Halka& delik) const {
  Points3 noktalar = cokgen(delik);
  if (bogazlar_.empty() || noktalar.size() < 3) return {std::move(noktalar)};
  const Vec3 orta = geom::mean(noktalar);
  double dis_r = 0;
  for (const Vec3 p : noktalar) dis_r = std::max(dis_r, p.distance(orta));
  const Points2 duz = yuz.iki(delik);

  const Bogaz* en_dar = nullptr;
  for (const std::size_t i : merkezler_.within(orta, std::hypot(dis_r, kalinlik_))) {
    const Bogaz& aday = bogazlar_[i];
    if (daraltir(aday, yuz, duz) && (!en_dar || aday.r < en_dar->r)) en_dar = &aday;
  }
  if (!en_dar) return {std::move(noktalar)};

  Points2 izdusum;
  for (const Vec3 p : *en_dar->noktalar) izdusum.push_back(yuz.iki(p));
  Kesit kesit{.r = en_dar->r};
  for (const Vec2 p : geom::convex_hull(izdusum)) kesit.noktalar.push_back(yuz.konum + yuz.x * p.x + yuz.y * p.y);
  return kesit;
}

}  // namespace morvel::sheetgeom
