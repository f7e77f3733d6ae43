// The selected quotes turned into rows of the price list: by the piece, by the kilogram and by the metre.
#include "base/json_records.h"
#include "base/number.h"
#include "model/kalite/kalite.h"
#include "model/nestkayit/nestkayit.h"
#include "procurement/tedarik/karsilastirma.h"
#include "procurement/tedarik/tedarikci.h"

namespace morvel::tedarik {
namespace {

constexpr double METRE_BASINA_MM = 1000;

double birim_fiyat(double fiyat) { return num::round(fiyat, BIRIM_FIYAT_BASAMAGI); }
// A measure that is missing or empty counts as 0, and the callers below take 0 to mean that it is
// not known.
double olcu(const IhtiyacKalemi& kalem, std::string_view ad) { return json::if_truthy(kalem.meta, ad).real_or(0); }

void levha_ekle(FiyatGuncellemesi& sonuc, const IhtiyacKalemi& kalem, double fiyat, const Json& hammadde_ayari) {
  const std::string kalite = json::text_or_empty(kalem.meta, "kalite");
  const double kalinlik = olcu(kalem, "kalinlik");
  // The sizes are in mm and the density in kg/dm³. A sheet of 1000 x 2000 x 10 mm is 20 dm³, which
  // at 7.85 weighs 157 kg, so a price of 314 per sheet becomes 2 per kg. One missing size makes
  // the weight 0.
  const double kg = olcu(kalem, "en") * olcu(kalem, "boy") * kalinlik *
                    kalite::kalite_bilgisi(kalite, std::nullopt, hammadde_ayari).yogunluk_kg_dm3 /
                    kalite::DM3_BASINA_MM3;
  // This grade is tested before the weight, so it is left for entry by hand even when a weight
  // could be worked out.
  if (kalite == YAPI_CELIGI) {
    sonuc.atlanan.push_back(
        {kalem.anahtar, "birleşik kalite (Yapı çeliği): fiyat listesine tür/kalite bazında elle girin"});
  } else if (kg > 0) {
    sonuc.hammadde.push_back(
        {.tur = "Sac", .kalite = kalite, .kalinlik = kalinlik, .fiyat_kg = birim_fiyat(fiyat / kg)});
  } else {
    sonuc.atlanan.push_back({kalem.anahtar, "levha ağırlığı yok"});
  }
}

void cubuk_ekle(FiyatGuncellemesi& sonuc, const IhtiyacKalemi& kalem, double fiyat) {
  const double boy = olcu(kalem, "boy");
  // Written as a negation so that a NaN length is refused along with 0 and negative ones, before
  // the division below.
  if (!(boy > 0)) return sonuc.atlanan.push_back({kalem.anahtar, "çubuk boyu yok"});
  // A bar of 6000 mm at 90 costs 90 / 6 = 15 per metre. At 2.5 kg per metre that is 6 per kg.
  const double fiyat_m = fiyat / (boy / METRE_BASINA_MM);
  const double kg_m = olcu(kalem, "kg_m");
  // The price per kg is taken from the unrounded price per metre, so that rounding happens once.
  // Without a weight per metre it has no value, and `to_json` then leaves the member out.
  sonuc.hammadde.push_back({.tur = json::text_or_empty(kalem.meta, "tur"),
                            .kalite = json::text_or_empty(kalem.meta, "kalite"),
                            .kesit = json::text_or_empty(kalem.meta, "kesit"),
                            .fiyat_m = birim_fiyat(fiyat_m),
                            .fiyat_kg = kg_m == 0 ? std::nullopt : std::optional(birim_fiyat(fiyat_m / kg_m))});
}

}  // namespace

// Each line with a chosen supplier ends in exactly one of the three lists: `satinalma`,
// `hammadde`, or `atlanan` with a reason. The prefix of its key decides which.
FiyatGuncellemesi maliyet_guncellemeleri(const TeklifTalebi& talep, std::string_view hedef_para,
                                         const Json& ayar_kurlar, const Json& hammadde_ayari) {
  Kurlar kurlar = kur_haritasi(talep, ayar_kurlar);
  // Set after the map is built, so that the target currency has the rate 1 whatever the settings
  // say. `para` turns "TL" into "TRY" first.
  kurlar.set(para(hedef_para), 1);
  OrderedMap<std::string, std::string> adlar;
  for (const TedarikciKaydi& tedarikci : tedarikci_liste()) adlar.try_emplace(tedarikci.id, tedarikci.ad);

  FiyatGuncellemesi sonuc;
  for (const IhtiyacKalemi& kalem : talep.kalemler) {
    const std::string secilen = talep.secim.value_or(kalem.anahtar, "");
    if (secilen.empty()) continue;
    const TeklifSatiri& satir = talep.secilen_satir(secilen, kalem.anahtar);
    // A currency without a rate gives 0, which is reported below. Otherwise the line would enter
    // the price list at a price of 0.
    const double kur = kurlar.value_or(satir.para, 0);
    const double fiyat = satir.fiyat * kur;
    if (kur == 0) {
      sonuc.atlanan.push_back({kalem.anahtar, satir.para + " için kur yok"});
    } else if (kalem.anahtar.starts_with(PARCA_ON_EKI)) {
      // A supplier that is no longer in the list leaves the name empty, and the price is still
      // taken over.
      sonuc.satinalma.push_back({kalem.kod, birim_fiyat(fiyat), adlar.value_or(secilen, ""), satir.termin});
    } else if (kalem.anahtar.starts_with(LEVHA_ON_EKI)) {
      levha_ekle(sonuc, kalem, fiyat, hammadde_ayari);
    } else if (kalem.anahtar.starts_with(CUBUK_ON_EKI)) {
      cubuk_ekle(sonuc, kalem, fiyat);
    } else {
      sonuc.atlanan.push_back({kalem.anahtar, "elle kalem: maliyet listesinde karşılığı yok"});
    }
  }
  return sonuc;
}

void to_json(Json& cikti, const SatinalmaGuncellemesi& satir) {
  cikti = {{"kod", satir.kod},
           {"fiyat_adet", satir.fiyat_adet},
           {"tedarikci", satir.tedarikci},
           {"teslim_gun", json::or_null(satir.teslim_gun)}};
}

void to_json(Json& cikti, const HammaddeGuncellemesi& satir) {
  cikti = {{"tur", satir.tur},
           {"kalite", satir.kalite},
           {"kalinlik", json::or_null(satir.kalinlik)},
           {"kesit", satir.kesit}};
  // These two are left out when they have no value, whereas `kalinlik` is written as null.
  if (satir.fiyat_m) cikti["fiyat_m"] = *satir.fiyat_m;
  if (satir.fiyat_kg) cikti["fiyat_kg"] = *satir.fiyat_kg;
}

// Written as a pair of key and reason, not as an object with names.
void to_json(Json& cikti, const AtlananKalem& kalem) { cikti = Json::array({kalem.anahtar, kalem.neden}); }

void to_json(Json& cikti, const FiyatGuncellemesi& guncelleme) {
  cikti = {{"satinalma", guncelleme.satinalma}, {"hammadde", guncelleme.hammadde}, {"atlanan", guncelleme.atlanan}};
}

}  // namespace morvel::tedarik
