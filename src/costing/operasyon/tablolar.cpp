// The operation times as the report shows them.
#include "base/number.h"
#include "costing/operasyon/ayarlar.h"
#include "costing/operasyon/operasyon.h"

namespace morvel::operasyon {
namespace {

// Turns the finished result of the labour calculation into report rows: one for each part or
// group, and a summary of the whole. Hours and amounts are taken as already rounded; only the
// hourly rates are read anew from the settings, and the man-days worked out here.
Row gosterge(std::string ad, Cell deger) { return {std::move(ad), std::move(deger), std::nullopt, std::nullopt}; }

}  // namespace

std::string_view islem_adi(GrupIslemi islem) {
  switch (islem) {
    case GrupIslemi::kaynak:
      return "Kaynak";
    case GrupIslemi::satinalma_grubu:
      return "Montaj (satınalma grubu)";
    case GrupIslemi::montaj:
      break;
  }
  return "Montaj";
}

Row ParcaSatiri::satir() const {
  return {objekt_id, ad, kalinlik, adet, kontur_m, delik, kesim_dk, kesim_saat, bukum_saat, boya_m2, boya_saat, not_};
}

Row GrupSatiri::satir() const { return {objekt_id, ad, adet, kg, islem_adi(islem), saat, dikis_m}; }

std::vector<Row> operasyon_ozeti(const OperasyonSonucu& s, const Json& ayar, std::string_view para) {
  const Operasyonlar ucretler = saat_ucretleri(ayar);
  std::vector<Row> tablo;
  for (const auto& [anahtar, ad, alan] : kOperasyonlar) {
    tablo.push_back({ad, s.saatler.*alan, ucretler.*alan, s.tutarlar.*alan});
  }
  // No rate is shown for the total, since each operation may have its own.
  tablo.push_back({"TOPLAM", s.toplam_saat, std::nullopt, s.toplam_tutar});
  tablo.emplace_back();
  tablo.push_back(gosterge(fmt::format("Toplam işçilik ({})", para), s.toplam_tutar));
  // 20 hours give 2.5 man-days. The 8 in the label is fixed text, so it must change along with
  // IS_GUNU_SAATI.
  tablo.push_back(gosterge("Adam-gün eşdeğeri (8 saat)", num::round(s.toplam_saat / IS_GUNU_SAATI, 2)));
  if (s.dxfsiz_kesim != 0) tablo.push_back(gosterge("DXF'siz parça (kesim süresi tahmini)", s.dxfsiz_kesim));
  return tablo;
}

}  // namespace morvel::operasyon
