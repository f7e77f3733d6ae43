// The arcs of a flat pattern, found in its chained paths by the chords noted as the faces were laid flat.
#include "geometry/sheetgeom/yay.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "base/geometry.h"

namespace morvel::sheetgeom {
namespace {

/// Points laid flat by one motion agree to rounding. Where the chaining joined two ends a hair apart and kept the
/// other one, the chord is not found and is cut straight, as before.
constexpr double AYNI_UC_MM = 1e-6;
/// Two arcs of one circle, as exporters split a circle into halves, have one centre and radius to rounding.
constexpr double AYNI_CEMBER_MM = 1e-6;
/// How far a sampled point may lie off the circle through three others: rounding, which grows with the radius.
constexpr double CEMBERDE_MM = 1e-6;
constexpr double CEMBERDE_ORANI = 1e-9;
/// Three points this near to one line fix no centre that rounding leaves in place.
constexpr double DOGRUSAL_SIN = 1e-9;
constexpr double TAM_TUR = 2 * std::numbers::pi;
constexpr double CEYREK = std::numbers::pi / 2;

std::optional<Vec2> merkez(Vec2 a, Vec2 b, Vec2 c) {
  const Vec2 u = b - a;
  const Vec2 v = c - a;
  const double capraz = u.cross(v);
  if (!(std::abs(capraz) > DOGRUSAL_SIN * u.length() * v.length())) return std::nullopt;
  const double uu = u.dot(u);
  const double vv = v.dot(v);
  return a + Vec2{v.y * uu - u.y * vv, u.x * vv - v.x * uu} / (2 * capraz);
}

bool cemberde(std::span<const Vec2> noktalar, Vec2 merkez, double r) {
  const double pay = CEMBERDE_MM + CEMBERDE_ORANI * r;
  return std::ranges::all_of(noktalar, [&](Vec2 p) { return std::abs(p.distance(merkez) - r) <= pay; });
}

/// The turn from `a` to `b` about `merkez`, counter-clockwise positive, in (−π, π].
double donus(Vec2 a, Vec2 b, Vec2 merkez) {
  const Vec2 u = a - merkez;
  const Vec2 v = b - merkez;
  return std::atan2(u.cross(v), u.dot(v));
}

/// The centre of the arc from `a` to `b` that turns by 4 atan(bukey).
Vec2 bukey_merkezi(Vec2 a, Vec2 b, double bukey) {
  return (a + b) * 0.5 + (b - a).perpendicular() * ((1 - bukey * bukey) / (4 * bukey));
}

}  // namespace

void Yaylar::yay(std::span<const Vec2> noktalar) {
  const std::size_t n = noktalar.size();
  if (n < 3) return;
  const bool kapali = noktalar.front().distance(noktalar.back()) <= AYNI_UC_MM;
  const std::optional<Vec2> m = kapali ? merkez(noktalar[0], noktalar[n / 3], noktalar[2 * n / 3])
                                       : merkez(noktalar[0], noktalar[n / 2], noktalar[n - 1]);
  if (!m) return;
  const double r = noktalar.front().distance(*m);
  if (!cemberde(noktalar, *m, r)) return;
  const std::size_t no = cember(*m, r);
  for (std::size_t i = 1; i < n; ++i) kiris(noktalar[i - 1], noktalar[i], no);
}

void Yaylar::daire(std::span<const Vec2> koseler, double r) {
  const std::size_t n = koseler.size();
  if (n < 3) return;
  const std::optional<Vec2> m = merkez(koseler[0], koseler[n / 3], koseler[2 * n / 3]);
  if (!m || !cemberde(koseler, *m, r)) return;
  const std::size_t no = cember(*m, r);
  for (std::size_t i = 0; i < n; ++i) kiris(koseler[i], koseler[(i + 1) % n], no);
}

std::size_t Yaylar::cember(Vec2 merkez, double r) {
  for (const std::size_t i : merkezler_.within(merkez, AYNI_CEMBER_MM)) {
    if (std::abs(cemberler_[i].r - r) <= AYNI_CEMBER_MM) return i;
  }
  cemberler_.push_back({merkez, r});
  return merkezler_.add(merkez);
}

void Yaylar::kiris(Vec2 a, Vec2 b, std::size_t cember) {
  if (a.distance(b) <= AYNI_UC_MM) return;
  bas_uclari_.add(a);
  kirisler_.push_back({b, cember});
}

std::optional<std::size_t> Yaylar::kirisi(Vec2 a, Vec2 b) const {
  for (const auto& [bas, son] : {std::pair(a, b), std::pair(b, a)}) {
    const auto sonu_tutar = [&](std::size_t i) { return kirisler_[i].son.distance(son) <= AYNI_UC_MM; };
    if (const std::optional<std::size_t> i = bas_uclari_.first_within(bas, AYNI_UC_MM, sonu_tutar))
      return kirisler_[*i].cember;
  }
  return std::nullopt;
}

Yol Yaylar::yol(std::span<const Vec2> halka) const {
  const std::size_t n = halka.size();
  std::vector<std::optional<std::size_t>> kenarlar(n);
  for (std::size_t i = 0; i < n && !kirisler_.empty(); ++i) kenarlar[i] = kirisi(halka[i], halka[(i + 1) % n]);
  return yollastir(halka, kenarlar);
}

Yol Yaylar::yollastir(std::span<const Vec2> halka, std::span<const std::optional<std::size_t>> kenarlar) const {
  const std::size_t n = halka.size();
  const auto sonraki = [&](std::size_t i) { return (i + 1) % n; };
  // Each turn is asked for up to four times.
  std::vector<double> donusler(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (kenarlar[i]) donusler[i] = donus(halka[i], halka[sonraki(i)], cemberler_[*kenarlar[i]].merkez);
  }
  const auto don = [&](std::size_t i) { return donusler[i]; };
  // An edge goes on with the arc of the edge before it where both are chords of one circle turning the same way.
  const auto surer = [&](std::size_t i) {
    const std::size_t onceki = (i + n - 1) % n;
    return kenarlar[i] && kenarlar[onceki] == kenarlar[i] && (don(i) > 0) == (don(onceki) > 0);
  };
  std::size_t bas = 0;
  while (bas < n && surer(bas)) ++bas;
  if (n >= 3 && bas == n) {
    const Cember& c = cemberler_[*kenarlar[0]];
    const double yon = geom::signed_area(halka) > 0 ? 1 : -1;
    return {{halka[0], yon}, {c.merkez * 2 - halka[0], yon}};
  }

  Yol yol;
  for (std::size_t adim = 0; adim < n;) {
    const std::size_t i = (bas + adim) % n;
    double aci = 0;
    std::size_t j = i;
    if (kenarlar[i]) {
      do {
        aci += don(j);
        j = sonraki(j);
        ++adim;
      } while (adim < n && surer(j));
    } else {
      ++adim;
    }
    yol.push_back({halka[i], std::tan(aci / 4)});
  }
  return yol;
}

std::optional<std::pair<Vec2, double>> tam_daire(const Yol& yol) {
  if (yol.size() != 2 || std::abs(yol[0].bukey) != 1 || yol[0].bukey != yol[1].bukey) return std::nullopt;
  return std::pair((yol[0].nokta + yol[1].nokta) * 0.5, yol[0].nokta.distance(yol[1].nokta) / 2);
}

double yay_payi(std::span<const Vec2> noktalar, double pay_mm) {
  const std::size_t n = noktalar.size();
  if (n < 3) return 0;
  // The samples within an edge lie on its circle to rounding; its two ends, on which the edges meet, may not.
  const std::span<const Vec2> ic = n >= 5 ? noktalar.subspan(1, n - 2) : noktalar;
  const std::optional<Vec2> m = merkez(ic.front(), ic[ic.size() / 2], ic.back());
  if (!m) return 0;
  const double r = ic.front().distance(*m);
  const double uclarda = std::max(pay_mm, CEMBERDE_MM + CEMBERDE_ORANI * r);
  if (!cemberde(ic, *m, r) ||
      !std::ranges::all_of(noktalar, [&](Vec2 p) { return std::abs(p.distance(*m) - r) <= uclarda; }))
    return 0;
  double pay = 0;
  for (std::size_t i = 1; i < n; ++i) {
    const double aci = donus(noktalar[i - 1], noktalar[i], *m);
    pay += std::copysign(r * r * (std::abs(aci) - std::sin(std::abs(aci))) / 2, aci);
  }
  return pay;
}

double isaretli_alan(const Yol& yol) {
  double alan = 0;
  for (std::size_t i = 0; i < yol.size(); ++i) {
    const Kose& a = yol[i];
    const Vec2 b = yol[(i + 1) % yol.size()].nokta;
    alan += a.nokta.cross(b) / 2;
    if (a.bukey == 0) continue;
    const double aci = 4 * std::atan(std::abs(a.bukey));
    const double r = a.nokta.distance(b) / (2 * std::sin(aci / 2));
    alan += std::copysign(r * r * (aci - std::sin(aci)) / 2, a.bukey);
  }
  return alan;
}

Box2 kutusu(const Yol& yol) {
  Box2 kutu;
  for (std::size_t i = 0; i < yol.size(); ++i) {
    const Kose& a = yol[i];
    const Vec2 b = yol[(i + 1) % yol.size()].nokta;
    kutu.add(a.nokta);
    if (a.bukey == 0 || a.nokta == b) continue;
    const Vec2 m = bukey_merkezi(a.nokta, b, a.bukey);
    const double r = m.distance(b);
    const double aci = 4 * std::atan(a.bukey);
    const double ilk = (a.nokta - m).angle();
    // The points where x or y turns round, at the quarter turns that the arc passes.
    for (int ceyrek = 0; ceyrek < 4; ++ceyrek) {
      const double yon = ceyrek * CEYREK;
      const double gecen = std::remainder(aci > 0 ? yon - ilk : ilk - yon, TAM_TUR);
      if ((gecen < 0 ? gecen + TAM_TUR : gecen) <= std::abs(aci)) kutu.add(m + Vec2::polar(r, yon));
    }
  }
  return kutu;
}

}  // namespace morvel::sheetgeom
