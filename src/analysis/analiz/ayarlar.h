// The raw-material settings that more than one step of the analysis reads.
#pragma once

#include <optional>

#include "base/json.h"
#include "model/kalite/kalite.h"

namespace morvel::analiz {

inline constexpr double kKareMetreMm2 = 1e6;
/// The share by which a listed area may stray from a drawing's or a model's before one of them is doubted.
inline constexpr double kAlanToleransi = 0.02;
/// How far a listed weight may stray from the one that the sizes give, as a fraction, before it is reported.
inline constexpr double AGIRLIK_SAPMA_ESIGI = 0.05;

/// The shop's steel in kg/dm³, which is also the weight of a square metre that is 1 mm thick.
inline double yogunluk(const Json& ayar) { return kalite::celik_yogunlugu(ayar); }

/// What a grade weighs in kg/dm³: its family's density, or the shop's steel.
inline double yogunluk(const Json& ayar, std::string_view kalite) {
  return kalite::kalite_bilgisi(kalite, std::nullopt, ayar).yogunluk_kg_dm3;
}

/// The K factor of the bend allowance that the analysis unfolds by, as the settings give it (sheetgeom::ayar_k); none
/// for sheetgeom::otomatik_k.
std::optional<double> bukum_k(const Json& ayar);

/// The share by which a weight may differ before it is reported, as the settings give it.
inline double agirlik_sapma_esigi(const Json& ayar) {
  return json::if_present(ayar, "agirlik_sapma_esigi").real_or(AGIRLIK_SAPMA_ESIGI);
}

}  // namespace morvel::analiz
