// Straight edges are gathered by the line that carries them, as intervals along it; circles by centre and radius.
#include "cad/drawing/kovexdraft/views/ortusme.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace morvel::kovexdraft {
namespace {

/// Edges of one view that lie this close, in model mm, are one; a piece left shorter than this is none.
constexpr double ORTUSME_MM = 1e-3;
/// Directions are compared to this many radians.
constexpr double YON_TOLERANSI = 1e-6;

/// A line by its direction, taken with x ≥ 0, and its distance from the origin, both rounded.
using Dogru = std::pair<long long, long long>;

struct Aralik {
  double bas = 0;
  double son = 0;
};

struct Cizgi {
  Dogru dogru;
  Vec2 yon;
  Aralik aralik;
};

/// The ends of a piece that is straight: a straight edge, or a curve seen edge on, which the kernel gives as a polyline
/// along one line, such as a hole's rim in a side view. Nothing for any other.
std::optional<std::pair<Vec2, Vec2>> duz_uclari(const GorunusParcasi& parca) {
  if (parca.t == ParcaTuru::daire || parca.aci || parca.nok.size() < 2) return std::nullopt;
  const Vec2 a = parca.nok.front();
  const Vec2 b = *std::ranges::max_element(parca.nok, {}, [&](Vec2 nokta) { return nokta.distance(a); });
  const double boy = a.distance(b);
  if (boy <= ORTUSME_MM) return std::nullopt;
  if (parca.t == ParcaTuru::cizgi) return std::pair(a, parca.nok.back());
  const Vec2 yon = (b - a) / boy;
  double en_az = 0;
  double en_cok = 0;
  for (const Vec2 nokta : parca.nok) {
    const Vec2 fark = nokta - a;
    if (std::abs(yon.x * fark.y - yon.y * fark.x) > ORTUSME_MM) return std::nullopt;
    en_az = std::min(en_az, fark.dot(yon));
    en_cok = std::max(en_cok, fark.dot(yon));
  }
  return std::pair(a + yon * en_az, a + yon * en_cok);
}

Cizgi cizgisi(Vec2 a, Vec2 b) {
  Vec2 yon = (b - a) / a.distance(b);
  if (yon.x < 0) yon = yon * -1;
  // A line within the tolerance of upright points up, whichever side of it its ends lie: a kernel's vertical edge
  // is seldom vertical to the last digit, and the two ways round would be two lines.
  if (yon.x < YON_TOLERANSI && yon.y < 0) yon = yon * -1;
  const double aci = std::atan2(yon.y, yon.x);
  const double uzaklik = yon.x * a.y - yon.y * a.x;
  const double t1 = a.dot(yon);
  const double t2 = b.dot(yon);
  return {{std::llround(aci / YON_TOLERANSI), std::llround(uzaklik / ORTUSME_MM)},
          yon,
          {std::min(t1, t2), std::max(t1, t2)}};
}

using DaireAnahtari = std::tuple<long long, long long, long long>;

DaireAnahtari daire_anahtari(const GorunusParcasi& parca) {
  return {std::llround(parca.c.x / ORTUSME_MM), std::llround(parca.c.y / ORTUSME_MM),
          std::llround(parca.r / ORTUSME_MM)};
}

/// The intervals along each line that these edges draw, merged.
std::map<Dogru, std::vector<Aralik>> kapladiklari(std::initializer_list<const GorunusParcalari*> listeler) {
  std::map<Dogru, std::vector<Aralik>> araliklar;
  for (const GorunusParcalari* liste : listeler) {
    for (const GorunusParcasi& parca : *liste) {
      const auto uclar = duz_uclari(parca);
      if (!uclar) continue;
      const Cizgi cizgi = cizgisi(uclar->first, uclar->second);
      araliklar[cizgi.dogru].push_back(cizgi.aralik);
    }
  }
  for (auto& [dogru, liste] : araliklar) {
    std::ranges::sort(liste, {}, &Aralik::bas);
    std::vector<Aralik> birlesik;
    for (const Aralik& aralik : liste) {
      if (!birlesik.empty() && aralik.bas <= birlesik.back().son + ORTUSME_MM) {
        birlesik.back().son = std::max(birlesik.back().son, aralik.son);
      } else {
        birlesik.push_back(aralik);
      }
    }
    liste = std::move(birlesik);
  }
  return araliklar;
}

/// What is left of an interval outside the merged, sorted ones.
std::vector<Aralik> disinda_kalan(Aralik aralik, const std::vector<Aralik>& ortenler) {
  std::vector<Aralik> kalan;
  for (const Aralik& orten : ortenler) {
    if (orten.son <= aralik.bas || orten.bas >= aralik.son) continue;
    if (orten.bas - aralik.bas > ORTUSME_MM) kalan.push_back({aralik.bas, orten.bas});
    aralik.bas = std::max(aralik.bas, orten.son);
    if (aralik.bas >= aralik.son) break;
  }
  if (aralik.son - aralik.bas > ORTUSME_MM) kalan.push_back(aralik);
  return kalan;
}

/// Drops from `liste` the straight edges, or the parts of them, that `ortenler` draw already, and every circle that a
/// circle of `cemberler` draws; what is left of an edge keeps its place in the list. With `kendisi`, an edge is also
/// dropped where an earlier edge of the same list draws it.
void ortulenleri_at(GorunusParcalari& liste, std::map<Dogru, std::vector<Aralik>> ortenler,
                    std::set<DaireAnahtari> cemberler, bool kendisi) {
  GorunusParcalari kalan;
  for (GorunusParcasi& parca : liste) {
    if (parca.t == ParcaTuru::daire) {
      const bool yeni =
          kendisi ? cemberler.insert(daire_anahtari(parca)).second : !cemberler.contains(daire_anahtari(parca));
      if (yeni) kalan.push_back(std::move(parca));
      continue;
    }
    const auto uclar = duz_uclari(parca);
    if (!uclar) {
      kalan.push_back(std::move(parca));
      continue;
    }
    const Cizgi cizgi = cizgisi(uclar->first, uclar->second);
    std::vector<Aralik>& orten = ortenler[cizgi.dogru];
    const std::vector<Aralik> parcalari = disinda_kalan(cizgi.aralik, orten);
    // A straight edge that nothing covers stays as the kernel gave it, to its last digit; a polyline along a line,
    // which may run there and back, becomes the line.
    const bool butun =
        parcalari.size() == 1 && parcalari.front().bas == cizgi.aralik.bas && parcalari.front().son == cizgi.aralik.son;
    if (butun && parca.t == ParcaTuru::cizgi) {
      kalan.push_back(std::move(parca));
    } else {
      const Vec2 a = uclar->first;
      const Vec2 dik = a - cizgi.yon * a.dot(cizgi.yon);
      for (const Aralik& aralik : parcalari) {
        kalan.push_back(GorunusParcasi::cizgi(dik + cizgi.yon * aralik.bas, dik + cizgi.yon * aralik.son));
      }
    }
    if (kendisi) {
      const auto yer = std::ranges::upper_bound(orten, cizgi.aralik.bas, {}, &Aralik::bas);
      orten.insert(yer, cizgi.aralik);
    }
  }
  liste = std::move(kalan);
}

}  // namespace

void ortusenleri_at(GorunusSonucu& sonuc) {
  ortulenleri_at(sonuc.gorunen, {}, {}, /*kendisi=*/true);
  ortulenleri_at(sonuc.teget, kapladiklari({&sonuc.gorunen}), {}, /*kendisi=*/true);

  std::set<DaireAnahtari> gorunen_daireler;
  for (const GorunusParcalari* liste : {&sonuc.gorunen, &sonuc.teget}) {
    for (const GorunusParcasi& parca : *liste) {
      if (parca.t == ParcaTuru::daire) gorunen_daireler.insert(daire_anahtari(parca));
    }
  }
  ortulenleri_at(sonuc.gizli, kapladiklari({&sonuc.gorunen, &sonuc.teget}), gorunen_daireler, /*kendisi=*/false);
  ortulenleri_at(sonuc.gizli, {}, {}, /*kendisi=*/true);
}

}  // namespace morvel::kovexdraft
