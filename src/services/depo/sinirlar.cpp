// The one table of ranges, and the stored settings, prices and stock held against it.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "model/kalite/kalite.h"
#include "services/depo/depo.h"

namespace morvel::depo {
namespace {

using T = DegerTuru;

/// Money has no currency of its own, so its bounds hold for any currency a shop quotes in: no steel costs a thousand
/// a kilogram, and no man-day a million.
constexpr double AZAMI_KG_FIYATI = 1000;
constexpr double AZAMI_METRE_FIYATI = 10000;
constexpr double AZAMI_ADET_FIYATI = 1e6;
constexpr double AZAMI_GUNLUK_UCRET = 1e6;
constexpr double AZAMI_SAATLIK_UCRET = 1e5;
/// The largest plate a mill rolls, and the thickest that a shop cuts.
constexpr double AZAMI_LEVHA_KENARI_MM = 30000;
constexpr double AZAMI_KALINLIK_MM = 300;
constexpr double AZAMI_GUN = 3650;
/// So many pieces of one line, or of one stock row, no job holds.
constexpr double AZAMI_ADET = 1e6;

// clang-format off
constexpr Sinir TABLO[] = {
    // ayarlar.json
    {"dil", T::kSecim, 0, 0, false, false, "tr|en"},
    {"kg_gun", T::kSayi, 0, 10000, true, true, {}, "kg/gün"},
    {"adam_gun_maliyeti", T::kSayi, 0, AZAMI_GUNLUK_UCRET, false, true, {}, "para/gün"},
    {"para_birimi", T::kMetin},
    {"kisi", T::kTamSayi, 1, 1000},
    {"genel_gider_orani", T::kSayi, 0, 100, false, true, {}, "%"},
    {"kar_marji", T::kSayi, 0, 100, false, true, {}, "%"},
    {"ambalaj_fiyat_kg", T::kSayi, 0, AZAMI_KG_FIYATI, false, true, {}, "para/kg"},
    {"nakliye_fiyat_kg", T::kSayi, 0, AZAMI_KG_FIYATI, false, true, {}, "para/kg"},
    {"hammadde_agirlik_esasi", T::kSecim, 0, 0, false, true, "net|brut"},
    {"onbellek_mb", T::kTamSayi, 16, 1e6, false, false, {}, "MB"},
    {"firma", T::kBlok},
    {"firma.ad", T::kMetin},
    {"firma.logo", T::kMetin},
    {"firma.adres", T::kMetin},
    {"firma.iletisim", T::kMetin},
    {"fabtrack", T::kBlok},
    {"fabtrack.proje_no", T::kMetin},
    {"fabtrack.belge_no", T::kMetin},
    {"fabtrack.revizyon", T::kMetin},
    {"teklif", T::kBlok},
    {"teklif.musteri", T::kMetin},
    {"teklif.gecerlilik_gun", T::kTamSayi, 1, AZAMI_GUN, false, false, {}, "gün"},
    {"teklif.teslim", T::kMetin},
    {"teklif.odeme", T::kMetin},
    {"teklif.notlar", T::kMetin},
    {"teklif.hazirlayan", T::kMetin},
    {"hammadde_ayarlari", T::kBlok},
    {"hammadde_ayarlari.yogunluk_kg_dm3", T::kSayi, kalite::EN_AZ_YOGUNLUK, kalite::EN_COK_YOGUNLUK, false, true, {},
     "kg/dm³"},
    {"hammadde_ayarlari.levha_ebatlari_mm", T::kListe},
    {"hammadde_ayarlari.levha_ebatlari_mm[]", T::kListe},
    {"hammadde_ayarlari.levha_ebatlari_mm[][]", T::kSayi, 100, AZAMI_LEVHA_KENARI_MM, false, false, {}, "mm"},
    {"hammadde_ayarlari.nesting_payi", T::kSayi, 0, 1, false, false},
    {"hammadde_ayarlari.dxf_yoksa_fire", T::kSayi, 0, 1, false, true},
    {"hammadde_ayarlari.cubuk_boyu_mm", T::kSayi, 100, AZAMI_LEVHA_KENARI_MM, false, false, {}, "mm"},
    {"hammadde_ayarlari.kerf_mm", T::kSayi, 0, 20, false, false, {}, "mm"},
    {"hammadde_ayarlari.bukum_k", T::kSayi, 0.05, 0.6, false, true},
    {"hammadde_ayarlari.uc_payi_mm", T::kSayi, 0, 1000, false, false, {}, "mm"},
    {"hammadde_ayarlari.agirlik_sapma_esigi", T::kSayi, 0, 1, true, false},
    {"nesting_ayarlari", T::kBlok},
    {"nesting_ayarlari.kenar_payi_mm", T::kSayi, 0, 100, false, false, {}, "mm"},
    {"nesting_ayarlari.parca_arasi_mm", T::kSayi, 0, 100, false, false, {}, "mm"},
    {"nesting_ayarlari.dondurme", T::kEvetHayir},
    {"nesting_ayarlari.sekil", T::kEvetHayir},
    {"nesting_ayarlari.acinim", T::kEvetHayir},
    {"nesting_ayarlari.acinim_klasorle", T::kEvetHayir},
    {"nesting_ayarlari.ozel_levha", T::kEvetHayir},
    {"nesting_ayarlari.kalite_birlestir", T::kEvetHayir},
    {"nesting_ayarlari.doluluk_hedefi", T::kSayi, 0, 1, true, false},
    {"nesting_ayarlari.deneme_sayisi", T::kTamSayi, 1, 1000, false, false},
    {"nesting_ayarlari.hadde_yonu", T::kEvetHayir},
    {"nesting_ayarlari.sure_butcesi_sn", T::kSayi, 0, 3600, false, false, {}, "sn"},  // 0 is no limit.
    {"nesting_ayarlari.artik_min_mm", T::kSayi, 0, AZAMI_LEVHA_KENARI_MM, false, false, {}, "mm"},
    {"nesting_ayarlari.artik_once", T::kEvetHayir},
    {"nesting_ayarlari.karsilastir", T::kEvetHayir},
    {"operasyon_ayarlari", T::kBlok},
    {"operasyon_ayarlari.yontem", T::kSecim, 0, 0, false, true, "kg_gun|operasyon"},
    {"operasyon_ayarlari.kesim_hizi_mm_dk", T::kBlok},
    {"operasyon_ayarlari.kesim_hizi_mm_dk.*", T::kSayi, 0, 100000, false, true, {}, "mm/dk"},
    {"operasyon_ayarlari.delme_sn", T::kSayi, 0, 600, false, true, {}, "sn"},
    {"operasyon_ayarlari.levha_hazirlik_dk", T::kSayi, 0, 1440, false, true, {}, "dk"},
    {"operasyon_ayarlari.bukum_dk_adet", T::kSayi, 0, 600, false, true, {}, "dk"},
    {"operasyon_ayarlari.kaynak_kg_saat", T::kSayi, 0, 10000, false, true, {}, "kg/saat"},
    {"operasyon_ayarlari.kaynak_yontem", T::kSecim, 0, 0, false, true, "kg|dikis"},
    {"operasyon_ayarlari.kaynak_dikis_orani", T::kSayi, 0, 10, false, true},
    {"operasyon_ayarlari.kaynak_dikis_mm_dk", T::kSayi, 0, 10000, false, true, {}, "mm/dk"},
    {"operasyon_ayarlari.boya_m2_saat", T::kSayi, 0, 10000, false, true, {}, "m²/saat"},
    {"operasyon_ayarlari.montaj_kg_saat", T::kSayi, 0, 100000, false, true, {}, "kg/saat"},
    {"operasyon_ayarlari.saat_ucreti", T::kBlok},
    {"operasyon_ayarlari.saat_ucreti.kesim", T::kSayi, 0, AZAMI_SAATLIK_UCRET, false, true, {}, "para/saat"},
    {"operasyon_ayarlari.saat_ucreti.bukum", T::kSayi, 0, AZAMI_SAATLIK_UCRET, false, true, {}, "para/saat"},
    {"operasyon_ayarlari.saat_ucreti.kaynak", T::kSayi, 0, AZAMI_SAATLIK_UCRET, false, true, {}, "para/saat"},
    {"operasyon_ayarlari.saat_ucreti.boya", T::kSayi, 0, AZAMI_SAATLIK_UCRET, false, true, {}, "para/saat"},
    {"operasyon_ayarlari.saat_ucreti.montaj", T::kSayi, 0, AZAMI_SAATLIK_UCRET, false, true, {}, "para/saat"},
    {"son_dosyalar", T::kListe},
    {"son_dosyalar[]", T::kMetin},
    // fiyatlar.json
    {"hammadde", T::kListe},
    {"hammadde[]", T::kBlok},
    {"hammadde[].tur", T::kMetin},
    {"hammadde[].kalite", T::kMetin},
    {"hammadde[].kesit", T::kMetin},
    {"hammadde[].kalinlik", T::kFiyat, 0, AZAMI_KALINLIK_MM, true, true, {}, "mm"},
    {"hammadde[].fiyat_kg", T::kFiyat, 0, AZAMI_KG_FIYATI, false, true, {}, "para/kg"},
    {"hammadde[].fiyat_m", T::kFiyat, 0, AZAMI_METRE_FIYATI, false, true, {}, "para/m"},
    {"satinalma", T::kListe},
    {"satinalma[]", T::kBlok},
    {"satinalma[].objekt_id", T::kMetin},
    {"satinalma[].ad", T::kMetin},
    {"satinalma[].fiyat_adet", T::kFiyat, 0, AZAMI_ADET_FIYATI, false, true, {}, "para/adet"},
    {"satinalma[].tedarikci", T::kMetin},
    {"satinalma[].teslim_gun", T::kFiyat, 0, AZAMI_GUN, false, false, {}, "gün"},
    // stok.json
    {"levhalar", T::kListe},
    {"levhalar[]", T::kBlok},
    {"levhalar[].kalinlik", T::kFiyat, 0, AZAMI_KALINLIK_MM, true, true, {}, "mm"},
    {"levhalar[].en", T::kFiyat, 0, AZAMI_LEVHA_KENARI_MM, true, true, {}, "mm"},
    {"levhalar[].boy", T::kFiyat, 0, AZAMI_LEVHA_KENARI_MM, true, true, {}, "mm"},
    {"levhalar[].adet", T::kTamSayi, 0, AZAMI_ADET, false, true},
    {"levhalar[].kalite", T::kMetin},
    {"levhalar[].etiket", T::kMetin},
    {"cubuklar", T::kListe},
    {"cubuklar[]", T::kBlok},
    {"cubuklar[].boy", T::kFiyat, 0, AZAMI_LEVHA_KENARI_MM, true, true, {}, "mm"},
    {"cubuklar[].adet", T::kTamSayi, 0, AZAMI_ADET, false, true},
    {"cubuklar[].tur", T::kMetin},
    {"cubuklar[].kesit", T::kMetin},
    {"cubuklar[].kalite", T::kMetin},
    {"cubuklar[].etiket", T::kMetin},
    // A line of a parts list: its quantity in pieces, and in the units of length, area and weight.
    {"liste.adet", T::kTamSayi, 0, AZAMI_ADET, false, true, {}, "adet"},
    {"liste.metre", T::kSayi, 0, 1e5, false, true, {}, "m"},
    {"liste.metrekare", T::kSayi, 0, 1e4, false, true, {}, "m²"},
    {"liste.kg", T::kSayi, 0, 1e6, false, true, {}, "kg"},
    // A side of the plate that a part's name gives: no mill rolls a larger one.
    {"liste.levha_kenari_mm", T::kSayi, 0, AZAMI_LEVHA_KENARI_MM, true, true, {}, "mm"},
};
// clang-format on

/// The file that holds a row's value: the price list and the stock each hold two lists.
std::string_view dosyasi(std::string_view yol) {
  const auto listesi = [&](std::string_view liste) {
    return yol == liste || yol.starts_with(std::string(liste) + "[");
  };
  if (listesi("hammadde") || listesi("satinalma")) return "fiyatlar.json";
  if (listesi("levhalar") || listesi("cubuklar")) return "stok.json";
  return "ayarlar.json";
}

/// A bound as the user reads it: 1.000.000, and 0.05 as written in the file.
std::string sinir_metni(double deger) {
  return deger == std::floor(deger) ? num::grouped_tr(deger, 0) : num::general(deger);
}

const Sinir* bul(std::string_view yol) {
  for (const Sinir& satir : TABLO) {
    if (satir.yol == yol) return &satir;
  }
  return nullptr;
}

std::string deger_metni(const Json& deger) {
  if (deger.is_number_float()) return num::general(deger.get<double>(), 6);
  return json::write(deger, json::Layout::kOneLine);
}

std::string aralik_metni(const Sinir& s) {
  const std::string birim = s.birim.empty() ? "" : fmt::format(" ({})", s.birim);
  return fmt::format("{} ile {}{} arasında{} bir {}", sinir_metni(s.en_az), sinir_metni(s.en_cok), birim,
                     s.en_az_haric ? fmt::format(", {} olmayan", sinir_metni(s.en_az)) : "",
                     s.tur == T::kTamSayi ? "tam sayı" : "sayı");
}

std::optional<std::string> sayi_disi(const Sinir& s, std::optional<double> sayi) {
  if (!sayi || !std::isfinite(*sayi) || *sayi < s.en_az || (s.en_az_haric && *sayi == s.en_az) || *sayi > s.en_cok ||
      (s.tur == T::kTamSayi && std::floor(*sayi) != *sayi)) {
    return aralik_metni(s) + " olmalı";
  }
  return std::nullopt;
}

/// A price or thickness of the price list: none counts as no price, a text is read with a point.
std::optional<std::string> fiyat_disi(const Sinir& s, const Json& deger) {
  if (deger.is_null() || deger == false || deger == "") return std::nullopt;
  if (deger.is_string()) return sayi_disi(s, num::parse_real(text::trim(json::as_text(deger))));
  if (!deger.is_number()) return aralik_metni(s) + " olmalı";
  // A price of 0 is none; a thickness of 0 is no thickness a sheet has.
  return deger == 0 && !s.en_az_haric ? std::nullopt : sayi_disi(s, deger.get<double>());
}

/// Whether a price, in range, reads as 0: the number, a text of it ("0", "0.00"), or none (null, "", false).
bool sifir_fiyat(const Json& deger) {
  if (deger.is_null() || deger == false || deger == "") return true;
  if (deger.is_string()) return num::parse_real(text::trim(json::as_text(deger))) == 0.0;
  return deger.is_number() && deger.get<double>() == 0;
}

/// A place in a stored document, and the row of the table that it falls under.
struct Yer {
  std::string kural;     ///< The row's path: "satinalma[].fiyat_adet".
  std::string gosterim;  ///< As the user is told: "satinalma satırı 4 (C-1290).fiyat_adet".
  Json::json_pointer isaret = Json::json_pointer();
  /// The nearest place at or above it that is no element of a list, which takes its default whole.
  Json::json_pointer blok = Json::json_pointer();
};

/// The text that names a row of a list for the user.
std::string satir_kimligi(const Json& satir) {
  if (!satir.is_object()) return "";
  std::vector<std::string> parcalar;
  for (std::string_view anahtar : {"objekt_id", "etiket", "tur", "kesit", "kalite", "kalinlik"}) {
    const Json& deger = json::get(satir, anahtar);
    if (deger.is_string() || deger.is_number()) parcalar.push_back(json::to_text(deger));
  }
  return text::join_non_empty(parcalar, " ");
}

Yer alt_yer(const Yer& ust, const std::string& anahtar) {
  const bool kok = ust.kural.empty();
  const bool listede = ust.blok != ust.isaret;
  return {kok ? anahtar : fmt::format("{}.{}", ust.kural, anahtar),
          kok ? anahtar : fmt::format("{} {}", ust.gosterim, anahtar), ust.isaret / anahtar,
          listede ? ust.blok : ust.blok / anahtar};
}

Yer eleman_yeri(const Yer& ust, std::size_t sira, const Json& eleman) {
  const std::string kimlik = satir_kimligi(eleman);
  return {ust.kural + "[]",
          fmt::format("{} satırı {}{}", ust.gosterim, sira + 1, kimlik.empty() ? "" : fmt::format(" ({})", kimlik)),
          ust.isaret / sira, ust.blok};
}

/// The keys without which a row of a list is no row: a stock sheet needs its size, a stock bar its length.
constexpr std::pair<std::string_view, std::string_view> GEREKLI[] = {
    {"levhalar[]", "kalinlik"}, {"levhalar[]", "en"}, {"levhalar[]", "boy"}, {"cubuklar[]", "boy"}};
/// The keys of which a row of the price list needs one to price anything.
constexpr std::pair<std::string_view, std::string_view> FIYATLAR[] = {{"hammadde[]", "fiyat_kg|fiyat_m"},
                                                                      {"satinalma[]", "fiyat_adet"}};

/// Walks one stored document against the table.
class Denetci {
 public:
  /// `acik_anahtarlar`: whether a key that no row names is named even where it is not close to a known one: so in
  /// the settings, whose vocabulary the table is, but not in the rows of the price list and the stock, which carry
  /// keys of others.
  Denetci(std::string_view dosya, bool acik_anahtarlar) : dosya_(dosya), acik_anahtarlar_(acik_anahtarlar) {}

  void kok(const Json& belge) {
    for (const auto& [anahtar, deger] : belge.items()) {
      const Yer yer = alt_yer(Yer{}, anahtar);
      if (const Sinir* kural = bul(yer.kural); kural && dosyasi(kural->yol) == dosya_) {
        gez(deger, yer);
      } else {
        bilinmeyen(Yer{}, anahtar);
      }
    }
  }

  std::vector<Bulgu> bulgular;
  /// The places whose values were refused.
  std::vector<Yer> reddedilenler;

 private:
  void gez(const Json& deger, const Yer& yer) {
    const Sinir& kural = *bul(yer.kural);
    if (auto sorun = sinir_disi(kural, deger)) {
      bulgular.push_back({Bulgu::Seviye::kHata,
                          fmt::format("{}: {} {} olamaz; {}", dosya_, yer.gosterim, deger_metni(deger), *sorun)});
      reddedilenler.push_back(yer);
      return;
    }
    if (kural.tur == T::kBlok) {
      if (!satir_tam_mi(deger, yer)) return;
      for (const auto& [anahtar, alt] : deger.items()) {
        Yer yeni = alt_yer(yer, anahtar);
        if (bul(yeni.kural)) {
          gez(alt, yeni);
        } else if (const Sinir* hepsi = bul(yer.kural + ".*")) {
          yeni.kural = hepsi->yol;
          gez(alt, yeni);
        } else {
          bilinmeyen(yer, anahtar);
        }
      }
    } else if (kural.tur == T::kListe) {
      for (std::size_t i = 0; i < deger.size(); ++i) gez(deger[i], eleman_yeri(yer, i, deger[i]));
    } else if (kural.tur == T::kFiyat && text::contains(kural.yol, "fiyat") && sifir_fiyat(deger)) {
      bulgular.push_back(
          {Bulgu::Seviye::kNot, fmt::format("{}: {} {}; fiyatı 0 sayıldı", dosya_, yer.gosterim, deger_metni(deger))});
    }
  }

  /// Whether a row of a list has the keys it needs; a row without its size is refused, one without its price named.
  bool satir_tam_mi(const Json& satir, const Yer& yer) {
    for (const auto& [liste, anahtar] : GEREKLI) {
      if (liste != yer.kural || satir.contains(std::string(anahtar))) continue;
      bulgular.push_back({Bulgu::Seviye::kHata, fmt::format("{}: {} {} yok", dosya_, yer.gosterim, anahtar)});
      reddedilenler.push_back(yer);
      return false;
    }
    for (const auto& [liste, anahtarlar] : FIYATLAR) {
      const std::vector<std::string> adlar = text::split(anahtarlar, "|");
      if (liste != yer.kural || std::ranges::any_of(adlar, [&](const std::string& ad) { return satir.contains(ad); }))
        continue;
      bulgular.push_back({Bulgu::Seviye::kNot, fmt::format("{}: {} {} yok; fiyatı 0 sayıldı", dosya_, yer.gosterim,
                                                           text::join(adlar, " ya da "))});
    }
    return true;
  }

  /// Names an unknown key, with the known one beside it that was most likely meant.
  void bilinmeyen(const Yer& ust, const std::string& anahtar) {
    // A slip of a letter or two, as a short key allows: "kod" is no misspelt "ad".
    constexpr std::size_t EN_COK_YANLIS = 2;
    constexpr std::size_t HARF_BASINA = 4;
    const std::string onek = ust.kural.empty() ? "" : ust.kural + ".";
    std::string_view yakin;
    std::size_t uzaklik = std::clamp<std::size_t>(text::length(anahtar) / HARF_BASINA, 1, EN_COK_YANLIS) + 1;
    for (const Sinir& satir : TABLO) {
      if (!satir.yol.starts_with(onek) || dosyasi(satir.yol) != dosya_) continue;
      const std::string_view ad = satir.yol.substr(onek.size());
      if (text::contains(ad, ".") || text::contains(ad, "[")) continue;
      if (const std::size_t d = text::edit_distance(ad, anahtar); d < uzaklik) {
        uzaklik = d;
        yakin = ad;
      }
    }
    if (yakin.empty() && !acik_anahtarlar_) return;
    const std::string yer = alt_yer(ust, anahtar).gosterim;
    bulgular.push_back({Bulgu::Seviye::kUyari,
                        yakin.empty() ? fmt::format("{}: bilinmeyen anahtar '{}' okunmadı", dosya_, yer)
                                      : fmt::format("{}: bilinmeyen anahtar '{}' okunmadı ('{}' mi yazılacaktı?)",
                                                    dosya_, yer, yakin)});
  }

  std::string dosya_;
  bool acik_anahtarlar_;
};

bool yazilmis(const Json& belge, std::span<const std::string> anahtarlar) {
  const Json* yer = &belge;
  for (const std::string& anahtar : anahtarlar) {
    if (!yer->is_object() || !yer->contains(anahtar)) return false;
    yer = &(*yer)[anahtar];
  }
  return true;
}

/// The settings that the quotation depends on and that the file does not write, each with the default taken; a
/// block that it lacks whole is named once.
std::vector<std::string> eksikler(const Json& yazilan, const Json& ayarlar) {
  const bool operasyonla = json::get(json::get(ayarlar, "operasyon_ayarlari"), "yontem") == "operasyon";
  std::vector<std::string> adlar;
  for (const Sinir& satir : TABLO) {
    if (!satir.fiyati_etkiler || dosyasi(satir.yol) != "ayarlar.json" || satir.yol.starts_with("liste.") ||
        text::contains(satir.yol, "[") || text::contains(satir.yol, "*"))
      continue;
    // The operation times are quoted only by that method.
    if (satir.yol.starts_with("operasyon_ayarlari.") && satir.yol != "operasyon_ayarlari.yontem" && !operasyonla)
      continue;
    const std::vector<std::string> anahtarlar = text::split(satir.yol, ".");
    if (yazilmis(yazilan, anahtarlar)) continue;
    if (anahtarlar.size() > 1 && !yazilmis(yazilan, std::span(anahtarlar).first(1))) {
      const std::string blok = anahtarlar.front() + " (tümü)";
      if (std::ranges::find(adlar, blok) == adlar.end()) adlar.push_back(blok);
      continue;
    }
    const Json& varsayilan = VARSAYILAN_AYARLAR()[Json::json_pointer("/" + text::replace(satir.yol, ".", "/"))];
    adlar.push_back(fmt::format("{} {}", satir.yol, deger_metni(varsayilan)));
  }
  // The shop's name heads the quotation and every printed document, which without it bear none.
  if (!yazilmis(yazilan, std::vector<std::string>{"firma"})) {
    adlar.emplace_back("firma (tümü)");
  } else if (!yazilmis(yazilan, std::vector<std::string>{"firma", "ad"})) {
    adlar.emplace_back("firma.ad \"\"");
  }
  return adlar;
}

std::vector<Bulgu> tekrarlar(std::string_view dosya, std::string_view metin) {
  std::vector<Bulgu> bulgular;
  for (const std::string& yol : json::repeated_keys(metin)) {
    bulgular.push_back(
        {Bulgu::Seviye::kHata,
         fmt::format("{}: {} iki kez yazılmış; hangisinin geçerli olduğu belli değil, sonuncusu okundu", dosya, yol)});
  }
  return bulgular;
}

/// The stored document and its text, when it is there and readable: a broken one is named where it is read.
std::optional<std::pair<Json, std::string>> kayitli(const fs::path& yol) {
  if (!os::is_file(yol)) return std::nullopt;
  try {
    std::string metin = json::user_file_text(yol);
    Json belge = json::parse(metin);
    if (!belge.is_object()) return std::nullopt;
    return std::pair{std::move(belge), std::move(metin)};
  } catch (const Error&) {
    return std::nullopt;
  }
}

/// Errors first, then warnings and notes, each kind in the order found.
std::vector<Bulgu> belgeyi_denetle(const fs::path& yol, bool acik_anahtarlar,
                                   const std::function<void(Denetci&, const Json&)>& sonra) {
  const auto belge = kayitli(yol);
  if (!belge) return {};
  const std::string dosya = os::to_text(yol.filename());
  Denetci denetci(dosya, acik_anahtarlar);
  denetci.kok(belge->first);
  if (dosya != "ayarlar.json") {
    for (const Sinir& satir : TABLO) {
      if (satir.tur != T::kListe || dosyasi(satir.yol) != dosya || text::contains(satir.yol, "[") ||
          belge->first.contains(std::string(satir.yol)))
        continue;
      denetci.bulgular.push_back(
          {Bulgu::Seviye::kNot, fmt::format("{}: {} listesi yok; boş sayıldı", dosya, satir.yol)});
    }
  }
  sonra(denetci, belge->first);
  std::vector<Bulgu> bulgular = tekrarlar(dosya, belge->second);
  bulgular.insert(bulgular.end(), denetci.bulgular.begin(), denetci.bulgular.end());
  std::ranges::stable_sort(bulgular, {}, &Bulgu::seviye);
  return bulgular;
}

/// Says of each refused value what took its place.
void yerine(std::vector<Bulgu>& bulgular, std::string_view ne) {
  for (Bulgu& bulgu : bulgular) {
    if (bulgu.seviye == Bulgu::Seviye::kHata && !text::contains(bulgu.metin, "iki kez")) bulgu.metin += ne;
  }
}

/// Takes the value at `isaret` out of `belge`: a member from its object, an element from its list.
void cikar(Json& belge, const Json::json_pointer& isaret) {
  if (isaret.empty() || !belge.contains(isaret)) return;
  Json& ust = belge[isaret.parent_pointer()];
  if (ust.is_object()) {
    ust.erase(isaret.back());
  } else if (ust.is_array()) {
    ust.erase(static_cast<std::size_t>(std::stoul(isaret.back())));
  }
}

/// Takes out of a price list or the stock each row that holds a refused value, whole: a price row without its price
/// or its thickness would price what it was never written for, and a sheet of a size that could not be read is no
/// stock. A list that is no list becomes an empty one.
void satirlari_cikar(Json& belge, const std::vector<Yer>& reddedilenler) {
  std::vector<Json::json_pointer> satirlar;
  for (const Yer& yer : reddedilenler) {
    Json::json_pointer satir = yer.isaret;
    while (text::count(satir.to_string(), "/") > 2) satir = satir.parent_pointer();
    if (std::ranges::find(satirlar, satir) == satirlar.end()) satirlar.push_back(satir);
  }
  // They were found in order, so the last goes first and the places of the others stay as they were.
  for (auto satir = satirlar.rbegin(); satir != satirlar.rend(); ++satir) {
    if (text::count(satir->to_string(), "/") == 1) {
      belge[*satir] = Json::array();
    } else {
      cikar(belge, *satir);
    }
  }
}

}  // namespace

std::span<const Sinir> SINIRLAR() { return TABLO; }

const Sinir& sinir(std::string_view yol) {
  if (const Sinir* satir = bul(yol)) return *satir;
  throw InvalidValue("Sınır tablosunda '{}' yok", yol);
}

std::optional<std::string> sinir_disi(const Sinir& s, const Json& deger) {
  switch (s.tur) {
    case T::kSayi:
    case T::kTamSayi:
      if (!deger.is_number()) return aralik_metni(s) + " olmalı";
      return sayi_disi(s, deger.get<double>());
    case T::kFiyat:
      return fiyat_disi(s, deger);
    case T::kMetin:
      if (!deger.is_string()) return std::optional<std::string>("bir metin olmalı");
      return std::nullopt;
    case T::kSecim: {
      const std::vector<std::string> secenekler = text::split(s.secenekler, "|");
      if (!deger.is_string() || std::ranges::find(secenekler, json::as_text(deger)) == secenekler.end())
        return fmt::format("{} olmalı", text::join(secenekler, " ya da ", text::quoted));
      return std::nullopt;
    }
    case T::kEvetHayir:
      if (!deger.is_boolean()) return std::optional<std::string>("true ya da false olmalı");
      return std::nullopt;
    case T::kBlok:
      if (!deger.is_object()) return std::optional<std::string>("bir nesne ({...}) olmalı");
      return std::nullopt;
    case T::kListe:
      if (!deger.is_array()) return std::optional<std::string>("bir liste ([...]) olmalı");
      return std::nullopt;
  }
  return std::nullopt;
}

std::vector<Bulgu> ayarlari_denetle(Json& ayarlar) {
  std::vector<Bulgu> bulgular =
      belgeyi_denetle(veri_dizini() / "ayarlar.json", true, [&](Denetci& denetci, const Json& yazilan) {
        // Elements go last first, so that the places of the others stay as they were.
        for (auto yer = denetci.reddedilenler.rbegin(); yer != denetci.reddedilenler.rend(); ++yer) {
          if (VARSAYILAN_AYARLAR().contains(yer->blok)) {
            ayarlar[yer->blok] = VARSAYILAN_AYARLAR()[yer->blok];
          } else {
            cikar(ayarlar, yer->blok);
          }
        }
        if (const std::vector<std::string> adlar = eksikler(yazilan, ayarlar); !adlar.empty()) {
          denetci.bulgular.push_back(
              {Bulgu::Seviye::kNot,
               fmt::format("ayarlar.json yazmadığı için şu varsayılanlar kullanıldı: {}", text::join(adlar, ", "))});
        }
      });
  yerine(bulgular, "; yerine varsayılanı kullanıldı");
  return bulgular;
}

std::vector<Bulgu> fiyatlari_denetle(Json& fiyatlar) {
  std::vector<Bulgu> bulgular = belgeyi_denetle(
      fiyat_dosyasi(), false, [&](Denetci& denetci, const Json&) { satirlari_cikar(fiyatlar, denetci.reddedilenler); });
  yerine(bulgular, "; fiyat satırı kullanılmadı");
  return bulgular;
}

std::vector<Bulgu> stogu_denetle(Json& stok) {
  std::vector<Bulgu> bulgular = belgeyi_denetle(
      stok_dosyasi(), false, [&](Denetci& denetci, const Json&) { satirlari_cikar(stok, denetci.reddedilenler); });
  yerine(bulgular, "; stok satırı kullanılmadı");
  return bulgular;
}

}  // namespace morvel::depo
