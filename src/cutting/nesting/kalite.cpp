// Which grades share a sheet, and which stock serves them.
#include "cutting/nesting/kalite.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "model/kalite/dayanim.h"

namespace morvel::nesting {
namespace {

constexpr double kKalinlikToleransiMm = 1e-6;

}  // namespace

std::string grup_kalitesi(std::string_view kalite, const NestingAyari& ayar) {
  // One grade under two names ("6061", "EN AW-6061") is one material, on one sheet.
  return kalite::grup_kalitesi(kalite, ayar.kalite_birlestir);
}

bool stok_eslesir(const StokLevhaKaydi& kayit, double kalinlik, std::string_view kalite,
                  std::span<const std::string> istenenler) {
  const auto stok_kalinligi = kayit.kalinlik.truthy() ? kayit.kalinlik.try_real() : 0.0;
  if (!stok_kalinligi || !(std::abs(*stok_kalinligi - kalinlik) <= kKalinlikToleransiMm)) return false;

  const std::string_view stok_kalitesi = text::trim_view(kayit.kalite);
  if (kalite == YAPI_CELIGI) {
    if (!stok_kalitesi.empty() && kalite_ailesi(stok_kalitesi) != KaliteAilesi::kYapi) return false;
    return std::ranges::all_of(
        istenenler, [&](const std::string& istenen) { return kalite::kalite_karsilar(stok_kalitesi, istenen); });
  }
  if (stok_kalitesi.empty()) return kalite_ailesi(kalite) == KaliteAilesi::kYapi;
  return kalite::ayni_kalite(stok_kalitesi, kalite);
}

}  // namespace morvel::nesting
