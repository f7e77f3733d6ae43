// Opens sheets one at a time: those in stock first, then for each trial the size that fills best.
#include "cutting/nesting/levha_levha.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <tuple>

#include "base/order.h"
#include "base/text.h"
#include "cutting/nesting/siralama.h"

namespace morvel::nesting {
namespace {

// Two fills this close are equal, and the smaller sheet is bought.
constexpr double kDolulukToleransi = 1e-9;

double stok_olcusu(const GrupStogu& stok, const Cell& olcu) {
  const auto deger = olcu.try_real();
  if (!deger || !std::isfinite(*deger)) {
    throw InvalidValue("Stok levhasının ölçüsü okunamadı ({}. kayıt): {}", stok.no + 1,
                       text::quoted(olcu.text_or_empty()));
  }
  return *deger;
}

Levha stok_levhasi(const GrupStogu& stok) {
  return {.en = stok_olcusu(stok, stok.kayit->en),
          .boy = stok_olcusu(stok, stok.kayit->boy),
          .kaynak = LevhaKaynagi::kStok,
          .etiket = stok.kayit->etiket,
          .stok_no = stok.no,
          .artik_id = stok.kayit->artik_id};
}

/// Sheets of a stated grade go first, and small ones before large ones, so that remnants are used up.
auto stok_sirasi(const GrupStogu& stok) {
  return std::tuple(text::is_blank(stok.kayit->kalite),
                    stok_olcusu(stok, stok.kayit->en) * stok_olcusu(stok, stok.kayit->boy));
}

/// Takes the pieces that it places out of `kalan`.
std::vector<Levha> stogu_doldur(Parcalar& kalan, std::span<const GrupStogu> stoklar, const Yerles& yerles) {
  std::vector<Levha> levhalar;
  for (const GrupStogu& stok : order::sorted(stoklar, stok_sirasi)) {
    for (int kullanilan = 0; kullanilan < stok.adet && !kalan.empty(); ++kullanilan) {
      Levha levha = stok_levhasi(stok);
      kalan = yerles(levha, kalan);
      if (levha.parcalar.empty()) break;
      levhalar.push_back(std::move(levha));
    }
  }
  return levhalar;
}

/// Buys sheets for pieces in a given order.
class Deneme {
 public:
  Deneme(std::span<const LevhaEbadi> ebatlar, const NestingAyari& ayar, const Yerles& yerles)
      : ebatlar_(ebatlar), ayar_(ayar), yerles_(yerles) {}

  KesimPlani calistir(Parcalar kalan) const {
    KesimPlani plan;
    std::vector<Gerek> gerekler;
    for (const SekilParca* parca : kalan) gerekler.push_back(gerek(parca->kutu));
    while (!kalan.empty() && std::ssize(plan.levhalar) < ayar_.azami_levha) {
      const auto en_zor = static_cast<std::size_t>(order::first_max(gerekler) - gerekler.data());
      if (auto aday = levha_sec(kalan[en_zor]->kutu, kalan)) {
        plan.levhalar.push_back(std::move(aday->levha));
        gerekler = kalanin_gerekleri(kalan, gerekler, aday->kalan);
        kalan = std::move(aday->kalan);
      } else {
        plan.sigmayan.push_back(kalan[en_zor]->kutu);
        kalan.erase(kalan.begin() + static_cast<std::ptrdiff_t>(en_zor));
        gerekler.erase(gerekler.begin() + static_cast<std::ptrdiff_t>(en_zor));
      }
    }
    for (const SekilParca* parca : kalan) plan.sigmayan.push_back(parca->kutu);
    return plan;
  }

 private:
  struct Aday {
    Levha levha;
    Parcalar kalan;
  };
  using Gerek = std::tuple<double, double, double>;

  /// How hard a part is to place: first by the smallest standard sheet that takes it.
  Gerek gerek(const KutuParca& parca) const {
    double levha_alani = kInfinity;
    for (const LevhaEbadi ebat : ebatlar_) {
      if (sigar(parca, ebat, ayar_)) levha_alani = std::min(levha_alani, ebat.en * ebat.boy);
    }
    return {levha_alani, parca.en * parca.boy, std::max(parca.en, parca.boy)};
  }

  /// How hard each piece of `yeni` is, taken from `onceki` where it stands there. A sheet takes pieces out of the
  /// list without reordering it, so that the weights need not be worked out again for every sheet.
  std::vector<Gerek> kalanin_gerekleri(const Parcalar& onceki, std::span<const Gerek> onceki_gerekler,
                                       const Parcalar& yeni) const {
    std::vector<Gerek> gerekler;
    gerekler.reserve(yeni.size());
    std::size_t sira = 0;
    for (const SekilParca* parca : yeni) {
      while (sira < onceki.size() && onceki[sira] != parca) ++sira;
      gerekler.push_back(sira < onceki.size() ? onceki_gerekler[sira++] : gerek(parca->kutu));
    }
    return gerekler;
  }

  /// No value when the sheet stays empty.
  std::optional<Aday> doldur(LevhaEbadi ebat, LevhaKaynagi kaynak, const Parcalar& parcalar) const {
    Levha levha{ebat.en, ebat.boy, kaynak};
    Parcalar kalan = yerles_(levha, parcalar);
    if (levha.parcalar.empty()) return std::nullopt;
    return Aday{std::move(levha), std::move(kalan)};
  }

  static bool daha_iyi(const Levha& yeni, const Levha& eski) {
    if (yeni.kullanim() > eski.kullanim() + kDolulukToleransi) return true;
    return std::abs(yeni.kullanim() - eski.kullanim()) <= kDolulukToleransi && yeni.alan_m2() < eski.alan_m2();
  }

  /// The hardest part decides only which sizes compete; it need not end up on the winner.
  std::optional<Aday> levha_sec(const KutuParca& en_zor, const Parcalar& parcalar) const {
    std::optional<Aday> en_iyi;
    for (const LevhaEbadi ebat : ebatlar_) {
      if (!sigar(en_zor, ebat, ayar_)) continue;
      auto aday = doldur(ebat, LevhaKaynagi::kStandart, parcalar);
      if (aday && (!en_iyi || daha_iyi(aday->levha, en_iyi->levha))) en_iyi = std::move(aday);
    }
    if (en_iyi || !ayar_.ozel_levha) return en_iyi;
    const LevhaEbadi ozel = ozel_levha_ebadi(en_zor.en, en_zor.boy, ayar_);
    if (!std::isfinite(ozel.en * ozel.boy)) return std::nullopt;
    return doldur(ozel, LevhaKaynagi::kOzel, parcalar);
  }

  std::span<const LevhaEbadi> ebatlar_;
  const NestingAyari& ayar_;
  const Yerles& yerles_;
};

/// Lower is better. Of two plans with as many sheets, the one with more sheet area wins.
auto puan(const KesimPlani& plan) {
  // The last sheet takes whatever is left, so its fill says nothing.
  std::span<const Levha> dolular = plan.levhalar;
  if (dolular.size() > 1) dolular = dolular.first(dolular.size() - 1);
  const double doluluk =
      dolular.empty() ? 0.0 : order::sum(dolular, &Levha::kullanim) / static_cast<double>(dolular.size());
  return std::tuple(plan.sigmayan.size(), plan.levhalar.size(), -order::sum(plan.levhalar, &Levha::alan_m2), -doluluk);
}

KesimPlani levha_levha(const Parcalar& parcalar, std::span<const LevhaEbadi> ebatlar, const NestingAyari& ayar,
                       const Yerles& yerles) {
  const Deneme deneme(ebatlar, ayar, yerles);
  std::optional<KesimPlani> en_iyi;
  for (int no = 0; no < std::max(ayar.deneme_sayisi, 1); ++no) {
    KesimPlani plan = deneme.calistir(deneme_sirasi(parcalar, no));
    const bool yeterli = plan.sigmayan.empty() && plan.levhalar.size() <= 1;
    if (!en_iyi || puan(plan) < puan(*en_iyi)) en_iyi = std::move(plan);
    if (yeterli) break;
  }
  return *std::move(en_iyi);
}

}  // namespace

KesimPlani levhalara_dagit(Parcalar parcalar, const Arz& arz, const NestingAyari& ayar, const Yerles& yerles) {
  std::vector<Levha> levhalar = stogu_doldur(parcalar, arz.stok, yerles);
  KesimPlani alinan = levha_levha(parcalar, arz.levha_ebatlari, ayar, yerles);
  std::ranges::move(alinan.levhalar, std::back_inserter(levhalar));
  return {std::move(levhalar), std::move(alinan.sigmayan)};
}

LevhaEbadi ozel_levha_ebadi(double en, double boy, const NestingAyari& ayar) {
  const double adim = ayar.ozel_adim_mm != 0 ? ayar.ozel_adim_mm : VARSAYILAN_NESTING.ozel_adim_mm;
  const auto yuvarla = [&](double kenar) {
    return std::ceil((kenar + 2 * ayar.kenar_payi_mm + 2 * ayar.izgara_mm) / adim) * adim;
  };
  if (ayar.donebilir() && boy < en) std::swap(en, boy);
  return {yuvarla(en), yuvarla(boy)};
}

}  // namespace morvel::nesting
