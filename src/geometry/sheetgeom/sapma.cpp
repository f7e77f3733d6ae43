// Edges held to a torus or a B-spline surface.
#include "geometry/sheetgeom/sapma.h"

#include <algorithm>
#include <cmath>

#include "geometry/sheetgeom/spline.h"
#include "geometry/sheetgeom/vektor.h"
#include "okuyucu/step/parametre.h"

namespace morvel::sheetgeom {
namespace {

/// The farthest of `uzaklik` over every point of the loops.
template <typename Uzaklik>
double en_uzak(std::span<const Halka> halkalar, Uzaklik uzaklik) {
  double sapma = 0;
  for (const Halka& halka : halkalar) {
    for (const HalkaKenari& kenar : halka) {
      for (const Vec3 p : kenar.noktalar) sapma = std::max(sapma, uzaklik(p));
    }
  }
  return sapma;
}

/// A TOROIDAL_SURFACE: its placement, the radius of the circle of centres and that of the tube.
std::optional<double> simitten_sapma(const Okuyucu& ok, VarlikNo yuzey, std::span<const Halka> halkalar) {
  const auto nitelikler = step::nitelikler(ok.param(yuzey));
  if (nitelikler.size() < 4) return std::nullopt;
  const std::vector<double> buyuk = step::sayilar(nitelikler[2]);
  const std::vector<double> kucuk = step::sayilar(nitelikler[3]);
  if (buyuk.size() != 1 || kucuk.size() != 1) return std::nullopt;
  const Cerceve eksen = ok.eksen(ok.ilk_ref(yuzey));
  return en_uzak(halkalar, [&](Vec3 p) {
    const Vec3 v = p - eksen.konum;
    const double yukseklik = v.dot(eksen.z);
    const double yaricap = dik_bilesen(v, eksen.z).length();
    return std::abs(std::hypot(yaricap - buyuk[0], yukseklik) - kucuk[0]);
  });
}

}  // namespace

std::optional<double> yuzeyden_sapma(const Okuyucu& ok, VarlikNo yuzey, std::span<const Halka> halkalar) {
  const step::Varlik* varlik = ok.varlik(yuzey);
  if (!varlik) return std::nullopt;
  if (varlik->tip == "TOROIDAL_SURFACE") return simitten_sapma(ok, yuzey, halkalar);
  const std::optional<SplineYuzeyi> spline = spline_yuzeyi(ok, *varlik);
  if (!spline) return std::nullopt;
  SplineYakini yakin(*spline);
  return en_uzak(halkalar, [&](Vec3 p) { return yakin.uzaklik(p, ok.tolerans_mm()); });
}

}  // namespace morvel::sheetgeom
