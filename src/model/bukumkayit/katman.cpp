// Sorts layers by their names, and finds the outline pieces that lie on the wrong layer.
#include "model/bukumkayit/katman.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "base/order.h"
#include "base/point_grid.h"
#include "base/regex.h"
#include "formats/dxffile/geometry.h"

namespace morvel::bukumkayit {
namespace {

using dxffile::Entity;

constexpr double kHucreMm = 0.05;
constexpr double kEnKisaAdayMm = 1e-6;
constexpr std::size_t kEnUzunZincir = 12;

/// Only lines, arcs and open polylines take part in chains.
std::optional<std::array<Vec2, 2>> uclar(const Entity& varlik) {
  const auto* coklu_cizgi = varlik.as<dxffile::Polyline>();
  const bool acik = varlik.type == "LINE" || varlik.type == "ARC" || (coklu_cizgi && !coklu_cizgi->closed);
  return acik ? dxffile::ends(varlik) : std::nullopt;
}

Vec2 anahtar(Vec2 nokta) { return {std::nearbyint(nokta.x / kHucreMm), std::nearbyint(nokta.y / kHucreMm)}; }

bool ayni(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < kHucreMm && std::abs(a.y - b.y) < kHucreMm; }

/// The entities on non-contour layers, and how their ends meet. Candidate i has the ends 2i and 2i + 1.
class Adaylar {
 public:
  void ekle(const Entity& varlik) {
    const auto uc = uclar(varlik);
    if (!uc || uc->front().distance(uc->back()) <= kEnKisaAdayMm) return;
    varliklar_.push_back(&varlik);
    for (const Vec2 nokta : *uc) uclar_.add(nokta);
  }

  const Entity* varlik(std::size_t aday) const { return varliklar_[aday]; }

  /// The candidates that hang together, group by group.
  std::vector<std::vector<std::size_t>> gruplar() const {
    std::vector<std::vector<std::size_t>> sonuc;
    std::vector<bool> goruldu(varliklar_.size());
    for (std::size_t ilk = 0; ilk < varliklar_.size(); ++ilk) {
      if (goruldu[ilk]) continue;
      goruldu[ilk] = true;
      auto& grup = sonuc.emplace_back(1, ilk);
      for (std::size_t sira = 0; sira < grup.size(); ++sira) {
        for (const std::size_t komsu : komsular(grup[sira])) {
          if (!goruldu[komsu]) grup.push_back(komsu);
          goruldu[komsu] = true;
        }
      }
    }
    return sonuc;
  }

  bool kisa_ve_dalsiz(const std::vector<std::size_t>& grup) const {
    return grup.size() <= kEnUzunZincir &&
           std::ranges::all_of(grup, [&](std::size_t aday) { return komsular(aday).size() < 3; });
  }

  Points2 acik_uclar(const std::vector<std::size_t>& grup) const {
    Points2 acik;
    for (const std::size_t aday : grup) {
      for (const std::size_t uc : {2 * aday, 2 * aday + 1}) {
        if (ucta_bulusanlar(uc).empty()) acik.push_back(uclar_[uc]);
      }
    }
    return acik;
  }

 private:
  std::vector<std::size_t> ucta_bulusanlar(std::size_t uc) const {
    std::vector<std::size_t> adaylar;
    for (const std::size_t diger : uclar_.within_box(uclar_[uc], kHucreMm)) {
      if (diger / 2 != uc / 2 && ayni(uclar_[uc], uclar_[diger])) adaylar.push_back(diger / 2);
    }
    return adaylar;
  }

  std::vector<std::size_t> komsular(std::size_t aday) const {
    auto bulusanlar = ucta_bulusanlar(2 * aday);
    std::ranges::copy(ucta_bulusanlar(2 * aday + 1), std::back_inserter(bulusanlar));
    return order::distinct(bulusanlar);
  }

  std::vector<const Entity*> varliklar_;
  PointGrid<Vec2> uclar_{kHucreMm};
};

/// How far apart two ends may be and still meet: as far as the chaining of an outline's rings reaches.
constexpr double kKapanmaPayiMm = 0.5;

/// Which paths close, found by stripping every open path with a loose end until none is left: what remains runs in
/// rings. A path whose two ends meet closes by itself.
class Halkalar {
 public:
  explicit Halkalar(std::span<const Entity* const> varliklar) : acik_(varliklar.size()), bos_(varliklar.size()) {
    std::vector<std::size_t> yollar;
    for (std::size_t i = 0; i < varliklar.size(); ++i) {
      const auto uc = dxffile::ends(*varliklar[i]);
      if (!uc) continue;
      if (uc->front().distance(uc->back()) > kKapanmaPayiMm) {
        yollar.push_back(i);
        for (const Vec2 nokta : *uc) uclar_.add(nokta);
      } else if (varliklar[i]->type == "LINE") {
        bos_[i] = true;
      } else {
        ++kendiliginden_kapali_;
      }
    }
    dugumleri_bul();
    yollar_ = yollar;
    ayikla();
  }

  bool acik(std::size_t i) const { return acik_[i]; }
  /// A line of no length, which cuts nothing.
  bool bos(std::size_t i) const { return bos_[i]; }

  /// The rings of the paths that close: those that remain, and those that close by themselves.
  int kapali_sayisi() const {
    return kendiliginden_kapali_ + zincir_sayisi([&](std::size_t i) { return !acik_[i]; });
  }

  /// How many chains the chosen paths with two ends apart make.
  template <typename Secim>
  int zincir_sayisi(Secim secilen) const {
    std::vector<std::size_t> zincir(dugum_.size());
    std::iota(zincir.begin(), zincir.end(), std::size_t{0});
    const auto kok = [&](std::size_t d) {
      while (zincir[d] != d) d = zincir[d] = zincir[zincir[d]];
      return d;
    };
    for (std::size_t k = 0; k < yollar_.size(); ++k) {
      if (secilen(yollar_[k])) zincir[kok(dugum_[2 * k])] = kok(dugum_[2 * k + 1]);
    }
    std::unordered_set<std::size_t> zincirler;
    for (std::size_t k = 0; k < yollar_.size(); ++k) {
      if (secilen(yollar_[k])) zincirler.insert(kok(dugum_[2 * k]));
    }
    return static_cast<int>(zincirler.size());
  }

 private:
  /// Joins ends that meet into nodes; end 2k and 2k + 1 are those of path k.
  void dugumleri_bul() {
    dugum_.resize(uclar_.size());
    std::iota(dugum_.begin(), dugum_.end(), std::size_t{0});
    for (std::size_t uc = 0; uc < dugum_.size(); ++uc) {
      for (const std::size_t diger : uclar_.within(uclar_[uc], kKapanmaPayiMm)) birlestir(uc, diger);
    }
    for (std::size_t uc = 0; uc < dugum_.size(); ++uc) dugum_[uc] = kok(uc);
  }

  std::size_t kok(std::size_t uc) {
    while (dugum_[uc] != uc) uc = dugum_[uc] = dugum_[dugum_[uc]];
    return uc;
  }

  void birlestir(std::size_t a, std::size_t b) { dugum_[kok(a)] = kok(b); }

  /// Strips the paths with a loose end, and then those that this leaves loose.
  void ayikla() {
    std::unordered_map<std::size_t, std::vector<std::size_t>> dugumdekiler;
    for (std::size_t uc = 0; uc < dugum_.size(); ++uc) dugumdekiler[dugum_[uc]].push_back(uc / 2);
    std::unordered_map<std::size_t, std::size_t> derece;
    for (const auto& [dugum, yollar] : dugumdekiler) derece[dugum] = yollar.size();

    std::vector<std::size_t> bekleyen(yollar_.size());
    std::iota(bekleyen.begin(), bekleyen.end(), std::size_t{0});
    while (!bekleyen.empty()) {
      const std::size_t k = bekleyen.back();
      bekleyen.pop_back();
      const std::size_t a = dugum_[2 * k];
      const std::size_t b = dugum_[2 * k + 1];
      // A path whose ends meet each other is a ring of its own.
      if (acik_[yollar_[k]] || a == b || (derece[a] > 1 && derece[b] > 1)) continue;
      acik_[yollar_[k]] = true;
      for (const std::size_t dugum : {a, b}) {
        // The one path left at a node has become loose.
        if (--derece[dugum] != 1) continue;
        for (const std::size_t komsu : dugumdekiler[dugum]) {
          if (!acik_[yollar_[komsu]]) bekleyen.push_back(komsu);
        }
      }
    }
  }

  std::vector<bool> acik_;
  std::vector<bool> bos_;
  std::vector<std::size_t> yollar_;  ///< The paths with two ends apart, as indices of the entities.
  PointGrid<Vec2> uclar_{kKapanmaPayiMm};
  std::vector<std::size_t> dugum_;
  int kendiliginden_kapali_ = 0;
};

}  // namespace

KatmanTuru katman_turu(std::string_view ad) {
  static const Regex bukum(BUKUM_KATMAN, Regex::kIgnoreCase);
  static const Regex kontur_disi(KONTUR_DISI_KATMAN, Regex::kIgnoreCase);
  if (bukum.contains(ad)) return KatmanTuru::bukum;
  return kontur_disi.contains(ad) ? KatmanTuru::kontur_disi : KatmanTuru::kontur;
}

std::unordered_set<const Entity*> kontur_disi_ama_baglanti(std::span<const Entity> varliklar) {
  Adaylar adaylar;
  PointGrid<Vec2> kontur_hucreleri(1);
  for (const Entity& varlik : varliklar) {
    const KatmanTuru tur = katman_turu(varlik.layer);
    if (tur == KatmanTuru::kontur_disi) adaylar.ekle(varlik);
    if (const auto uc = tur == KatmanTuru::kontur ? uclar(varlik) : std::nullopt) {
      for (const Vec2 nokta : *uc) kontur_hucreleri.add(anahtar(nokta));
    }
  }
  const auto degiyor = [&](Vec2 nokta) { return !kontur_hucreleri.within_box(anahtar(nokta), 1).empty(); };

  std::unordered_set<const Entity*> baglantilar;
  for (const auto& grup : adaylar.gruplar()) {
    if (!adaylar.kisa_ve_dalsiz(grup)) continue;
    const Points2 acik = adaylar.acik_uclar(grup);
    if (acik.size() != 2 || !std::ranges::all_of(acik, degiyor)) continue;
    for (const std::size_t aday : grup) baglantilar.insert(adaylar.varlik(aday));
  }
  return baglantilar;
}

KesimYollari kesim_yollari(std::span<const Entity> varliklar) {
  const auto baglantilar = kontur_disi_ama_baglanti(varliklar);
  std::vector<const Entity*> adaylar;
  for (const Entity& varlik : varliklar) {
    if (katman_turu(varlik.layer) == KatmanTuru::kontur || baglantilar.contains(&varlik)) adaylar.push_back(&varlik);
  }
  adaylar = dxffile::drawn_once(adaylar);

  // An open path on a layer that holds closed paths is taken for a cut of the part, as a slit is; one on a layer that
  // holds none, beside a part that closes, annotates it.
  const Halkalar halkalar(adaylar);
  std::unordered_set<std::string_view> kapali_katmanlar;
  for (std::size_t i = 0; i < adaylar.size(); ++i) {
    if (!halkalar.acik(i) && !halkalar.bos(i) && dxffile::ends(*adaylar[i])) kapali_katmanlar.insert(adaylar[i]->layer);
  }
  const auto kesilir = [&](std::size_t i) {
    return !halkalar.acik(i) || kapali_katmanlar.empty() || kapali_katmanlar.contains(adaylar[i]->layer);
  };
  KesimYollari sonuc{.kapali = halkalar.kapali_sayisi()};
  sonuc.delme = sonuc.kapali + halkalar.zincir_sayisi([&](std::size_t i) { return halkalar.acik(i) && kesilir(i); });
  for (std::size_t i = 0; i < adaylar.size(); ++i) {
    if (halkalar.bos(i)) continue;
    (kesilir(i) ? sonuc.kesilen : sonuc.acik).push_back(adaylar[i]);
  }
  return sonuc;
}

std::vector<const Entity*> kontur_varliklari(std::span<const Entity> varliklar) {
  return kesim_yollari(varliklar).kesilen;
}

}  // namespace morvel::bukumkayit
