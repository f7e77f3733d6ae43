// Finds the remnant of a nested sheet: the largest empty rectangle of a coarse grid.
#include "cutting/artik/artik.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "geometry/rasterfit/izgara.h"

namespace morvel::artik {
namespace {

using rasterfit::Izgara;
using rasterfit::Raster;

// The cells kept clear around every piece, whatever gap it was nested with.
constexpr int kPayHucresi = 1;

Raster parca_rasteri(const Yerlesim& parca, double hucre) {
  if (parca.konturlu()) return rasterfit::cokgen_raster(parca.poli, hucre);
  const auto [sutun, satir] = rasterfit::hucre_sayisi({parca.en, parca.boy}, hucre);
  return {Izgara(satir, sutun, true), {parca.x, parca.y}, hucre};
}

/// The sheet's row or column in which a piece's grown grid starts. One far off the sheet stays off it.
int ilk_hucre(double koordinat, double hucre) {
  constexpr double kSinir = 2 * rasterfit::kAzamiKenarHucresi;
  return num::floor_int(std::clamp(koordinat / hucre, -kSinir, kSinir)) - kPayHucresi;
}

Izgara doluluk(const Levha& levha, double hucre) {
  Izgara izgara(std::floor(levha.boy / hucre), std::floor(levha.en / hucre));
  for (const Yerlesim& parca : levha.parcalar) {
    const Raster raster = parca_rasteri(parca, hucre);
    const Izgara maske = genislet(raster.maske, kPayHucresi);
    const int ilk_satir = ilk_hucre(raster.kose.y, hucre);
    const int ilk_sutun = ilk_hucre(raster.kose.x, hucre);
    for (int satir = 0; satir < maske.satir(); ++satir) {
      for (const auto [bas, son] : maske.araliklar(satir))
        izgara.boya(ilk_satir + satir, {ilk_sutun + bas, ilk_sutun + son});
    }
  }
  return izgara;
}

/// In cells.
struct Dikdortgen {
  int sutun = 0;
  int satir = 0;
  int en = 0;
  int boy = 0;

  int alan() const { return en * boy; }
};

/// The free cells that end in a row form a histogram, and every largest empty rectangle is one of its bars widened as
/// far as it goes. A stack holds the bars that can still widen, lowest first.
std::optional<Dikdortgen> en_buyuk_bosluk(const Izgara& izgara, double asgari_kenar) {
  struct Basamak {
    int bas;
    int yukseklik;
  };
  std::optional<Dikdortgen> en_iyi;
  std::vector<int> yukseklikler(izgara.sutun() + 1);  // The last stays 0, and empties the stack.
  std::vector<Basamak> yigin;
  for (int satir = 0; satir < izgara.satir(); ++satir) {
    yigin.clear();
    for (int sutun = 0; sutun <= izgara.sutun(); ++sutun) {
      int& yukseklik = yukseklikler[sutun];
      if (sutun < izgara.sutun()) yukseklik = izgara.dolu(satir, sutun) ? 0 : yukseklik + 1;
      int bas = sutun;
      for (; !yigin.empty() && yigin.back().yukseklik >= yukseklik; yigin.pop_back()) {
        bas = yigin.back().bas;
        const Dikdortgen aday{bas, satir - yigin.back().yukseklik + 1, sutun - bas, yigin.back().yukseklik};
        if (std::min(aday.en, aday.boy) >= asgari_kenar && (!en_iyi || aday.alan() > en_iyi->alan())) en_iyi = aday;
      }
      yigin.push_back({bas, yukseklik});
    }
  }
  return en_iyi;
}

/// A remnant of structural steels nested together is of the grade that its sheet was bought in, or one that served
/// them all: never lower than the highest that its parts asked for.
std::string artik_kalitesi(const GrupSonucu& grup) {
  if (grup.kalite == YAPI_CELIGI) return grup.levha_kalitesi().value_or("");
  if (grup.kaliteler.size() == 1) return grup.kaliteler.front();
  return grup.kalite;
}

}  // namespace

std::optional<Box2> en_buyuk_bos_dikdortgen(const Levha& levha, double asgari_mm, double hucre_mm) {
  const auto bosluk = en_buyuk_bosluk(doluluk(levha, hucre_mm), std::max(std::ceil(asgari_mm / hucre_mm), 1.0));
  if (!bosluk) return std::nullopt;
  const Vec2 kose{bosluk->sutun * hucre_mm, bosluk->satir * hucre_mm};
  return Box2{kose, kose + Vec2{bosluk->en * hucre_mm, bosluk->boy * hucre_mm}};
}

std::optional<GrupArtigi> grup_artigi(const GrupSonucu& grup, double yogunluk, double asgari_mm) {
  if (grup.levhalar.empty()) return std::nullopt;
  const Levha& levha = grup.levhalar.back();
  const auto bosluk = en_buyuk_bos_dikdortgen(levha, asgari_mm);
  if (!bosluk) return std::nullopt;
  return GrupArtigi{.kalinlik = grup.kalinlik,
                    .kalite = artik_kalitesi(grup),
                    .en = num::round_int(bosluk->width()),
                    .boy = num::round_int(bosluk->height()),
                    .kg = num::round(bosluk->area() * grup.kalinlik * yogunluk / 1e6, 1),
                    .x = num::round_int(bosluk->min.x),
                    .y = num::round_int(bosluk->min.y),
                    .levha_no = static_cast<int>(grup.levhalar.size()),
                    .levha = levha.ebat_metni(),
                    .kaynak_artik_id = levha.artik_id.value_or("")};
}

}  // namespace morvel::artik
