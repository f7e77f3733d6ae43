// The raw-material settings that more than one step of the analysis reads.
#pragma once

#include "base/json.h"
#include "intake/profil/kurallar.h"

namespace morvel::analiz {

inline constexpr double kKareMetreMm2 = 1e6;

/// In kg/dm³, which is also the weight of a square metre that is 1 mm thick.
inline double yogunluk(const Json& ayar) {
  return json::if_present(ayar, "yogunluk_kg_dm3").real_or(profil::CELIK_YOGUNLUGU);
}

}  // namespace morvel::analiz
