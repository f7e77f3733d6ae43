// Plane curve arithmetic; no kernel is involved.
#include "cad/kernel/kovexcore/sketch/egri.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/number.h"

namespace morvel::kovexcore {
namespace {

constexpr double TAM_TUR = 2 * std::numbers::pi;

/// Three points whose determinant (four times their triangle's area, in mm²) is smaller lie on one line.
constexpr double DOGRUSALLIK_SINIRI = 1e-12;

/// The counter-clockwise turn from one angle to another, in [0, 2π).
double ileri(double acidan, double aciya) { return num::mod(aciya - acidan, TAM_TUR); }

// Bernstein form of the cubic: the four weights sum to 1, so the point is a weighted mean of the
// poles. At t = 0 it is the first pole itself, at t = 1 the last.
Vec2 bezier_noktasi(const Bezier& kutuplar, double t) {
  const double u = 1 - t;
  return u * u * u * kutuplar[0] + 3 * u * u * t * kutuplar[1] + 3 * u * t * t * kutuplar[2] + t * t * t * kutuplar[3];
}

}  // namespace

// The test covers a square, not a circle: with a tolerance of 0.0001, points 0.0001 apart in both
// x and y still meet, although their distance is about 0.00014.
bool yakin(Vec2 p, Vec2 q, double tolerans) {
  return std::abs(p.x - q.x) <= tolerans && std::abs(p.y - q.y) <= tolerans;
}

// The centre is equally far from all three points. For a = (1, 0), b = (-1, 0), m = (0, 1) the
// determinant is -4 and both numerators are 0, which gives centre (0, 0) and radius 1. The
// determinant's sign depends on the order of the points and cancels in the division.
Cember yay_merkez(Vec2 a, Vec2 b, Vec2 m) {
  const double determinant = 2 * (a.x * (b.y - m.y) + b.x * (m.y - a.y) + m.x * (a.y - b.y));
  // Must come before the division. Two coinciding points also give 0, so an arc whose ends
  // coincide throws here.
  if (std::abs(determinant) < DOGRUSALLIK_SINIRI) throw KovexHata("Yay noktaları aynı doğru üzerinde");
  const Vec2 merkez = {
      (a.dot(a) * (b.y - m.y) + b.dot(b) * (m.y - a.y) + m.dot(m) * (a.y - b.y)) / determinant,
      (a.dot(a) * (m.x - b.x) + b.dot(b) * (a.x - m.x) + m.dot(m) * (b.x - a.x)) / determinant,
  };
  return {merkez, a.distance(merkez)};
}

Points2 yay_ornekle(Vec2 a, Vec2 b, Vec2 m, int adim) {
  const auto [merkez, yaricap] = yay_merkez(a, b, m);
  const double bas = (a - merkez).angle();
  const double son = (b - merkez).angle();
  // The arc runs counter-clockwise if that way reaches `m` no later than `b`. With a at 0, b at π
  // and m at 3π/2, `m` would come after `b`, so the turn is -π.
  const bool saat_tersi = ileri(bas, (m - merkez).angle()) <= ileri(bas, son);
  const double donus = saat_tersi ? ileri(bas, son) : -ileri(son, bas);

  Points2 noktalar;
  for (int i = 0; i <= adim; ++i) noktalar.push_back(merkez + Vec2::polar(yaricap, bas + num::divide(donus * i, adim)));
  return noktalar;
}

std::vector<Bezier> spline_bezier(std::span<const Vec2> nok) {
  std::vector<Bezier> parcalar;
  // Writing i + 1 on the left keeps an empty list from wrapping size() - 1 around. Fewer than two
  // points give no segment.
  for (std::size_t i = 0; i + 1 < nok.size(); ++i) {
    const Vec2 onceki = nok[i > 0 ? i - 1 : 0];
    const Vec2 bas = nok[i];
    const Vec2 son = nok[i + 1];
    const Vec2 sonraki = nok[std::min(i + 2, nok.size() - 1)];
    // The tangent at a point is half the step between its neighbours, and a Bézier leg is a third
    // of the tangent, hence the 6. For (0, 0), (6, 0), (12, 6) the first segment has control
    // points (1, 0) and (4, -1).
    parcalar.push_back({bas, bas + (son - onceki) / 6, son - (sonraki - bas) / 6, son});
  }
  return parcalar;
}

Points2 spline_ornekle(std::span<const Vec2> nok, int adim) {
  Points2 noktalar;
  for (const Bezier& parca : spline_bezier(nok)) {
    // Stops before t = 1, because that point is the start of the next segment and would appear
    // twice.
    for (int i = 0; i < adim; ++i) noktalar.push_back(bezier_noktasi(parca, static_cast<double>(i) / adim));
  }
  return noktalar;
}

Points2 elips_ornekle(const EskizSekli& elips, int adim) {
  const Vec2 x_ekseni = Vec2::polar(1, elips.aci);
  Points2 noktalar;
  for (int i = 0; i < adim; ++i) {
    // This is the parameter of the ellipse, not the direction of the point: with rx = 2 and ry =
    // 1, π/4 gives about (1.41, 0.71) along the axes.
    const double aci = TAM_TUR * i / adim;
    noktalar.push_back(elips.c + elips.rx * std::cos(aci) * x_ekseni +
                       elips.ry * std::sin(aci) * x_ekseni.perpendicular());
  }
  return noktalar;
}

EskizSekilleri dikdortgen_kenarlari(const EskizSekli& dikdortgen) {
  const Points2 koseler = Box2{dikdortgen.a, dikdortgen.b}.corners();
  EskizSekilleri kenarlar;
  for (std::size_t i = 0; i < koseler.size(); ++i) {
    kenarlar.push_back(EskizSekli::cizgi(koseler[i], koseler[(i + 1) % koseler.size()]));
  }
  return kenarlar;
}

Box2 sekil_kutusu(std::span<const EskizSekli> sekiller) {
  Box2 sinir;
  for (const EskizSekli& sekil : sekiller) {
    switch (sekil.t) {
      case SekilTuru::cizgi:
      case SekilTuru::dikdortgen:
        sinir.add(sekil.a);
        sinir.add(sekil.b);
        break;
      case SekilTuru::yay:
        sinir.add(Box2::of(yay_ornekle(sekil.a, sekil.b, sekil.m)));
        break;
      case SekilTuru::daire:
        // A negative radius counts by its size; without abs it would shrink the box instead of
        // growing it.
        sinir.add(Box2{sekil.c, sekil.c}.grown(std::abs(sekil.r)));
        break;
      case SekilTuru::elips:
        sinir.add(Box2::of(elips_ornekle(sekil)));
        break;
      case SekilTuru::spline:
        sinir.add(Box2::of(spline_ornekle(sekil.nok)));
        // The sampling omits the last point. For a spline of a single point, which has no
        // segments, this is the only point added.
        if (!sekil.nok.empty()) sinir.add(sekil.nok.back());
        break;
      default:
        break;
    }
  }
  if (sinir.empty()) throw KovexHata("Profilde şekil yok");
  return sinir;
}

}  // namespace morvel::kovexcore
