// First-fit shelf packing.
#include "cutting/nesting/raf.h"

#include <optional>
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

  Raflar(const Levha& levha, const NestingAyari& ayar) : ic_(ic_olcu({levha.en, levha.boy}, ayar)), ayar_(ayar) {}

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

  std::optional<Yer> rafa_koy(const Durus& durus) {
    if (!durabilir(durus, ic_, ayar_)) return std::nullopt;
    for (Raf& raf : raflar_) {
      const double bas = raf.dolu_en > 0 ? raf.dolu_en + ayar_.bosluk() : raf.dolu_en;
      if (bas + durus.en <= ic_.x && durus.boy <= raf.yukseklik) {
        raf.dolu_en = bas + durus.en;
        return Yer{{bas, raf.taban}, durus};
      }
    }
    return std::nullopt;
  }

  std::optional<Yer> raf_ac(const Durus& durus) {
    const double taban = raflar_.empty() ? 0 : raflar_.back().taban + raflar_.back().yukseklik + ayar_.bosluk();
    if (!durabilir(durus, ic_, ayar_) || taban + durus.boy > ic_.y) return std::nullopt;
    raflar_.push_back({taban, durus.boy, durus.en});
    return Yer{{0, taban}, durus};
  }

  Vec2 ic_;
  const NestingAyari& ayar_;
  std::vector<Raf> raflar_;
};

}  // namespace

bool sigar(const KutuParca& parca, LevhaEbadi ebat, const NestingAyari& ayar) {
  const Vec2 ic = ic_olcu(ebat, ayar);
  return durabilir(duz(parca), ic, ayar) || durabilir(donuk(parca), ic, ayar);
}

Parcalar raf_yerlestir(Levha& levha, const Parcalar& parcalar, const NestingAyari& ayar) {
  Raflar raflar(levha, ayar);
  Parcalar kalan;
  for (const SekilParca* parca : parcalar) {
    // Room only shrinks, so where a piece found none its next copy need not look.
    const bool denendi = !kalan.empty() && kalan.back() == parca;
    const auto yer = denendi ? std::nullopt : raflar.koy(parca->kutu);
    if (!yer) {
      kalan.push_back(parca);
      continue;
    }
    levha.parcalar.push_back({parca->kutu.objekt_id, parca->kutu.ad, ayar.kenar_payi_mm + yer->kose.x,
                              ayar.kenar_payi_mm + yer->kose.y, yer->durus.en, yer->durus.boy, yer->durus.dondu});
  }
  return kalan;
}

}  // namespace morvel::nesting
