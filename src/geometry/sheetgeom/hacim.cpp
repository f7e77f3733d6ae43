// The flux of p·n through single faces, from which the volume of a solid adds up.
#include "geometry/sheetgeom/hacim.h"

#include <cmath>
#include <numbers>

namespace morvel::sheetgeom {

double duzlem_akisi(const Yuz& yuz) { return yuz.konum.dot(yuz.normal) * yuz.alan; }

// On the cylinder p = c + s·a + r·ρ(θ), with ρ = cos θ·u + sin θ·v, the outward normal is ρ and dA = r dθ ds, so the
// flux is r ∬ (c·ρ + r) dθ ds over the face's domain in (θ, s). Green's theorem turns that into ∮ −s (c·ρ + r) dθ
// along its loops, which needs no seam: a circle across the axis simply runs through 2π. Since the integrand depends
// on θ alone, each step along a loop is integrated exactly in θ at the mean of its two s. The sign of the domain's own
// area, ∮ −s dθ, tells which way the loops run.
double silindir_akisi(const Cerceve& eksen, double r, bool ters, std::span<const Halka> halkalar) {
  const Vec3 u = eksen.x;
  const Vec3 v = eksen.y();
  const double cu = eksen.konum.dot(u);
  const double cv = eksen.konum.dot(v);
  const auto teta = [&](Vec3 p) { return std::atan2((p - eksen.konum).dot(v), (p - eksen.konum).dot(u)); };
  const auto boyuna = [&](Vec3 p) { return (p - eksen.konum).dot(eksen.z); };

  double akis = 0;
  double alan = 0;
  for (const Halka& halka : halkalar) {
    const Points3 noktalar = cokgen(halka);
    for (std::size_t i = 0; i < noktalar.size(); ++i) {
      const Vec3 p = noktalar[i];
      const Vec3 q = noktalar[(i + 1) % noktalar.size()];
      const double t0 = teta(p);
      const double adim = std::remainder(teta(q) - t0, 2 * std::numbers::pi);
      const double t1 = t0 + adim;
      const double s = (boyuna(p) + boyuna(q)) / 2;
      akis -= s * (cu * (std::sin(t1) - std::sin(t0)) - cv * (std::cos(t1) - std::cos(t0)) + r * adim);
      alan -= s * adim;
    }
  }
  const double yon = (alan < 0 ? -1.0 : 1.0) * (ters ? -1.0 : 1.0);
  return yon * r * akis;
}

}  // namespace morvel::sheetgeom
