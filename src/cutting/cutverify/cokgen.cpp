// Crossing, distance and overlap of outlines. Boxes rule out most pairs of edges before any is measured.
#include "cutting/cutverify/cokgen.h"

#include <algorithm>
#include <utility>

#include "base/error.h"
#include "base/geometry.h"

namespace morvel::cutverify {
namespace {

// Tests outlines against each other by their edges and vertices. Each outline is wrapped with its
// box, and only the edges whose boxes reach the region in question are kept. Overlap is a true
// crossing of edges or a point of one outline lying deep enough inside the other; distance is
// measured from vertices to edges, in both directions. The pair search asks for overlap first,
// since the distance holds only for outlines that do not cross.
constexpr double kDokunmaMm = 1e-6;
constexpr double kYoklamaDerinligiMm = 0.5;  // How far inside its edge a probe point lies.

// Only views the points, so the caller's array must outlive it. Refusing an empty outline here is
// what lets the later steps take the last point unchecked.
struct Kontur {
  explicit Kontur(std::span<const Vec2> koseler) : noktalar(koseler), kutu(Box2::of(koseler)) {
    if (koseler.empty()) throw InvalidValue("Parçanın dış konturunda nokta yok");
  }

  std::span<const Vec2> noktalar;
  Box2 kutu;
};

struct Kenar {
  Vec2 bas;
  Vec2 son;
  Box2 kutu;

  /// Positive for a point to the left of the edge.
  double taraf(Vec2 nokta) const { return (son - bas).cross(nokta - bas); }
  // Strictly below 0, so an end that lies on the line does not count. For the edge (0,0)-(10,0),
  // the ends (5,-1) and (5,1) give -10 and 10 and are separated; (5,0) and (5,1) give 0 and 10 and
  // are not.
  bool ayirir(const Kenar& diger) const { return taraf(diger.bas) * taraf(diger.son) < 0; }
};

std::vector<Kenar> bolgedeki_kenarlar(const Kontur& kontur, const Box2& bolge) {
  std::vector<Kenar> kenarlar;
  // Starting from the last point makes the closing edge the first one.
  Vec2 bas = kontur.noktalar.back();
  for (const Vec2 son : kontur.noktalar) {
    Box2 kutu{bas, bas};
    kutu.add(son);
    if (kutu.intersects(bolge)) kenarlar.push_back({bas, son, kutu});
    bas = son;
  }
  return kenarlar;
}

bool caprazlanir(const Kontur& a, const Kontur& b) {
  if (!a.kutu.intersects(b.kutu)) return false;
  const auto b_kenarlari = bolgedeki_kenarlar(b, a.kutu);
  return std::ranges::any_of(bolgedeki_kenarlar(a, b.kutu), [&](const Kenar& kenar) {
    return std::ranges::any_of(b_kenarlari, [&](const Kenar& diger) {
      // Both directions are needed: one alone only shows that an edge crosses the endless line
      // through the other.
      return kenar.kutu.intersects(diger.kutu) && kenar.ayirir(diger) && diger.ayirir(kenar);
    });
  });
}

/// The least distance from a vertex of `a` to an edge of `b`, or `sinir` when none is nearer than that.
double kose_mesafesi(const Kontur& a, const Kontur& b, double sinir) {
  const auto kenarlar = bolgedeki_kenarlar(b, a.kutu.grown(sinir));
  for (const Vec2 kose : a.noktalar) {
    // sinir shrinks with each nearer edge found, so later vertices search a smaller box.
    const Box2 cevre = Box2{kose, kose}.grown(sinir);
    if (!cevre.intersects(b.kutu)) continue;
    for (const Kenar& kenar : kenarlar) {
      if (cevre.intersects(kenar.kutu)) sinir = std::min(sinir, geom::segment_distance(kose, kenar.bas, kenar.son));
    }
  }
  return sinir;
}

/// The distance between outlines that do not cross, as far as it is below `sinir`.
double aralik(const Kontur& a, const Kontur& b, double sinir) {
  // Two segments that do not cross are nearest at an end of one of them, so vertices against
  // edges, both ways, suffice. The first result limits the second search.
  return kose_mesafesi(a, b, kose_mesafesi(b, a, sinir));
}

/// A point just inside the middle of an edge. Vertices alone would miss two outlines that coincide.
Vec2 yoklama_noktasi(const Kenar& kenar, const Kontur& kontur) {
  // A repeated point gives an edge without a direction to normalise.
  if (kenar.bas == kenar.son) return kenar.bas;
  const Vec2 orta = (kenar.bas + kenar.son) / 2;
  const Vec2 sola = (kenar.son - kenar.bas).normalized().perpendicular() * kYoklamaDerinligiMm;
  // Outlines may run either way, so the side that lies inside has to be tried.
  return geom::inside(orta + sola, kontur.noktalar) ? orta + sola : orta - sola;
}

bool icine_girer(const Kontur& a, const Kontur& b, double eps) {
  const auto kesin_icinde = [&](Vec2 nokta) {
    return b.kutu.contains(nokta) && geom::inside(nokta, b.noktalar) &&
           geom::boundary_distance(nokta, b.noktalar) > eps;
  };
  // The box grows by the probe depth because an edge just outside it can still have its probe
  // inside.
  return std::ranges::any_of(bolgedeki_kenarlar(a, b.kutu.grown(kYoklamaDerinligiMm)), [&](const Kenar& kenar) {
    return kesin_icinde(kenar.bas) || kesin_icinde(yoklama_noktasi(kenar, a));
  });
}

bool cakisir(const Kontur& a, const Kontur& b, double eps) {
  // Both directions, because an outline lying wholly inside another may be found only from its own
  // points. A crossing counts however shallow it is; eps limits only the other two tests.
  return caprazlanir(a, b) || icine_girer(a, b, eps) || icine_girer(b, a, eps);
}

}  // namespace

bool caprazlanir(std::span<const Vec2> a, std::span<const Vec2> b) { return caprazlanir(Kontur(a), Kontur(b)); }

double seg_mesafe(std::span<const Vec2> a, std::span<const Vec2> b) {
  const double mesafe = aralik(Kontur(a), Kontur(b), kInfinity);
  // Crossing outlines can have all their vertices far apart, so a positive distance needs this
  // test. At a distance of practically 0 it is spared.
  return mesafe > kDokunmaMm && caprazlanir(a, b) ? 0 : mesafe;
}

bool cakisir(std::span<const Vec2> a, std::span<const Vec2> b, double eps) {
  return cakisir(Kontur(a), Kontur(b), eps);
}

std::array<Vec2, 9> yazi_koseleri(const cutgeom::EtiketYeri& yer) {
  Vec2 yarim = yer.blok() / 2;
  // A label at 90 degrees stands upright: a block of 80 x 20 reaches 10 sideways and 40 up and
  // down.
  if (yer.aci == 90) std::swap(yarim.x, yarim.y);
  std::array<Vec2, 9> noktalar;
  auto nokta = noktalar.begin();
  for (const int yatay : {-1, 0, 1}) {
    for (const int dikey : {-1, 0, 1}) *nokta++ = {yer.cx + yatay * yarim.x, yer.cy + dikey * yarim.y};
  }
  return noktalar;
}

bool kenar_payini_asar(const Box2& parca, const Box2& levha, double kenar) {
  // With a margin of 10 a piece may come to 9.6 mm from the sheet's edge, but not to 9.4.
  return !levha.grown(-kenar).grown(TOLERANS_MM).contains(parca);
}

std::vector<YakinCift> yakin_ciftler(std::span<const std::span<const Vec2>> konturlar, double bosluk) {
  const std::vector<Kontur> parcalar(konturlar.begin(), konturlar.end());
  const double en_az = bosluk - TOLERANS_MM;
  std::vector<YakinCift> ciftler;
  for (std::size_t ilk = 0; ilk < parcalar.size(); ++ilk) {
    const Box2 cevre = parcalar[ilk].kutu.grown(bosluk);
    for (std::size_t ikinci = ilk + 1; ikinci < parcalar.size(); ++ikinci) {
      if (!cevre.intersects(parcalar[ikinci].kutu)) continue;
      // When no edge is nearer than bosluk, aralik returns bosluk itself, which is above en_az, so
      // the pair is not reported.
      if (cakisir(parcalar[ilk], parcalar[ikinci], CAKISMA_PAYI_MM)) {
        ciftler.push_back({ilk, ikinci, true});
      } else if (const double mesafe = aralik(parcalar[ilk], parcalar[ikinci], bosluk); mesafe < en_az) {
        ciftler.push_back({ilk, ikinci, false, mesafe});
      }
    }
  }
  return ciftler;
}

}  // namespace morvel::cutverify
