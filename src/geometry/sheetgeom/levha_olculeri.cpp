// The thickness of a plate from the faces opposite its base, as every reader of plates measures it.
#include "geometry/sheetgeom/levha_olculeri.h"

#include <algorithm>
#include <vector>

namespace morvel::sheetgeom {
namespace {

/// Thickness bands, each to its upper end, and the tolerance under nominal in each.
struct Tolerans {
  double kalinlik_mm;
  double eksi_mm;
};
/// EN 10131, normal tolerances, widths to 1,200 mm, below 3 mm; EN 10029, class A, from 3 mm (each band then holds its
/// lower end).
constexpr Tolerans SOGUK_HADDE[] = {{0.40, 0.04}, {0.60, 0.04}, {0.80, 0.05}, {1.00, 0.06}, {1.20, 0.07},
                                    {1.60, 0.09}, {2.00, 0.11}, {2.50, 0.13}, {3.00, 0.15}};
constexpr Tolerans SICAK_HADDE[] = {{5, 0.4},  {8, 0.4},  {15, 0.5},  {25, 0.6},
                                    {40, 0.8}, {80, 1.0}, {150, 1.0}, {250, 1.2}};
constexpr double SICAK_HADDE_EN_INCE_MM = 3;

/// Of the largest face's area, for a face to be as large as it.
constexpr double ES_ALAN_ORANI = 0.999;
/// Nearer than this, a face lies in the base's own plane.
constexpr double AYNI_DUZLEM_MM = 0.001;

template <typename Kosul>
std::optional<double> en_yakin(std::span<const KarsiAday> adaylar, Kosul kosul) {
  std::optional<double> ara;
  for (const KarsiAday& aday : adaylar) {
    if (kosul(aday) && (!ara || aday.ara_mm < *ara)) ara = aday.ara_mm;
  }
  return ara;
}

}  // namespace

double kalinlik_eksi_toleransi(double kalinlik_mm) {
  if (kalinlik_mm < SICAK_HADDE_EN_INCE_MM) {
    const auto bant =
        std::ranges::find_if(SOGUK_HADDE, [&](const Tolerans& t) { return kalinlik_mm <= t.kalinlik_mm; });
    return bant->eksi_mm;  // The last band ends at the first hot-rolled thickness.
  }
  const auto bant = std::ranges::find_if(SICAK_HADDE, [&](const Tolerans& t) { return kalinlik_mm < t.kalinlik_mm; });
  return bant == std::end(SICAK_HADDE) ? std::rbegin(SICAK_HADDE)->eksi_mm : bant->eksi_mm;
}

std::optional<double> levha_kalinligi(double taban_alani_mm2, std::span<const KarsiAday> yuzler) {
  std::vector<KarsiAday> adaylar;
  for (const KarsiAday& yuz : yuzler) {
    if (karsi_yuzler_mi(yuz.normallerin_carpimi) && yuz.alan_mm2 >= KARSI_ALAN_ORANI * taban_alani_mm2)
      adaylar.push_back(yuz);
  }
  if (adaylar.empty()) return std::nullopt;
  const double en_buyuk = std::ranges::max(adaylar, {}, &KarsiAday::alan_mm2).alan_mm2;
  std::optional<double> ara = en_yakin(adaylar, [&](const KarsiAday& aday) {
    return aday.alan_mm2 >= ES_ALAN_ORANI * en_buyuk && aday.ara_mm > AYNI_DUZLEM_MM;
  });
  if (ara > LEVHA_EN_KALIN_MM)
    ara = en_yakin(adaylar, [](const KarsiAday& aday) { return levha_kalinligi_mi(aday.ara_mm); });
  return ara && levha_kalinligi_mi(*ara) ? ara : std::nullopt;
}

}  // namespace morvel::sheetgeom
