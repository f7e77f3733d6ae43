// The settings block `operasyon_ayarlari` as a record.
#pragma once

#include <array>
#include <string_view>

#include "base/json.h"
#include "costing/operasyon/operasyon.h"

namespace morvel::operasyon {

struct Operasyon {
  std::string_view anahtar;  ///< In the settings.
  std::string_view ad;       ///< In the summary.
  double Operasyonlar::*alan;
};

inline constexpr std::array<Operasyon, 5> kOperasyonlar{{
    {"kesim", "Kesim (lazer)", &Operasyonlar::kesim},
    {"bukum", "Büküm", &Operasyonlar::bukum},
    {"kaynak", "Kaynak", &Operasyonlar::kaynak},
    {"boya", "Boya", &Operasyonlar::boya},
    {"montaj", "Montaj", &Operasyonlar::montaj},
}};

/// The initial values are those for a key that the block lacks; the shipped settings differ in the two zeros.
struct Ayarlar {
  /// Points into `ayar`. Throws InvalidValue for a setting that is no number, negative or not finite.
  explicit Ayarlar(const Json& ayar);

  const Json& kesim_hizi_mm_dk;
  double delme_sn = 1.5;
  double levha_hazirlik_dk = 0;
  double bukum_dk_adet = 0;
  bool kaynak_dikisle;  ///< Welding is timed by seam length, not by weight.
  double kaynak_kg_saat = 20;
  double kaynak_dikis_orani = 0.3;  ///< The share of a part's contour that is welded.
  double kaynak_dikis_mm_dk = 300;
  double boya_m2_saat = 12;
  double montaj_kg_saat = 60;
};

/// The hourly rates; 0 for an operation without one. Throws InvalidValue for one that is negative or not finite.
Operasyonlar saat_ucretleri(const Json& ayar);

/// Throws InvalidValue, naming the setting, for a rate that is negative or not finite.
void oran_denetle(std::string_view ayar, double deger);

}  // namespace morvel::operasyon
