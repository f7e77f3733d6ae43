// The flux of p·n through single faces, from which the volume of a solid adds up.
#include "geometry/sheetgeom/hacim.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace morvel::sheetgeom {
namespace {

/// How far the points of a circle on a cone may stray from one height and one radius about its axis.
constexpr double KONI_SAPMA_MM = 1e-4;
/// How far apart two circles of a cone must lie along its axis for its slope to be read from them.
constexpr double KONI_YUKSEKLIK_MM = 1e-3;

// On a surface turned about an axis, p = c + s·a + r(s)·ρ(θ) with ρ = cos θ·u + sin θ·v and r(s) = r₀ + e·s (a
// cylinder where e = 0, a cone otherwise), the outward normal is (ρ − e·a)/√(1 + e²) and dA = r √(1 + e²) dθ ds.
// The terms in s cancel, so the flux is ∬ r(s) (c·ρ + k) dθ ds with k = r₀ − e·(c·a). Green's theorem turns that into
// ∮ −R(s) (c·ρ + k) dθ along its loops, R(s) = r₀·s + e·s²/2, which needs no seam: a circle across the axis simply
// runs through 2π. Each step along a loop is integrated exactly in θ at the mean of its two s, which is exact on a
// circle across the axis, where s stays, and on a line along the surface, where θ does. The sign of the domain's own
// area, ∮ −s dθ, tells which way the loops run.
double donel_akis(const Cerceve& eksen, double r0, double e, bool ters, std::span<const DonelAdim> adimlar, Vec3 o) {
  const Vec3 c = eksen.konum - o;
  const double cu = c.dot(eksen.x);
  const double cv = c.dot(eksen.y());
  const double k = r0 - e * c.dot(eksen.z);
  double akis = 0;
  double alan = 0;
  for (const auto& [t0, adim, s] : adimlar) {
    const double t1 = t0 + adim;
    const double tam = r0 * s + e * s * s / 2;
    akis -= tam * (cu * (std::sin(t1) - std::sin(t0)) - cv * (std::cos(t1) - std::cos(t0)) + k * adim);
    alan -= s * adim;
  }
  const double yon = (alan < 0 ? -1.0 : 1.0) * (ters ? -1.0 : 1.0);
  return yon * akis;
}

/// A circle's height along the axis and its radius about it; none for one off the axis.
std::optional<std::pair<double, double>> eksendeki_daire(const Cerceve& eksen, const HalkaKenari& kenar) {
  constexpr double SONSUZ = std::numeric_limits<double>::infinity();
  double s_alt = SONSUZ, s_ust = -SONSUZ, r_alt = SONSUZ, r_ust = -SONSUZ;
  for (const Vec3 p : kenar.noktalar) {
    const Vec3 d = p - eksen.konum;
    const double s = d.dot(eksen.z);
    const double r = (d - s * eksen.z).length();
    s_alt = std::min(s_alt, s);
    s_ust = std::max(s_ust, s);
    r_alt = std::min(r_alt, r);
    r_ust = std::max(r_ust, r);
  }
  if (!(s_ust - s_alt <= KONI_SAPMA_MM && r_ust - r_alt <= KONI_SAPMA_MM)) return std::nullopt;
  return std::pair{(s_alt + s_ust) / 2, (r_alt + r_ust) / 2};
}

}  // namespace

std::vector<DonelAdim> donel_adimlar(const Cerceve& eksen, std::span<const Halka> halkalar) {
  std::vector<DonelAdim> sonuc;
  std::size_t adet = 0;
  for (const Halka& halka : halkalar) cokgenin_noktalari(halka, [&](Vec3) { ++adet; });
  sonuc.reserve(adet);
  const Vec3 y = eksen.y();
  const auto teta = [&](Vec3 p) { return std::atan2((p - eksen.konum).dot(y), (p - eksen.konum).dot(eksen.x)); };
  const auto boyuna = [&](Vec3 p) { return (p - eksen.konum).dot(eksen.z); };
  for (const Halka& halka : halkalar) {
    // Each point's angle and height are where one step ends and the next begins.
    std::optional<std::pair<double, double>> ilk;
    double s0 = 0;
    double t0 = 0;
    const auto adim = [&](double s1, double t1) {
      sonuc.push_back({t0, std::remainder(t1 - t0, 2 * std::numbers::pi), (s0 + s1) / 2});
    };
    cokgenin_noktalari(halka, [&](Vec3 q) {
      const double t1 = teta(q);
      const double s1 = boyuna(q);
      if (ilk) {
        adim(s1, t1);
      } else {
        ilk = std::pair(s1, t1);
      }
      s0 = s1;
      t0 = t1;
    });
    if (ilk) adim(ilk->first, ilk->second);
  }
  return sonuc;
}

double donel_alan(std::span<const DonelAdim> adimlar) {
  double alan = 0;
  for (const DonelAdim& adim : adimlar) alan -= adim.s * adim.adim;
  return alan;
}

double duzlem_akisi(const Yuz& yuz, Vec3 o) { return (yuz.konum - o).dot(yuz.normal) * yuz.alan; }

double silindir_akisi(const Cerceve& eksen, double r, bool ters, std::span<const DonelAdim> adimlar, Vec3 o) {
  return donel_akis(eksen, r, 0, ters, adimlar, o);
}

std::optional<KoniOlcusu> koni_olcusu(const Cerceve& eksen, std::span<const Halka> halkalar) {
  std::vector<std::pair<double, double>> daireler;  // Height along the axis, radius.
  for (const Halka& halka : halkalar) {
    for (const HalkaKenari& kenar : halka) {
      if (kenar.kiris) return std::nullopt;
      if (kenar.tip == "LINE") continue;
      if (kenar.tip != "CIRCLE") return std::nullopt;
      const auto daire = eksendeki_daire(eksen, kenar);
      if (!daire) return std::nullopt;
      daireler.push_back(*daire);
    }
  }
  if (daireler.empty()) return std::nullopt;
  const auto [alt, ust] = std::ranges::minmax(daireler);
  if (!(ust.first - alt.first > KONI_YUKSEKLIK_MM)) return std::nullopt;
  const double e = (ust.second - alt.second) / (ust.first - alt.first);
  const double r0 = alt.second - e * alt.first;
  const bool konide = std::ranges::all_of(
      daireler, [&](const auto& daire) { return std::abs(r0 + e * daire.first - daire.second) <= KONI_SAPMA_MM; });
  if (!konide) return std::nullopt;
  return KoniOlcusu{r0, e};
}

std::optional<double> koni_akisi(const Cerceve& eksen, bool ters, std::span<const Halka> halkalar,
                                 std::span<const DonelAdim> adimlar, Vec3 o) {
  const std::optional<KoniOlcusu> koni = koni_olcusu(eksen, halkalar);
  if (!koni) return std::nullopt;
  return donel_akis(eksen, koni->r0, koni->e, ters, adimlar, o);
}

// With d square to the axis, z = (p − o)·d = z_c + r(s)·ρ_d(θ), z_c = (c − o)·d, ρ_d = ρ·d, and n·d dA = r ρ_d dθ ds,
// so the integral is ∬ (z_c r ρ_d + r² ρ_d²) dθ ds. Green's theorem turns it into ∮ −(F₁(s) ρ_d + F₂(s) ρ_d²) dθ with
// F₁ = z_c (r₀ s + e s²/2) and F₂ = ∫ r² ds, each step integrated exactly in θ at its mean s, as for the flux.
double dik_yonde_akis(const DonelYuz& yuz, Vec3 d, Vec3 o) {
  const Cerceve& eksen = yuz.eksen;
  const double zc = (eksen.konum - o).dot(d);
  const double du = d.dot(eksen.x);
  const double dv = d.dot(eksen.y());
  const double r0 = yuz.r0;
  const double e = yuz.e;
  // The primitives in θ of ρ_d and of ρ_d².
  const auto birinci = [&](double t) { return du * std::sin(t) - dv * std::cos(t); };
  const auto ikinci = [&](double t) {
    return du * du * (t / 2 + std::sin(2 * t) / 4) + dv * dv * (t / 2 - std::sin(2 * t) / 4) +
           du * dv * std::sin(t) * std::sin(t);
  };
  double akis = 0;
  double alan = 0;
  for (const auto& [t0, adim, s] : yuz.adimlar) {
    const double t1 = t0 + adim;
    const double f1 = zc * (r0 * s + e * s * s / 2);
    const double f2 = r0 * r0 * s + r0 * e * s * s + e * e * s * s * s / 3;
    akis -= f1 * (birinci(t1) - birinci(t0)) + f2 * (ikinci(t1) - ikinci(t0));
    alan -= s * adim;
  }
  const double yon = (alan < 0 ? -1.0 : 1.0) * (yuz.ters ? -1.0 : 1.0);
  return yon * akis;
}

// With d along the axis, σ = a·d = ±1, z = w + σ s with w = (c − o)·d, and n·d dA = −e σ r(s) dθ ds, so the integral
// is ∬ f(s) dθ ds with f = −e σ (w + σ s)(r₀ + e s), and Green's theorem turns it into ∮ −F(s) dθ, F' = f.
double eksen_yonunde_akis(const DonelYuz& yuz, Vec3 d, Vec3 o) {
  const double sigma = yuz.eksen.z.dot(d) < 0 ? -1.0 : 1.0;
  const double w = (yuz.eksen.konum - o).dot(d);
  const double r0 = yuz.r0;
  const double e = yuz.e;
  const auto F = [&](double s) {
    return -e * sigma * (w * r0 * s + (w * e + sigma * r0) * s * s / 2 + sigma * e * s * s * s / 3);
  };
  double akis = 0;
  double alan = 0;
  for (const auto& [t0, adim, s] : yuz.adimlar) {
    akis -= F(s) * adim;
    alan -= s * adim;
  }
  const double yon = (alan < 0 ? -1.0 : 1.0) * (yuz.ters ? -1.0 : 1.0);
  return yon * akis;
}

double oteleme_akisi(Vec3 yon, std::span<const Halka> halkalar, Vec3 o) {
  const Vec3 d = yon / yon.length();
  double akis = 0;
  for (const Halka& halka : halkalar) {
    const Points3 noktalar = cokgen(halka);
    for (std::size_t i = 0; i < noktalar.size(); ++i) {
      // Along a chord p → q, p × dp is p × q dτ and p·d runs linearly between its ends.
      const Vec3 p = noktalar[i] - o;
      const Vec3 q = noktalar[(i + 1) % noktalar.size()] - o;
      akis -= d.dot(p.cross(q)) * (p.dot(d) + q.dot(d)) / 2;
    }
  }
  return akis;
}

}  // namespace morvel::sheetgeom
