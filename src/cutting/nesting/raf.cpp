// First-fit shelf packing.
#include "cutting/nesting/raf.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

namespace morvel::nesting {
namespace {

/// A part's box as it would lie on the sheet.
struct Durus {
  double en = 0;
  double boy = 0;
  bool dondu = false;
};

Durus duz(const KutuParca& parca) { return {parca.en, parca.boy, false}; }
Durus donuk(const KutuParca& parca) { return {parca.boy, parca.en, true}; }

/// What is left of a sheet within its margin.
Vec2 ic_olcu(LevhaEbadi ebat, const NestingAyari& ayar) {
  return {ebat.en - 2 * ayar.kenar_payi_mm, ebat.boy - 2 * ayar.kenar_payi_mm};
}

bool durabilir(const Durus& durus, Vec2 ic, const NestingAyari& ayar) {
  return durus.en <= ic.x && durus.boy <= ic.y && (!durus.dondu || ayar.donebilir());
}

/// The shelves of one sheet, lowest first. Positions are measured within the margin.
class Raflar {
 public:
  struct Yer {
    Vec2 kose;
    Durus durus;
  };

  Raflar(const Levha& levha, const NestingAyari& ayar, RafAcilisi acilis)
      : ic_(ic_olcu({levha.en, levha.boy}, ayar)), ayar_(ayar), acilis_(acilis) {}

  /// Whether a box of this size would find a place lying as given, or, where parts may turn, turned.
  bool yer_var(Vec2 kutu, bool donebilir) const {
    return kutu_sigar(kutu) || (donebilir && kutu_sigar({kutu.y, kutu.x}));
  }

  std::optional<Yer> koy(const KutuParca& parca) {
    Durus ilk = duz(parca);
    Durus ikinci = donuk(parca);
    // Shelves that stand tall are filled by pieces that stand, so the width is not spent on one that lies.
    if (acilis_ == RafAcilisi::kSik && ikinci.boy > ilk.boy) std::swap(ilk, ikinci);
    if (auto yer = rafa_koy(ilk)) return yer;
    if (auto yer = rafa_koy(ikinci)) return yer;
    // The part that opens a shelf sets its height, so it lies down if it can, or else lies where the shelf holds the
    // most pieces of its size for the height that it takes.
    if (acilis_ == RafAcilisi::kSik && durabilir(ikinci, ic_, ayar_)) {
      if (siklik(ikinci) > siklik(ilk) || (siklik(ikinci) == siklik(ilk) && ikinci.boy < ilk.boy))
        std::swap(ilk, ikinci);
    } else if (ikinci.boy < ilk.boy) {
      std::swap(ilk, ikinci);
    }
    if (auto yer = raf_ac(ilk)) return yer;
    return raf_ac(ikinci);
  }

 private:
  struct Raf {
    double taban = 0;
    double yukseklik = 0;
    double dolu_en = 0;
  };

  /// Pieces of this box side by side across the sheet, for each mm of the shelf's height.
  double siklik(const Durus& durus) const {
    if (!durabilir(durus, ic_, ayar_) || !(durus.boy > 0)) return 0;
    return std::floor((ic_.x + ayar_.bosluk()) / (durus.en + ayar_.bosluk())) / durus.boy;
  }

  double baslangic(const Raf& raf) const { return raf.dolu_en > 0 ? raf.dolu_en + ayar_.bosluk() : raf.dolu_en; }
  double yeni_taban() const {
    return raflar_.empty() ? 0 : raflar_.back().taban + raflar_.back().yukseklik + ayar_.bosluk();
  }

  /// The tests of `rafa_koy` and `raf_ac`, on a box that need not be a part. Each only bounds the box from above, so a
  /// box that finds no place tells that none larger in both sides does either.
  bool kutu_sigar(Vec2 kutu) const {
    if (kutu.x > ic_.x || kutu.y > ic_.y) return false;
    if (yeni_taban() + kutu.y <= ic_.y) return true;
    return std::ranges::any_of(
        raflar_, [&](const Raf& raf) { return baslangic(raf) + kutu.x <= ic_.x && kutu.y <= raf.yukseklik; });
  }

  std::optional<Yer> rafa_koy(const Durus& durus) {
    if (!durabilir(durus, ic_, ayar_)) return std::nullopt;
    for (Raf& raf : raflar_) {
      const double bas = baslangic(raf);
      if (bas + durus.en <= ic_.x && durus.boy <= raf.yukseklik) {
        raf.dolu_en = bas + durus.en;
        return Yer{{bas, raf.taban}, durus};
      }
    }
    return std::nullopt;
  }

  std::optional<Yer> raf_ac(const Durus& durus) {
    const double taban = yeni_taban();
    if (!durabilir(durus, ic_, ayar_) || taban + durus.boy > ic_.y) return std::nullopt;
    raflar_.push_back({taban, durus.boy, durus.en});
    return Yer{{0, taban}, durus};
  }

  Vec2 ic_;
  const NestingAyari& ayar_;
  RafAcilisi acilis_;
  std::vector<Raf> raflar_;
};

/// The box that `a` and `b` each cover. A side that is not a number compares false and is passed over: its piece finds
/// no place anyway.
Vec2 ortak_kutu(Vec2 a, Vec2 b) { return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y}; }

Vec2 yatik_kutu(const KutuParca& parca, bool donebilir) {
  const bool cevir = donebilir && parca.boy < parca.en;
  return {cevir ? parca.boy : parca.en, cevir ? parca.en : parca.boy};
}

}  // namespace

bool sigar(const KutuParca& parca, LevhaEbadi ebat, const NestingAyari& ayar) {
  const Vec2 ic = ic_olcu(ebat, ayar);
  return durabilir(duz(parca), ic, ayar) || durabilir(donuk(parca), ic, ayar);
}

Kalanlar::Kalanlar(Parcalar parcalar, bool donebilir)
    : parcalar_(std::move(parcalar)),
      donebilir_(donebilir),
      alindi_(parcalar_.size(), false),
      kalan_(parcalar_.size()) {
  while (yaprak_ < parcalar_.size()) yaprak_ *= 2;
  kutular_.assign(2 * yaprak_, {kInfinity, kInfinity});
  for (std::size_t yer = 0; yer < parcalar_.size(); ++yer) {
    kutular_[yaprak_ + yer] = ortak_kutu({kInfinity, kInfinity}, yatik_kutu(parcalar_[yer]->kutu, donebilir_));
  }
  for (std::size_t aralik = yaprak_ - 1; aralik >= 1; --aralik) {
    kutular_[aralik] = ortak_kutu(kutular_[2 * aralik], kutular_[2 * aralik + 1]);
  }
}

Parcalar Kalanlar::parcalar() const {
  Parcalar kalan;
  kalan.reserve(kalan_);
  for (std::size_t yer = 0; yer < parcalar_.size(); ++yer) {
    if (!alindi_[yer]) kalan.push_back(parcalar_[yer]);
  }
  return kalan;
}

void Kalanlar::cikar(std::span<const std::size_t> yerler) {
  for (const std::size_t yer : yerler) {
    alindi_[yer] = true;
    --kalan_;
    std::size_t aralik = yaprak_ + yer;
    kutular_[aralik] = {kInfinity, kInfinity};
    for (aralik /= 2; aralik >= 1; aralik /= 2) {
      kutular_[aralik] = ortak_kutu(kutular_[2 * aralik], kutular_[2 * aralik + 1]);
    }
  }
}

namespace {

/// Fills the sheet from one span of the list, passing over every part of it that has no room for its box.
void araligi_doldur(std::size_t aralik, Raflar& raflar, Levha& levha, const Kalanlar& kalan, const NestingAyari& ayar,
                    std::vector<std::size_t>& alinan) {
  // Room only shrinks: a span left out here would find none later on this sheet either.
  if (!raflar.yer_var(kalan.kutu(aralik), kalan.donebilir())) return;
  if (aralik < kalan.yaprak()) {
    araligi_doldur(2 * aralik, raflar, levha, kalan, ayar, alinan);
    araligi_doldur(2 * aralik + 1, raflar, levha, kalan, ayar, alinan);
    return;
  }
  const std::size_t yer = aralik - kalan.yaprak();
  const SekilParca* parca = kalan.parca(yer);
  const auto konum = raflar.koy(parca->kutu);
  if (!konum) return;
  levha.parcalar.push_back({parca->kutu.objekt_id, parca->kutu.ad, ayar.kenar_payi_mm + konum->kose.x,
                            ayar.kenar_payi_mm + konum->kose.y, konum->durus.en, konum->durus.boy, konum->durus.dondu});
  alinan.push_back(yer);
}

}  // namespace

std::vector<std::size_t> raf_doldur(Levha& levha, const Kalanlar& kalan, const NestingAyari& ayar, RafAcilisi acilis) {
  Raflar raflar(levha, ayar, acilis);
  std::vector<std::size_t> alinan;
  if (!kalan.empty()) araligi_doldur(1, raflar, levha, kalan, ayar, alinan);
  return alinan;
}

std::vector<std::size_t> raf_doldur_iyisi(Levha& levha, const Kalanlar& kalan, const NestingAyari& ayar) {
  Levha sik = levha;
  std::vector<std::size_t> alinan = raf_doldur(levha, kalan, ayar, RafAcilisi::kAlcak);
  if (!ayar.donebilir()) return alinan;
  std::vector<std::size_t> sikta = raf_doldur(sik, kalan, ayar, RafAcilisi::kSik);
  if (sik.dis_kullanim() <= levha.dis_kullanim()) return alinan;
  levha = std::move(sik);
  return sikta;
}

Parcalar raf_yerlestir(Levha& levha, const Parcalar& parcalar, const NestingAyari& ayar) {
  Kalanlar kalan(parcalar, ayar.donebilir());
  kalan.cikar(raf_doldur(levha, kalan, ayar));
  return kalan.parcalar();
}

}  // namespace morvel::nesting
