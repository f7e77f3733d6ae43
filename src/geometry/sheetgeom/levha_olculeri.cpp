// The thickness of a plate from the faces opposite its base, as every reader of plates measures it.
#include "geometry/sheetgeom/levha_olculeri.h"

#include <algorithm>
#include <vector>

namespace morvel::sheetgeom {
namespace {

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
