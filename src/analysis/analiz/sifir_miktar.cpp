// Finds the one sheet body of a part's model and writes its area and weight into the parts list.
#include "analysis/analiz/sifir_miktar.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "analysis/analiz/ayarlar.h"
#include "base/number.h"
#include "base/text.h"
#include "geometry/sheetgeom/sheetgeom.h"

namespace morvel::analiz {
namespace {

constexpr double kKalinlikToleransiMm = 0.11;

/// A `kalinlik` of 0 accepts any thickness.
std::optional<sheetgeom::SacGeometri> tek_sac_govde(const std::filesystem::path& model, double kalinlik) try {
  std::optional<sheetgeom::SacGeometri> bulunan;
  for (const auto& [ad, govde] : sheetgeom::katilar(model)) {
    const bool uygun = govde && govde->tur == sheetgeom::KatiTuru::sac && govde->alan_mm2 > 0 &&
                       (kalinlik == 0 || std::abs(govde->kalinlik - kalinlik) < kKalinlikToleransiMm);
    if (!uygun) continue;
    if (bulunan) return std::nullopt;
    bulunan = govde;
  }
  return bulunan;
} catch (const std::exception&) {
  // The line keeps its zero, and with it the warning that tells the user.
  return std::nullopt;
}

void sifir_uyarisini_kaldir(Bom& bom, const Kalem& hammadde) {
  const auto uyari = std::ranges::find_if(bom.uyarilar, [&](const Uyari& aday) {
    return aday.tur == "OKUMA" && aday.objekt_id == hammadde.objekt_id && text::contains(aday.aciklama, "Miktar sıfır");
  });
  if (uyari != bom.uyarilar.end()) bom.uyarilar.erase(uyari);
}

}  // namespace

void sifir_miktar_tamamla(Bom& bom, Kalem& parca, Kalem& hammadde, const malzeme::Malzeme& malzeme,
                          const std::filesystem::path& model, double yogunluk) {
  const double kalinlik = malzeme.kalinlik.value_or(0);
  const auto govde = tek_sac_govde(model, kalinlik);
  if (!govde) return;

  const double alan_m2 = govde->alan_mm2 / kKareMetreMm2;
  hammadde.miktar = num::round(alan_m2, 6);
  hammadde.etkin_miktar = hammadde.miktar * (parca.etkin_miktar != 0 ? parca.etkin_miktar : 1);

  const double kg = alan_m2 * (kalinlik != 0 ? kalinlik : govde->kalinlik) * yogunluk;
  if (parca.net_kg.value_or(0) == 0) parca.net_kg = num::round(kg, 4);

  sifir_uyarisini_kaldir(bom, hammadde);
  bom.uyar(
      "BILGI", parca,
      fmt::format("BOM'da sac miktarı 0 yazıyor (çok küçük parça); STEP modelinden {:.0f} mm² ve {:.1f} g hesaplandı",
                  alan_m2 * kKareMetreMm2, kg * 1000));
}

}  // namespace morvel::analiz
