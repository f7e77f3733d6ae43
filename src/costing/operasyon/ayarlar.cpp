// Reads the operation settings over their fallbacks.
#include "costing/operasyon/ayarlar.h"

#include <fmt/core.h>

#include <cmath>

namespace morvel::operasyon {

// Overlays the settings block on the members' initial values and rejects rates that are negative
// or not finite. A missing key keeps its initial value, and a seam speed of 0 does so too. Hourly
// rates are read separately through a table of member pointers, with the same check.
Ayarlar::Ayarlar(const Json& ayar)
    : kesim_hizi_mm_dk(json::get(ayar, "kesim_hizi_mm_dk")),
      kaynak_dikisle(json::if_present(ayar, "kaynak_yontem").text() == "dikis") {
  const auto oku = [&](std::string_view anahtar, double& deger) {
    deger = json::if_present(ayar, anahtar).real_or(deger);
    oran_denetle(anahtar, deger);
  };
  oku("delme_sn", delme_sn);
  oku("levha_hazirlik_dk", levha_hazirlik_dk);
  oku("bukum_dk_adet", bukum_dk_adet);
  oku("kaynak_kg_saat", kaynak_kg_saat);
  oku("kaynak_dikis_orani", kaynak_dikis_orani);
  oku("boya_m2_saat", boya_m2_saat);
  oku("montaj_kg_saat", montaj_kg_saat);
  if (const double hiz = json::if_truthy(ayar, "kaynak_dikis_mm_dk").real_or(0); hiz != 0) kaynak_dikis_mm_dk = hiz;
  oran_denetle("kaynak_dikis_mm_dk", kaynak_dikis_mm_dk);
}

void oran_denetle(std::string_view ayar, double deger) {
  // Finiteness is tested separately because NaN is not less than 0 and would pass the second test.
  if (!std::isfinite(deger) || deger < 0) {
    throw InvalidValue("operasyon_ayarlari: {} {:g} olamaz; sıfır ya da pozitif bir sayı girin", ayar, deger);
  }
}

Operasyonlar saat_ucretleri(const Json& ayar) {
  const Json& tablo = json::if_present(ayar, "saat_ucreti").object();
  Operasyonlar ucretler;
  for (const Operasyon& operasyon : kOperasyonlar) {
    // The member pointer picks the field that belongs to the key, so an operation added to the
    // table is read without a change here.
    ucretler.*operasyon.alan = json::if_present(tablo, operasyon.anahtar).real_or(0);
    oran_denetle(fmt::format("saat_ucreti.{}", operasyon.anahtar), ucretler.*operasyon.alan);
  }
  return ucretler;
}

}  // namespace morvel::operasyon
