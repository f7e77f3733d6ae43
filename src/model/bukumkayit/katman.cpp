// Sorts layers by their names, and finds the outline pieces that lie on the wrong layer.
#include "model/bukumkayit/katman.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "base/geometry.h"
#include "base/order.h"
#include "base/ordered_map.h"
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

class Halkalar {
 public:
  explicit Halkalar(std::span<const Entity* const> varliklar) : acik_(varliklar.size()), bos_(varliklar.size()) {
    std::vector<std::size_t> yollar;
    for (std::size_t i = 0; i < varliklar.size(); ++i) {
      const auto uc = dxffile::ends(*varliklar[i]);
      if (!uc) continue;
      if (uc->front().distance(uc->back()) >= UC_PAYI_MM) {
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
    for (std::size_t k = 0; k < yollar_.size(); ++k) yol_sirasi_[yollar_[k]] = k;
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
    return static_cast<int>(zincirler(secilen).size());
  }

  /// The chains that the chosen paths with two ends apart make, as the indices of their entities, each chain in the
  /// order of its first path.
  template <typename Secim>
  std::vector<std::vector<std::size_t>> zincirler(Secim secilen) const {
    std::vector<std::size_t> zincir(dugum_.size());
    std::iota(zincir.begin(), zincir.end(), std::size_t{0});
    const auto kok = [&](std::size_t d) {
      while (zincir[d] != d) d = zincir[d] = zincir[zincir[d]];
      return d;
    };
    for (std::size_t k = 0; k < yollar_.size(); ++k) {
      if (secilen(yollar_[k])) zincir[kok(dugum_[2 * k])] = kok(dugum_[2 * k + 1]);
    }
    OrderedMap<std::size_t, std::vector<std::size_t>> gruplar;
    for (std::size_t k = 0; k < yollar_.size(); ++k) {
      if (secilen(yollar_[k])) gruplar[kok(dugum_[2 * k])].push_back(yollar_[k]);
    }
    return std::move(gruplar).values();
  }

  /// The ends of a chain that no other end of it meets.
  std::vector<Vec2> serbest_uclar(const std::vector<std::size_t>& zincir) const {
    OrderedMap<std::size_t, std::vector<Vec2>> dugumler;
    for (const std::size_t i : zincir) {
      const std::size_t k = yol_sirasi_.at(i);
      for (const std::size_t uc : {2 * k, 2 * k + 1}) dugumler[dugum_[uc]].push_back(uclar_[uc]);
    }
    std::vector<Vec2> serbest;
    for (const auto& [dugum, uclari] : dugumler) {
      if (uclari.size() == 1) serbest.push_back(uclari.front());
    }
    return serbest;
  }

 private:
  /// Joins ends that meet into nodes; end 2k and 2k + 1 are those of path k.
  void dugumleri_bul() {
    dugum_.resize(uclar_.size());
    std::iota(dugum_.begin(), dugum_.end(), std::size_t{0});
    for (std::size_t uc = 0; uc < dugum_.size(); ++uc) {
      for (const std::size_t diger : uclar_.within(uclar_[uc], UC_PAYI_MM)) {
        if (uclar_[uc].distance(uclar_[diger]) < UC_PAYI_MM) birlestir(uc, diger);
      }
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
  std::unordered_map<std::size_t, std::size_t> yol_sirasi_;  ///< The place in `yollar_` of each of them.
  PointGrid<Vec2> uclar_{UC_PAYI_MM};
  std::vector<std::size_t> dugum_;
  int kendiliginden_kapali_ = 0;
};

/// Chords of curves at a tenth of a millimetre tell a chain's length well enough to judge a gap.
constexpr double kUzunlukHassasiyetiMm = 0.1;
constexpr double kAralikOrani = 0.1;
// Beyond this many free ends the gaps are not sought, and every chain counts as one that was meant to close.
constexpr std::size_t kEnCokSerbestUc = 4096;

/// The open chains, each with the gap that it leaves where one of its free ends comes near another free end. Only the
/// chains on layers of closed paths can have one: those on other layers annotate, as leader lines from one place do.
std::vector<AcikZincir> acik_zincirler(const std::vector<std::vector<std::size_t>>& zincirler,
                                       std::span<const Entity* const> adaylar, const Halkalar& halkalar,
                                       const std::unordered_set<std::string_view>& kapali_katmanlar) {
  struct Uc {
    Vec2 yer;
    std::size_t zincir;
  };
  std::vector<AcikZincir> sonuc;
  std::vector<double> uzunluklar;
  std::vector<Uc> uclar;
  for (const auto& zincir : zincirler) {
    sonuc.push_back({dxffile::ends(*adaylar[zincir.front()])->front(), adaylar[zincir.front()]->layer});
    double& uzunluk = uzunluklar.emplace_back(0);
    for (const std::size_t i : zincir) uzunluk += geom::length(dxffile::flatten(*adaylar[i], kUzunlukHassasiyetiMm));
    if (!kapali_katmanlar.contains(sonuc.back().katman)) continue;
    for (const Vec2 uc : halkalar.serbest_uclar(zincir)) uclar.push_back({uc, sonuc.size() - 1});
  }
  if (uclar.size() > kEnCokSerbestUc) {
    for (AcikZincir& zincir : sonuc) zincir.aralik_mm = 0;
    return sonuc;
  }
  for (std::size_t a = 0; a < uclar.size(); ++a) {
    for (std::size_t b = a + 1; b < uclar.size(); ++b) {
      const double aralik = uclar[a].yer.distance(uclar[b].yer);
      if (aralik > kAralikOrani * std::min(uzunluklar[uclar[a].zincir], uzunluklar[uclar[b].zincir])) continue;
      for (const Uc& uc : {uclar[a], uclar[b]}) {
        AcikZincir& zincir = sonuc[uc.zincir];
        if (zincir.aralik_mm && *zincir.aralik_mm <= aralik) continue;
        zincir.aralik_mm = aralik;
        zincir.yer = uc.yer;
      }
    }
  }
  return sonuc;
}

/// The paths that `drawn_once` left out, where one joins two others that would not meet without it: an edge a little
/// longer than the ends' tolerance in a corner lies along the ends of both sides, yet no edge is dropped for being
/// short. A repeat of a path meets that same path at both ends, and stays out.
std::vector<const Entity*> gecitleri_geri_al(std::span<const Entity* const> hepsi,
                                             const std::vector<const Entity*>& bir_kez) {
  const std::unordered_set<const Entity*> kalan(bir_kez.begin(), bir_kez.end());
  PointGrid<Vec2> uclar(UC_PAYI_MM);
  std::vector<const Entity*> sahipler;
  for (const Entity* yol : bir_kez) {
    for (const Vec2 uc : dxffile::ends(*yol).value_or(std::array<Vec2, 2>{})) {
      uclar.add(uc);
      sahipler.push_back(yol);
    }
  }
  const auto yakindakiler = [&](Vec2 nokta) {
    std::vector<std::size_t> sonuc;
    for (const std::size_t uc : uclar.within(nokta, UC_PAYI_MM)) {
      if (uclar[uc].distance(nokta) < UC_PAYI_MM) sonuc.push_back(uc);
    }
    return sonuc;
  };
  std::unordered_set<const Entity*> gecitler;
  for (const Entity* yol : hepsi) {
    const auto uc = dxffile::ends(*yol);
    if (kalan.contains(yol) || !uc || (*uc)[0].distance((*uc)[1]) < UC_PAYI_MM) continue;
    const auto bas = yakindakiler((*uc)[0]), son = yakindakiler((*uc)[1]);
    const bool ayri = !bas.empty() && !son.empty() && std::ranges::none_of(bas, [&](std::size_t a) {
      return std::ranges::any_of(
          son, [&](std::size_t b) { return sahipler[a] == sahipler[b] || uclar[a].distance(uclar[b]) < UC_PAYI_MM; });
    });
    if (ayri) gecitler.insert(yol);
  }
  if (gecitler.empty()) return bir_kez;
  std::vector<const Entity*> sonuc;
  for (const Entity* yol : hepsi) {
    if (kalan.contains(yol) || gecitler.contains(yol)) sonuc.push_back(yol);
  }
  return sonuc;
}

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
    // Fills, hatches, texts and references have no path for the laser to follow.
    if (!dxffile::ends(varlik)) continue;
    if (katman_turu(varlik.layer) == KatmanTuru::kontur || baglantilar.contains(&varlik)) adaylar.push_back(&varlik);
  }
  // Two drawings of one path lie as near as ends that meet; a notch or a short edge beside a side is no repeat of it.
  adaylar = gecitleri_geri_al(adaylar, dxffile::drawn_once(adaylar, UC_PAYI_MM));

  // A laser cuts closed paths. An open path that closes nothing, beside paths that close, is no cut of the part: a
  // leader line, an engraved stroke, a stray. Where nothing closes, all is kept, for the outline's check to refuse.
  const Halkalar halkalar(adaylar);
  const int kapali = halkalar.kapali_sayisi();
  std::unordered_set<std::string_view> kapali_katmanlar;
  for (std::size_t i = 0; i < adaylar.size(); ++i) {
    if (!halkalar.acik(i) && !halkalar.bos(i) && dxffile::ends(*adaylar[i])) kapali_katmanlar.insert(adaylar[i]->layer);
  }
  KesimYollari sonuc{.kapali = kapali};
  sonuc.acik_zincirler = acik_zincirler(halkalar.zincirler([&](std::size_t i) { return halkalar.acik(i); }), adaylar,
                                        halkalar, kapali_katmanlar);
  // A chain that was meant to close and has a gap is the outline or a hole cut open: the part is not what the paths
  // that close make of it, so all is kept for the outline's check to refuse whole, holes and all.
  const bool aralikli =
      std::ranges::any_of(sonuc.acik_zincirler, [](const AcikZincir& z) { return z.aralik_mm.has_value(); });
  const auto kesilir = [&](std::size_t i) { return !halkalar.acik(i) || kapali == 0 || aralikli; };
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
