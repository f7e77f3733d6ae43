// Lays a finished quotation out as one table.
#include <fmt/core.h>

#include "base/number.h"
#include "base/text.h"
#include "costing/fiyat/fiyat.h"

namespace morvel::fiyat {
namespace {

constexpr std::size_t kFiyatsizNotuUzunlugu = 500;

Row baslik(std::string_view ad) { return {ad, std::nullopt, std::nullopt, std::nullopt, std::nullopt, ""}; }

Row tutar_satiri(std::string_view ad, double tutar, std::string_view not_ = {}) {
  return {ad, std::nullopt, std::nullopt, std::nullopt, num::round(tutar, 2), not_};
}

void hammadde_bolumu(std::vector<Row>& tablo, const TeklifSonucu& s) {
  tablo.push_back(baslik("HAMMADDE"));
  for (const HammaddeTutari& satir : s.hammadde) {
    tablo.push_back({satir.ad(), satir.miktar, satir.birim, satir.birim_fiyat, satir.tutar, satir.kaynak});
  }
  tablo.push_back(tutar_satiri("Hammadde toplamı", s.hammadde_tutar));
}

void satinalma_bolumu(std::vector<Row>& tablo, const TeklifSonucu& s) {
  tablo.push_back(baslik("SATINALMA"));
  for (const SatinalmaTutari& satir : s.satinalma) {
    tablo.push_back({satir.objekt_id + " " + satir.ad, satir.adet, "PC", satir.birim_fiyat, satir.tutar,
                     satir.birim_fiyat != 0 ? "" : FIYAT_YOK});
  }
  tablo.push_back(tutar_satiri("Satınalma toplamı", s.satinalma_tutar));
}

void fiyat_bolumu(std::vector<Row>& tablo, const TeklifSonucu& s, const TeklifParametreleri& p) {
  tablo.push_back(tutar_satiri("İşçilik", s.iscilik_tutar, "adam-gün × adam-gün maliyeti"));
  const auto kiloyla = [&](std::string_view ad, double fiyat_kg, double tutar) {
    if (fiyat_kg != 0)
      tablo.push_back({ad, s.toplam_kg, "kg", fiyat_kg, num::round(tutar, 2), "toplam ağırlık × para/kg"});
  };
  kiloyla("Ambalaj", p.ambalaj_fiyat_kg, s.ambalaj_tutar);
  kiloyla("Nakliye", p.nakliye_fiyat_kg, s.nakliye_tutar);

  std::string direkt_notu = "hammadde + satınalma + işçilik";
  if (s.ambalaj_tutar != 0 || s.nakliye_tutar != 0) direkt_notu += " + ambalaj/nakliye";
  tablo.push_back(tutar_satiri("Direkt maliyet", s.direkt, direkt_notu));
  tablo.push_back(tutar_satiri(fmt::format("Genel gider (%{:g})", p.genel_gider_orani), s.genel_gider));
  tablo.push_back(tutar_satiri("TOPLAM MALİYET", s.toplam_maliyet, p.para_birimi));
  tablo.push_back(tutar_satiri(fmt::format("Kâr (%{:g})", p.kar_marji), s.kar));
  tablo.push_back(tutar_satiri("TEKLİF FİYATI", s.teklif, p.para_birimi));
}

void fiyatsizlar_bolumu(std::vector<Row>& tablo, const TeklifSonucu& s) {
  std::vector<std::string> adlar = s.fiyatsiz_hammadde;
  adlar.insert(adlar.end(), s.fiyatsiz_satinalma.begin(), s.fiyatsiz_satinalma.end());
  if (adlar.empty()) return;
  tablo.emplace_back();
  tablo.push_back({"Fiyatı girilmemiş kalemler", adlar.size(), "", std::nullopt, std::nullopt,
                   text::left(text::join(adlar, "; "), kFiyatsizNotuUzunlugu)});
}

}  // namespace

std::vector<Row> teklif_tablosu(const TeklifSonucu& s, const TeklifParametreleri& p, double kok_adet) {
  std::vector<Row> tablo;
  hammadde_bolumu(tablo, s);
  tablo.emplace_back();
  satinalma_bolumu(tablo, s);
  tablo.emplace_back();
  fiyat_bolumu(tablo, s, p);
  if (kok_adet != 0 && kok_adet != 1) {
    tablo.push_back(tutar_satiri("Teklif fiyatı / adet", s.teklif / kok_adet, fmt::format("{:g} adet", kok_adet)));
  }
  fiyatsizlar_bolumu(tablo, s);
  return tablo;
}

}  // namespace morvel::fiyat
