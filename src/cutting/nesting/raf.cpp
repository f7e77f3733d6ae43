// First-fit shelf packing.
#include "cutting/nesting/raf.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

namespace morvel::nesting {
namespace {

/// Pieces are weighed in runs of this many: a run whose smallest box finds no room on the sheet is passed over whole,
/// so that a full sheet does not try every piece that is left, one by one.
constexpr std::size_t kKosuBoyu = 16;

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

  Raflar(const Levha& levha, const NestingAyari& ayar) : ic_(ic_olcu({levha.en, levha.boy}, ayar)), ayar_(ayar) {}

  /// Whether a box of this size would find a place lying as given, or, where parts may turn, turned.
  bool yer_var(Vec2 kutu, bool donebilir) const {
    return kutu_sigar(kutu) || (donebilir && kutu_sigar({kutu.y, kutu.x}));
  }

  std::optional<Yer> koy(const KutuParca& parca) {
    Durus ilk = duz(parca);
    Durus ikinci = donuk(parca);
    if (auto yer = rafa_koy(ilk)) return yer;
    if (auto yer = rafa_koy(ikinci)) return yer;
    // The part that opens a shelf sets its height, so it lies down if it can.
    if (ikinci.boy < ilk.boy) std::swap(ilk, ikinci);
    if (auto yer = raf_ac(ilk)) return yer;
    return raf_ac(ikinci);
  }

 private:
  struct Raf {
    double taban = 0;
    double yukseklik = 0;
    double dolu_en = 0;
  };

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
  std::vector<Raf> raflar_;
};

/// The shortest width and the shortest height among the pieces as they lie, or, where they may turn, the shortest of
/// their short sides and the shortest of their long sides: every piece covers this box one way or the other.
Vec2 en_kucuk_kutu(std::span<const SekilParca* const> parcalar, bool donebilir) {
  // A side that is not a number compares false and is passed over: its piece finds no place anyway.
  const auto kucult = [](double& en_kucuk, double kenar) {
    if (kenar < en_kucuk) en_kucuk = kenar;
  };
  Vec2 kutu{kInfinity, kInfinity};
  for (const SekilParca* parca : parcalar) {
    const double en = parca->kutu.en;
    const double boy = parca->kutu.boy;
    const bool cevir = donebilir && boy < en;
    kucult(kutu.x, cevir ? boy : en);
    kucult(kutu.y, cevir ? en : boy);
  }
  return kutu;
}

}  // namespace

bool sigar(const KutuParca& parca, LevhaEbadi ebat, const NestingAyari& ayar) {
  const Vec2 ic = ic_olcu(ebat, ayar);
  return durabilir(duz(parca), ic, ayar) || durabilir(donuk(parca), ic, ayar);
}

Parcalar raf_yerlestir(Levha& levha, const Parcalar& parcalar, const NestingAyari& ayar) {
  Raflar raflar(levha, ayar);
  Parcalar kalan;
  const std::span<const SekilParca* const> hepsi = parcalar;
  for (std::size_t bas = 0; bas < hepsi.size(); bas += kKosuBoyu) {
    const auto kosu = hepsi.subspan(bas, std::min(kKosuBoyu, hepsi.size() - bas));
    // Room only shrinks: a run left out here would find none later on this sheet either.
    if (!raflar.yer_var(en_kucuk_kutu(kosu, ayar.donebilir()), ayar.donebilir())) {
      kalan.insert(kalan.end(), kosu.begin(), kosu.end());
      continue;
    }
    for (const SekilParca* parca : kosu) {
      // Where a piece found no room its next copy need not look.
      const bool denendi = !kalan.empty() && kalan.back() == parca;
      const auto yer = denendi ? std::nullopt : raflar.koy(parca->kutu);
      if (!yer) {
        kalan.push_back(parca);
        continue;
      }
      levha.parcalar.push_back({parca->kutu.objekt_id, parca->kutu.ad, ayar.kenar_payi_mm + yer->kose.x,
                                ayar.kenar_payi_mm + yer->kose.y, yer->durus.en, yer->durus.boy, yer->durus.dondu});
    }
  }
  return kalan;
}

}  // namespace morvel::nesting
