// Edges held to a cone, a torus or a B-spline surface.
#include "geometry/sheetgeom/sapma.h"

#include <algorithm>
#include <cmath>

#include "geometry/sheetgeom/spline.h"
#include "geometry/sheetgeom/vektor.h"
#include "intake/step/parametre.h"

namespace morvel::sheetgeom {
namespace {

/// Calls `f` with every point of the loops: the samples of each edge and the points between them.
template <typename F>
void her_nokta(std::span<const Halka> halkalar, F f) {
  for (const Halka& halka : halkalar) {
    for (const HalkaKenari& kenar : halka) {
      for (const Vec3 p : kenar.noktalar) f(p);
      for (const Vec3 p : kenar.ara_noktalar) f(p);
    }
  }
}

/// The farthest of `uzaklik` over every point of the loops.
template <typename Uzaklik>
double en_uzak(std::span<const Halka> halkalar, Uzaklik uzaklik) {
  double sapma = 0;
  her_nokta(halkalar, [&](Vec3 p) { sapma = std::max(sapma, uzaklik(p)); });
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

/// A CONICAL_SURFACE: its placement and its radius there. Exporters write the semi-angle in radians whatever angle
/// unit the file declares, so its slope is taken from the edges themselves, as the line through the radius at the
/// placement that they lie nearest to in the plane of radius and height: a placement moved, along the axis or off
/// it, leaves no one line that they lie on.
std::optional<double> koniden_sapma(const Okuyucu& ok, VarlikNo yuzey, std::span<const Halka> halkalar) {
  const auto nitelikler = step::nitelikler(ok.param(yuzey));
  if (nitelikler.size() < 3) return std::nullopt;
  const std::vector<double> yaricap = step::sayilar(nitelikler[2]);
  if (yaricap.size() != 1) return std::nullopt;
  const Cerceve eksen = ok.eksen(ok.ilk_ref(yuzey));
  const auto duzlemde = [&](Vec3 p) {
    const Vec3 v = p - eksen.konum;
    return Vec2{dik_bilesen(v, eksen.z).length() - yaricap[0], v.dot(eksen.z)};
  };
  // The slope of least squares: the radius grows by `egim` for each mm of height.
  double hr = 0;
  double hh = 0;
  her_nokta(halkalar, [&](Vec3 p) {
    const Vec2 q = duzlemde(p);
    hr += q.y * q.x;
    hh += q.y * q.y;
  });
  const double egim = hh > 0 ? hr / hh : 0;
  return en_uzak(halkalar, [&](Vec3 p) {
    const Vec2 q = duzlemde(p);
    return std::abs(q.x - egim * q.y) / std::hypot(1.0, egim);
  });
}

}  // namespace

std::optional<double> yuzeyden_sapma(const Okuyucu& ok, VarlikNo yuzey, std::span<const Halka> halkalar,
                                     std::optional<SplineYuzeyi>* okunan) {
  const std::size_t onceki_not = ok.not_sayisi();
  const step::Varlik* varlik = ok.varlik(yuzey);
  if (!varlik) return std::nullopt;
  if (varlik->tip == "TOROIDAL_SURFACE") return simitten_sapma(ok, yuzey, halkalar);
  if (varlik->tip == "CONICAL_SURFACE") return koniden_sapma(ok, yuzey, halkalar);
  std::optional<SplineYuzeyi> spline = spline_yuzeyi(ok, *varlik);
  if (!spline) return std::nullopt;
  const bool notsuz = ok.not_sayisi() == onceki_not;
  double sapma = 0;
  {
    SplineYakini yakin(*spline);
    sapma = en_uzak(halkalar, [&](Vec3 p) { return yakin.uzaklik(p, ok.tolerans_mm()); });
  }
  if (okunan && notsuz) *okunan = std::move(spline);
  return sapma;
}

}  // namespace morvel::sheetgeom
