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
std::vector<Levha> stogu_doldur(Kalanlar& kalan, std::span<const GrupStogu> stoklar, const Doldur& doldur) {
  std::vector<Levha> levhalar;
  for (const GrupStogu& stok : order::sorted(stoklar, stok_sirasi)) {
    for (int kullanilan = 0; kullanilan < stok.adet && !kalan.empty(); ++kullanilan) {
      Levha levha = stok_levhasi(stok);
      const std::vector<std::size_t> alinan = doldur(levha, kalan);
      if (levha.parcalar.empty()) break;
      kalan.cikar(alinan);
      levhalar.push_back(std::move(levha));
    }
  }
  return levhalar;
}

/// How hard a part is to place: first by the smallest standard sheet that takes it.
using Gerek = std::tuple<double, double, double>;

/// The first piece left with the greatest weight. Weights that are all numbers are kept in a tree, each span with the
/// first of its greatest; where one is not a number the order is not sure, and the pieces left are looked over one by
/// one, as a search of the list would.
class EnZor {
 public:
  static constexpr std::size_t kYok = static_cast<std::size_t>(-1);

  explicit EnZor(std::vector<Gerek> gerekler)
      : gerekler_(std::move(gerekler)),
        alindi_(gerekler_.size(), false),
        sirali_(std::ranges::none_of(gerekler_, sayi_degil)) {
    while (yaprak_ < gerekler_.size()) yaprak_ *= 2;
    if (!sirali_) return;
    agac_.assign(2 * yaprak_, kYok);
    for (std::size_t yer = 0; yer < gerekler_.size(); ++yer) agac_[yaprak_ + yer] = yer;
    for (std::size_t aralik = yaprak_ - 1; aralik >= 1; --aralik) agac_[aralik] = ustun(aralik);
  }

  /// `kYok` when every piece is taken.
  std::size_t bul() const {
    if (sirali_) return agac_[1];
    std::size_t en_zor = kYok;
    for (std::size_t yer = 0; yer < gerekler_.size(); ++yer) {
      if (!alindi_[yer] && (en_zor == kYok || gerekler_[yer] > gerekler_[en_zor])) en_zor = yer;
    }
    return en_zor;
  }

  void cikar(std::size_t yer) {
    alindi_[yer] = true;
    if (!sirali_) return;
    std::size_t aralik = yaprak_ + yer;
    agac_[aralik] = kYok;
    for (aralik /= 2; aralik >= 1; aralik /= 2) agac_[aralik] = ustun(aralik);
  }

 private:
  static bool sayi_degil(const Gerek& gerek) {
    return std::isnan(std::get<0>(gerek)) || std::isnan(std::get<1>(gerek)) || std::isnan(std::get<2>(gerek));
  }

  /// Of the greatest of the two halves, the later one only where it is greater.
  std::size_t ustun(std::size_t aralik) const {
    const std::size_t sol = agac_[2 * aralik];
    const std::size_t sag = agac_[2 * aralik + 1];
    if (sol == kYok || sag == kYok) return sol == kYok ? sag : sol;
    return gerekler_[sag] > gerekler_[sol] ? sag : sol;
  }

  std::vector<Gerek> gerekler_;
  std::vector<bool> alindi_;
  bool sirali_;
  std::size_t yaprak_ = 1;
  std::vector<std::size_t> agac_;
};

/// Buys sheets for pieces in a given order.
class Deneme {
 public:
  Deneme(std::span<const LevhaEbadi> ebatlar, const NestingAyari& ayar, const Doldur& doldur)
      : ebatlar_(ebatlar), ayar_(ayar), doldur_(doldur) {}

  KesimPlani calistir(Parcalar sira) const {
    KesimPlani plan;
    // Each piece is weighed once: a sheet takes pieces out of the list, and the others keep their places.
    std::vector<Gerek> gerekler;
    gerekler.reserve(sira.size());
    for (const SekilParca* parca : sira) gerekler.push_back(gerek(parca->kutu));
    EnZor en_zor_bul(std::move(gerekler));
    Kalanlar kalan(std::move(sira), ayar_.donebilir());
    while (!kalan.empty() && std::ssize(plan.levhalar) < ayar_.azami_levha) {
      const std::size_t en_zor = en_zor_bul.bul();
      const KutuParca& buyuk = kalan.parca(en_zor)->kutu;
      if (auto aday = levha_sec(buyuk, kalan)) {
        plan.levhalar.push_back(std::move(aday->levha));
        kalan.cikar(aday->alinan);
        for (const std::size_t yer : aday->alinan) en_zor_bul.cikar(yer);
      } else {
        plan.sigmayan.push_back(buyuk);
        const std::size_t yer[] = {en_zor};
        kalan.cikar(yer);
        en_zor_bul.cikar(en_zor);
      }
    }
    for (const SekilParca* parca : kalan.parcalar()) plan.sigmayan.push_back(parca->kutu);
    return plan;
  }

 private:
  struct Aday {
    Levha levha;
    std::vector<std::size_t> alinan;
  };
  Gerek gerek(const KutuParca& parca) const {
    double levha_alani = kInfinity;
    for (const LevhaEbadi ebat : ebatlar_) {
      if (sigar(parca, ebat, ayar_)) levha_alani = std::min(levha_alani, ebat.en * ebat.boy);
    }
    return {levha_alani, parca.en * parca.boy, std::max(parca.en, parca.boy)};
  }

  /// No value when the sheet stays empty.
  std::optional<Aday> doldur(LevhaEbadi ebat, LevhaKaynagi kaynak, const Kalanlar& kalan) const {
    Levha levha{ebat.en, ebat.boy, kaynak};
    std::vector<std::size_t> alinan = doldur_(levha, kalan);
    if (levha.parcalar.empty()) return std::nullopt;
    return Aday{std::move(levha), std::move(alinan)};
  }

  static bool daha_iyi(const Levha& yeni, const Levha& eski) {
    if (yeni.dis_kullanim() > eski.dis_kullanim() + kDolulukToleransi) return true;
    return std::abs(yeni.dis_kullanim() - eski.dis_kullanim()) <= kDolulukToleransi && yeni.alan_m2() < eski.alan_m2();
  }

  /// The hardest part decides only which sizes compete; it need not end up on the winner.
  std::optional<Aday> levha_sec(const KutuParca& en_zor, const Kalanlar& parcalar) const {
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
  const Doldur& doldur_;
};

/// Lower is better. Of two plans with as many sheets, the one with more sheet area wins.
auto puan(const KesimPlani& plan) {
  // The last sheet takes whatever is left, so its fill says nothing.
  std::span<const Levha> dolular = plan.levhalar;
  if (dolular.size() > 1) dolular = dolular.first(dolular.size() - 1);
  const double doluluk =
      dolular.empty() ? 0.0 : order::sum(dolular, &Levha::dis_kullanim) / static_cast<double>(dolular.size());
  return std::tuple(plan.sigmayan.size(), plan.levhalar.size(), -order::sum(plan.levhalar, &Levha::alan_m2), -doluluk);
}

KesimPlani levha_levha(const Parcalar& parcalar, std::span<const LevhaEbadi> ebatlar, const NestingAyari& ayar,
                       const Doldur& doldur) {
  const Deneme deneme(ebatlar, ayar, doldur);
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

Doldur yerlesen(Yerles yerles) {
  return [yerles = std::move(yerles)](Levha& levha, const Kalanlar& kalan) {
    std::vector<std::size_t> yerler;
    Parcalar hepsi;
    for (std::size_t yer = 0; yer < kalan.boyut(); ++yer) {
      if (!kalan.alindi(yer)) {
        yerler.push_back(yer);
        hepsi.push_back(kalan.parca(yer));
      }
    }
    const Parcalar artan = yerles(levha, hepsi);
    // The rest is the list less what was taken, in its order, so each of its pieces is found further on.
    std::vector<std::size_t> alinan;
    std::size_t sira = 0;
    for (const SekilParca* parca : artan) {
      while (sira < hepsi.size() && hepsi[sira] != parca) alinan.push_back(yerler[sira++]);
      if (sira == hepsi.size()) throw Error("Yerleştirici listede olmayan bir parça geri verdi");
      ++sira;
    }
    for (; sira < hepsi.size(); ++sira) alinan.push_back(yerler[sira]);
    return alinan;
  };
}

KesimPlani levhalara_dagit(Parcalar parcalar, const Arz& arz, const NestingAyari& ayar, const Doldur& doldur) {
  Kalanlar kalan(std::move(parcalar), ayar.donebilir());
  std::vector<Levha> levhalar = stogu_doldur(kalan, arz.stok, doldur);
  KesimPlani alinan = levha_levha(kalan.parcalar(), arz.levha_ebatlari, ayar, doldur);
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
