// Sorts grade texts into families, and matches stock to groups.
#include "cutting/nesting/kalite.h"

#include <array>
#include <cmath>
#include <utility>

#include "base/regex.h"
#include "base/text.h"

namespace morvel::nesting {
namespace {

constexpr double kKalinlikToleransiMm = 1e-6;

std::string sade(std::string_view kalite) { return text::replace(text::upper(kalite), " ", ""); }

}  // namespace

KaliteAilesi kalite_ailesi(std::string_view kalite) {
  using enum KaliteAilesi;
  // The first pattern found decides.
  static const std::array kAileler{
      std::pair(kAsinma, Regex(R"(HARDOX|KRSW|XAR|RAEX|DILLIDUR|QUARD|ABREX|CREUSABRO|NM\d{3}|AR\d{3}|HB\d{3})")),
      std::pair(kPaslanmaz, Regex(R"(1\.4\d{3}|AISI|^3\d{2}L?$|INOX|X\d+CR)")),
      std::pair(kAluminyum, Regex(R"(^AL|ALMG|EN-?AW|^5\d{3}|^6\d{3})")),
      std::pair(kYapi, Regex(R"(^S\d{3}|^ST\d{2}|^DC0\d|^DD1\d|^P\d{3}|^E\d{3}|^A36|^SS\d)")),
  };
  const std::string metin = sade(kalite);
  if (metin.empty() || kalite == YAPI_CELIGI) return kYapi;
  for (const auto& [aile, desen] : kAileler) {
    if (desen.contains(metin)) return aile;
  }
  return kDiger;
}

std::string grup_kalitesi(std::string_view kalite, const NestingAyari& ayar) {
  return std::string(ayar.kalite_birlestir && kalite_ailesi(kalite) == KaliteAilesi::kYapi ? YAPI_CELIGI : kalite);
}

bool stok_eslesir(const StokLevhaKaydi& kayit, double kalinlik, std::string_view kalite) {
  const auto stok_kalinligi = kayit.kalinlik.truthy() ? kayit.kalinlik.try_real() : 0.0;
  if (!stok_kalinligi || !(std::abs(*stok_kalinligi - kalinlik) <= kKalinlikToleransiMm)) return false;

  const std::string_view stok_kalitesi = text::trim_view(kayit.kalite);
  if (stok_kalitesi.empty()) return kalite_ailesi(kalite) == KaliteAilesi::kYapi;
  if (kalite == YAPI_CELIGI) return kalite_ailesi(stok_kalitesi) == KaliteAilesi::kYapi;
  return sade(stok_kalitesi) == sade(kalite);
}

}  // namespace morvel::nesting
