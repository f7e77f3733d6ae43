// Faces of no area, and the edges that are one across them.
#include "geometry/sheetgeom/alansiz.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "base/geometry.h"

namespace morvel::sheetgeom {
namespace {

/// An edge of a face's loops as the face runs it, from its first point to its last.
struct Yonlu {
  VarlikNo kenar = 0;
  Points3 noktalar;
};

/// An edge of a face's loops as the face runs it, by its two vertices alone.
struct Uclu {
  VarlikNo kenar = 0;
  std::array<Vec3, 2> noktalar;
};

/// The vertices of each edge that has been read without a note. Every edge bounds two faces, and a reading that noted
/// nothing would note nothing again; one that noted something is read again, so that a damaged record counts as often
/// as it did.
using Tepeler = std::unordered_map<VarlikNo, std::array<Vec3, 2>>;

/// The vertices of an EDGE_CURVE, from its start to its end; no value where it is none or lacks them.
std::optional<std::array<Vec3, 2>> tepeleri(const Okuyucu& ok, VarlikNo kenar, Tepeler& okunan) {
  if (const auto bilinen = okunan.find(kenar); bilinen != okunan.end()) return bilinen->second;
  const std::size_t onceki_not = ok.not_sayisi();
  std::array<VarlikNo, 3> ref{};
  const std::size_t ref_sayisi = ok.ilk_refler(kenar, ref);
  if (ok.tip(kenar) != "EDGE_CURVE" || ref_sayisi < ref.size()) return std::nullopt;
  const std::array<Vec3, 2> tepeler{ok.tepe(ref[0]), ok.tepe(ref[1])};
  if (ok.not_sayisi() == onceki_not) okunan.emplace(kenar, tepeler);
  return tepeler;
}

/// The ends of the edges of a face's loops, in the direction the face runs them, from the records alone, in `sonuc`;
/// false where a loop is no loop of edges, which encloses something or is left to the readers that say what it is.
bool uclari(const Okuyucu& ok, VarlikNo yuz, Tepeler& tepeler, std::vector<Uclu>& sonuc) {
  sonuc.clear();
  for (const VarlikNo sinir : sinirlar(ok, yuz)) {
    const VarlikNo dongu = ok.ilk_ref(sinir);
    if (ok.tip(dongu) != "EDGE_LOOP") return false;
    // The bound's sense is read with each edge; where that noted nothing, the first reading serves them all.
    std::optional<bool> sinir_ters;
    for (const VarlikNo yonlu : ok.refs(dongu)) {
      if (ok.tip(yonlu) != "ORIENTED_EDGE") return false;
      const VarlikNo kenar = ok.son_ref(yonlu);
      const std::optional<std::array<Vec3, 2>> uclar = tepeleri(ok, kenar, tepeler);
      if (!uclar) return false;
      Uclu okunan{kenar, *uclar};
      const bool ters = ok.ters(yonlu);
      const std::size_t onceki_not = ok.not_sayisi();
      const bool sinirin = sinir_ters ? *sinir_ters : ok.ters(sinir);
      if (ok.not_sayisi() == onceki_not) sinir_ters = sinirin;
      if (ters != sinirin) std::ranges::reverse(okunan.noktalar);
      sonuc.push_back(okunan);
    }
  }
  return true;
}

/// The edges of a face's loops as `halka` reads them, in the direction the face runs them.
std::vector<Yonlu> kenarlari(const Okuyucu& ok, VarlikNo yuz) {
  std::vector<Yonlu> sonuc;
  for (const VarlikNo sinir : sinirlar(ok, yuz)) {
    for (HalkaKenari& kenar : halka(ok, ok.ilk_ref(sinir))) {
      if (ok.ters(sinir)) std::ranges::reverse(kenar.noktalar);
      sonuc.push_back({kenar.id, std::move(kenar.noktalar)});
    }
  }
  return sonuc;
}

/// Whether every point of `a` lies within `tolerans` of the chain of `b`.
bool zincirinde(std::span<const Vec3> a, std::span<const Vec3> b, double tolerans) {
  return std::ranges::all_of(a, [&](Vec3 p) {
    for (std::size_t i = 0; i + 1 < b.size(); ++i) {
      if (geom::segment_distance(p, b[i], b[i + 1]) <= tolerans) return true;
    }
    return false;
  });
}

/// Whether `b` runs the points of `a` the other way: from its end to its start, each on the other's chain.
template <class Kenar>
bool geri_doner(const Kenar& a, const Kenar& b, double tolerans) {
  if (a.kenar == b.kenar || a.noktalar.size() < 2 || b.noktalar.size() < 2) return false;
  if (a.noktalar.front().distance(b.noktalar.back()) > tolerans) return false;
  if (a.noktalar.back().distance(b.noktalar.front()) > tolerans) return false;
  return zincirinde(a.noktalar, b.noktalar, tolerans) && zincirinde(b.noktalar, a.noktalar, tolerans);
}

/// Whether an edge is a point within `tolerans`, as the ends of a sliver a hair wide are: it bounds nothing.
template <class Kenar>
bool nokta_gibi(const Kenar& kenar, double tolerans) {
  return std::ranges::all_of(kenar.noktalar, [&](Vec3 p) { return p.distance(kenar.noktalar.front()) <= tolerans; });
}

/// The edges of a face in pairs that run back along each other, leaving out edges that are points; no value where one
/// is left without its partner, or none is paired.
template <class Kenar>
std::optional<std::vector<std::pair<VarlikNo, VarlikNo>>> ciftler(std::vector<Kenar> kenarlar, double tolerans) {
  std::erase_if(kenarlar, [&](const Kenar& kenar) { return nokta_gibi(kenar, tolerans); });
  if (kenarlar.empty() || kenarlar.size() % 2 != 0) return std::nullopt;
  std::vector<bool> eslendi(kenarlar.size(), false);
  std::vector<std::pair<VarlikNo, VarlikNo>> sonuc;
  sonuc.reserve(kenarlar.size() / 2);
  for (std::size_t i = 0; i < kenarlar.size(); ++i) {
    if (eslendi[i]) continue;
    std::size_t j = i + 1;
    while (j < kenarlar.size() && (eslendi[j] || !geri_doner(kenarlar[i], kenarlar[j], tolerans))) ++j;
    if (j == kenarlar.size()) return std::nullopt;
    eslendi[i] = eslendi[j] = true;
    sonuc.emplace_back(kenarlar[i].kenar, kenarlar[j].kenar);
  }
  return sonuc;
}

}  // namespace

AlansizYuzler alansiz_yuzler(const Okuyucu& ok, std::span<const VarlikNo> yuz_idler) {
  AlansizYuzler sonuc;
  std::unordered_map<VarlikNo, VarlikNo> kok;
  const auto bul = [&](VarlikNo kenar) {
    VarlikNo k = kenar;
    while (kok.contains(k) && kok.at(k) != k) k = kok.at(k);
    return k;
  };
  Tepeler tepeler;
  std::vector<Uclu> uclar;  // Of one face after another.
  for (const VarlikNo yuz : yuz_idler) {
    // The ends alone turn away nearly every face before a curve is read.
    if (!uclari(ok, yuz, tepeler, uclar) || !ciftler(uclar, ok.tolerans_mm())) continue;
    const std::optional<std::vector<std::pair<VarlikNo, VarlikNo>>> esler =
        ciftler(kenarlari(ok, yuz), ok.tolerans_mm());
    if (!esler) continue;
    sonuc.yuzler.insert(yuz);
    for (const auto& [a, b] : *esler) {
      const VarlikNo ka = bul(a);
      const VarlikNo kb = bul(b);
      kok[std::max(ka, kb)] = std::min(ka, kb);
    }
  }
  for (const auto& [kenar, _] : kok) {
    if (const VarlikNo k = bul(kenar); k != kenar) sonuc.esler[kenar] = k;
  }
  return sonuc;
}

void AlansizYuzler::birlestir(Yuzler& okunan) const {
  if (esler.empty()) return;
  const auto es = [&](VarlikNo kenar) {
    const auto bulunan = esler.find(kenar);
    return bulunan == esler.end() ? kenar : bulunan->second;
  };
  const auto halkayi = [&](Halka& halka) {
    for (HalkaKenari& kenar : halka) kenar.id = es(kenar.id);
  };
  for (Yuz& yuz : okunan.duzlem) {
    halkayi(yuz.dis);
    std::ranges::for_each(yuz.icler, halkayi);
    std::unordered_set<VarlikNo> kenarlar;
    for (const VarlikNo kenar : yuz.kenarlar) kenarlar.insert(es(kenar));
    yuz.kenarlar = std::move(kenarlar);
  }
  for (Silindir& silindir : okunan.silindir) {
    halkayi(silindir.kenarlar);
    OrderedMap<VarlikNo, Dogru> dogrular;
    for (const auto& [kenar, dogru] : silindir.dogru_kenarlar) dogrular.set(es(kenar), dogru);
    silindir.dogru_kenarlar = std::move(dogrular);
  }
}

}  // namespace morvel::sheetgeom
