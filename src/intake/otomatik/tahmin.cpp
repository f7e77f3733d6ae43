// The guess for one sheet: header, columns, reading rules, and how far to trust them.
#include <fmt/core.h>

#include <algorithm>

#include "base/number.h"
#include "base/text.h"
#include "intake/otomatik/bicim.h"
#include "intake/otomatik/sozluk.h"

namespace morvel::otomatik {
namespace {

// What each finding adds to the confidence, besides the required fields.
constexpr double AGIRLIK_GUVENI = 0.15;
constexpr double BIRIM_GUVENI = 0.1;
constexpr double MALZEME_GUVENI = 0.1;
constexpr double SEVIYE_GUVENI = 0.15;
constexpr double DUZ_LISTE_GUVENI = 0.05;

Kurallar kurallari_bul(MetinSatirlari satirlar, const Baslik& baslik, const MetinEslemi& eslesme,
                       std::string_view dosya_adi) {
  const auto ornekler = [&](std::initializer_list<std::string_view> alanlar) {
    Ornekler hepsi;
    for (const std::string_view alan : alanlar) {
      if (const auto* metin = eslesme.find(alan))
        std::ranges::move(sutun(satirlar, baslik, *metin), std::back_inserter(hepsi));
    }
    return hepsi;
  };
  const SeviyeBicimi seviye = seviye_bicimi(ornekler({"seviye"}), ornekler({"objekt_id"}));
  MetinEslemi kok = kok_bul(satirlar.first(baslik.satir));
  if (kok.empty()) kok = {{"objekt_id", std::string(dosya_adi)}, {"ad", std::string(dosya_adi)}};
  return {.seviye = seviye.yazim,
          .girinti_adim = seviye.girinti_adim,
          .kok_seviyesi = seviye.kok_seviyesi,
          .sayi_bicimi = sayi_bicimi(ornekler({"net_kg", "miktar"})),
          .kok = std::move(kok)};
}

/// For a list without a level column. Returns the note that tells the user where the levels come from.
std::string seviye_kaynagini_sec(MetinEslemi& eslesme, Kurallar& kurallar) {
  if (kurallar.seviye == SeviyeYazimi::girinti) {
    eslesme.set("seviye", eslesme.at("objekt_id"));
    return fmt::format("Seviye, parça no girintisinden türetildi (adım {})", kurallar.girinti_adim);
  }
  if (eslesme.contains("ebeveyn")) {
    kurallar.ebeveyn = true;
    return "Seviye, ebeveyn sütunundan (kenar listesi) türetildi";
  }
  kurallar.duz = true;
  return "Seviye sütunu yok: düz liste varsayıldı (tüm kalemler kökün altında)";
}

/// A header that names two fields, "Unit weight (kg)", is the one that its cells fit: a unit is written in letters,
/// and a column of numbers under it is the weight, where no other column is.
void birimi_hucrelerine_gore_sec(MetinEslemi& eslesme, MetinSatirlari satirlar, const Baslik& baslik) {
  static const Regex SAYI(R"([-+]?[\d.,\s]*\d)");
  const std::string* birim = eslesme.find("birim");
  if (!birim) return;
  const std::vector<std::string> hucreler = sutun(satirlar, baslik, *birim);
  const auto dolu = std::ranges::count_if(hucreler, [](const std::string& hucre) { return !text::is_blank(hucre); });
  const auto sayilar =
      std::ranges::count_if(hucreler, [](const std::string& hucre) { return !!SAYI.full_match(text::trim(hucre)); });
  if (dolu == 0 || sayilar != dolu) return;
  const std::string baslik_metni = *birim;
  eslesme.erase("birim");
  if (!eslesme.contains("net_kg") && puan(baslik_metni, "net_kg") > 0) eslesme.set("net_kg", baslik_metni);
}

/// The order of the additions decides which way a sum such as 0.425 is rounded.
double guven(const MetinEslemi& eslesme, bool duz) {
  const auto eslenen = std::ranges::count_if(ZORUNLU, [&](std::string_view alan) { return eslesme.contains(alan); });
  double toplam = ZORUNLU_GUVENI * static_cast<double>(eslenen) / ZORUNLU.size();
  if (eslesme.contains("net_kg")) toplam += AGIRLIK_GUVENI;
  if (eslesme.contains("birim")) toplam += BIRIM_GUVENI;
  if (eslesme.contains("malzeme") || eslesme.contains("norm")) toplam += MALZEME_GUVENI;
  toplam += duz ? DUZ_LISTE_GUVENI : SEVIYE_GUVENI;
  return num::round(std::min(toplam, 1.0), 2);
}

/// A missing level column has a note of its own.
std::vector<std::string> eslenemeyenler(const MetinEslemi& eslesme) {
  std::vector<std::string> alanlar;
  for (const std::string_view alan : ZORUNLU) {
    if (alan != "seviye" && !eslesme.contains(alan)) alanlar.emplace_back(alan);
  }
  return alanlar;
}

}  // namespace

Tahmin tahmin_et(const tablo::Satirlar& onizleme, std::string_view dosya_adi) {
  const std::vector<MetinSatiri> satirlar = tablo::metin_satirlari(onizleme, onizleme.size());
  const Baslik baslik = baslik_satiri(satirlar);
  if (baslik.metinler.empty()) return {.notlar = {"Başlık satırı bulunamadı"}};

  Tahmin tahmin{.baslik_satiri = baslik.satir, .basliklar = baslik.metinler, .eslesme = alan_esle(baslik.metinler)};
  birimi_hucrelerine_gore_sec(tahmin.eslesme, satirlar, baslik);
  Kurallar& kurallar = tahmin.kurallar.emplace(kurallari_bul(satirlar, baslik, tahmin.eslesme, dosya_adi));
  if (!tahmin.eslesme.contains("seviye")) tahmin.notlar.push_back(seviye_kaynagini_sec(tahmin.eslesme, kurallar));
  if (!tahmin.eslesme.contains("birim")) tahmin.notlar.emplace_back("Birim sütunu yok: PC varsayıldı");
  if (const auto eksikler = eslenemeyenler(tahmin.eslesme); !eksikler.empty()) {
    tahmin.notlar.push_back(std::string(ESLENEMEYEN_NOTU) + text::quoted_list(eksikler));
  }
  tahmin.guven = guven(tahmin.eslesme, kurallar.duz);
  return tahmin;
}

}  // namespace morvel::otomatik
