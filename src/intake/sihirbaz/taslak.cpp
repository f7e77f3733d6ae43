// Builds a draft profile document from the template, the user's column mapping and the user's rules.
#include <nlohmann/json.hpp>

#include "base/order.h"
#include "base/os/files.h"
#include "base/text.h"
#include "intake/sihirbaz/pdf_kolonlari.h"
#include "intake/sihirbaz/sihirbaz.h"

namespace morvel::sihirbaz {
namespace {

constexpr char SABLON_DOSYASI[] = "dorvika.json";
// `sablon` copies these blocks whole from the template. `taslak_profil` later looks up "siniflama"
// in the draft by its key, so that name must stay in this list.
constexpr const char* SABLON_BLOKLARI[] = {"birimler",       "siniflama",        "cizim_kaliplari", "malzeme_desenleri",
                                           "kalite_notlari", "baglanti_turleri", "pul_delik_dis"};

// A field that is absent from the mapping and one that is mapped to an empty cell count alike.
bool eslenmis(const Eslesme& eslesme, std::string_view alan) { return !eslesme.value_or(alan, {}).is_empty(); }

// Gathers every missing field before it throws, so one message names them all.
void zorunlu_alanlari_denetle(const Eslesme& eslesme) {
  std::vector<std::string> eksikler;
  for (const Alan& alan : ALANLAR) {
    if (alan.zorunlu && !eslenmis(eslesme, alan.anahtar)) eksikler.emplace_back(alan.anahtar);
  }
  if (!eksikler.empty()) throw InvalidValue("Zorunlu alanlar eşlenmedi: {}", text::quoted_list(eksikler));
}

// A missing or unknown choice falls back to the first entry, "noktali".
const SeviyeSecenegi& seviye_secenegi(const Json& kurallar) {
  const std::string secim = json::if_truthy(kurallar, "seviye").text_or("");
  const auto* secilen = order::first_where(SEVIYE_DESENLERI, [&](const auto& aday) { return aday.secim == secim; });
  return secilen ? *secilen : SEVIYE_DESENLERI.front();
}

// The choice decides which key is written as well as its value: "sayisal" sets `seviye_deseni` to
// a pattern, while "duz" sets `seviye_turu` to "duz".
void seviye_ayarlarini_yaz(Json& taslak, const Json& kurallar) {
  const SeviyeSecenegi& secenek = seviye_secenegi(kurallar);
  taslak[std::string(secenek.profil_anahtari)] = secenek.deger;
  taslak["kok_seviyesi"] = json::if_present(kurallar, "kok_seviyesi").integer_or(0);
  // A step of 0 is not truthy, so the key is then left out, as it is when the form has none.
  if (const auto adim = json::if_truthy(kurallar, "girinti_adim").integer()) taslak["girinti_adim"] = *adim;
  if (const auto kok = json::if_truthy(kurallar, "kok")) taslak["kok"] = *kok;
}

Json siniflama(Json blok, const Json& kurallar) {
  // An empty list is not truthy, so for these two keys it keeps the template's list.
  for (const char* anahtar : {"hammadde_birimler", "satinalma_desenler"}) {
    if (const auto deger = json::if_truthy(kurallar, anahtar)) blok[anahtar] = *deger;
  }
  // Here the empty list is an answer too: the customer attaches no such documents.
  if (const auto tipler = json::if_not_null(kurallar, "uretim_dokuman_tipleri"))
    blok["uretim_dokuman_tipleri"] = *tipler;
  return blok;
}

Json excel_blogu(const ExcelOnizleme& onizleme, const Eslesme& eslesme, const Json& kurallar) {
  Json kolonlar = Json::object();
  for (const auto& [alan, baslik] : eslesme) {
    if (baslik.truthy()) kolonlar[alan] = baslik;
  }
  // With Stf, ObjektId, Benennung and Menge mapped to the required fields and ME to `birim`, this
  // becomes [Stf, ObjektId, Benennung, Menge, ME], in the order of `ALANLAR`, whatever the
  // mapping's order.
  Json zorunlu_basliklar = Json::array();
  for (const Alan& alan : ALANLAR) {
    if (alan.zorunlu) zorunlu_basliklar.push_back(json::at(kolonlar, alan.anahtar));
  }
  // A list may have no unit column; where it has one, its header marks the list as the others do.
  if (const Json* birim = json::find(kolonlar, "birim")) zorunlu_basliklar.push_back(*birim);

  // A `tanima` from the form replaces the derived headers as a whole; the two are not merged.
  Json blok = {{"tanima", json::if_truthy(kurallar, "tanima").value_or(zorunlu_basliklar)},
               {"kolonlar", kolonlar},
               {"sayi_bicimi", json::if_present(kurallar, "sayi_bicimi").value_or("de")}};
  // The form's sheet name wins over the preview's; with neither, the key is left out.
  const std::string sayfa = json::if_truthy(kurallar, "sayfa").text_or(onizleme.sayfa);
  if (!sayfa.empty()) blok["sayfa"] = sayfa;
  return blok;
}

}  // namespace

Json sablon() {
  const Json belge = json::parse(os::read_file(profil::profil_klasoru() / SABLON_DOSYASI));
  Json bloklar = Json::object();
  for (const char* blok : SABLON_BLOKLARI) {
    if (const Json* deger = json::find(belge, blok)) bloklar[blok] = *deger;
  }
  return bloklar;
}

Json taslak_profil(std::string_view ad, const Onizleme& onizleme, Eslesme eslesme, const Json& kurallar) {
  // Without a level column, it is the part number that is indented, or that makes a row an item of a flat list.
  if (text::is_one_of(seviye_secenegi(kurallar).secim, {"girinti", "duz"}) && !eslenmis(eslesme, "seviye")) {
    // Must precede the check below, which requires a level. With `objekt_id` mapped to "Teil-Nr",
    // `seviye` becomes "Teil-Nr" too. `eslesme` is a by-value copy, so the caller's mapping stays
    // as it was.
    eslesme.set("seviye", eslesme.value_or("objekt_id", ""));
  }
  zorunlu_alanlari_denetle(eslesme);

  Json taslak = {
      {"ad", ad},
      {"aciklama", json::if_present(kurallar, "aciklama").value_or(std::string(ad) + " BOM profili (sihirbaz)")}};
  // Must precede the `siniflama` step, which takes the template's block out of the draft and puts
  // it back with the form's lists.
  taslak.update(sablon());
  seviye_ayarlarini_yaz(taslak, kurallar);
  taslak["siniflama"] = siniflama(json::at(taslak, "siniflama"), kurallar);

  if (const auto* excel = std::get_if<ExcelOnizleme>(&onizleme)) {
    taslak["excel"] = excel_blogu(*excel, eslesme, kurallar);
  } else {
    taslak["pdf"] = pdf_kolonlari(std::get<PdfOnizleme>(onizleme), eslesme, kurallar);
  }
  return taslak;
}

}  // namespace morvel::sihirbaz
