// Converting quotes into one currency, comparing them line by line and proposing a selection.
#include "procurement/tedarik/karsilastirma.h"

#include <set>

#include "base/json_records.h"
#include "base/number.h"
#include "base/order.h"
#include "procurement/tedarik/tedarikci.h"

namespace morvel::tedarik {
namespace {

/// A supplier who names no lead time comes after all who do.
constexpr int TERMINSIZ_GUN = 1'000'000'000;

CevrilmisTeklif cevir(const TeklifSatiri& satir, double miktar, const Kurlar& kurlar) {
  const double kur = kurlar.value_or(satir.para, 0);
  if (kur == 0) return {.satir = satir};
  const double fiyat = satir.fiyat * kur;
  return {satir, num::round(fiyat, BIRIM_FIYAT_BASAMAGI), num::round(fiyat * miktar, TUTAR_BASAMAGI)};
}

/// The lowest of a figure among a line's offers, and all the suppliers who have it.
struct EnIyiler {
  // Empty when no offer has the figure; `tedarikciler` is then empty too.
  std::optional<double> deger;
  std::vector<std::string> tedarikciler;
};

// Two passes, since the lowest must be known before anyone can be measured against it. The
// tolerance is relative above 1 and absolute below: with a `bagil_esik` of 0.001, a lowest of 200
// admits up to 200.2, and a lowest of 0.5 up to 0.501. A `bagil_esik` of 0 admits exact ties only.
template <class Olcu>
EnIyiler en_iyiler(const KarsilastirmaSatiri& satir, Olcu olcu, double bagil_esik) {
  EnIyiler sonuc;
  for (const auto& [id, teklif] : satir.teklifler) {
    if (const std::optional<double> deger = olcu(teklif)) sonuc.deger = std::min(*deger, sonuc.deger.value_or(*deger));
  }
  for (const auto& [id, teklif] : satir.teklifler) {
    const std::optional<double> deger = olcu(teklif);
    // The test of `deger` comes first: when it holds, the first pass has set `sonuc.deger`, so
    // reading that is valid. Suppliers are added in the order of `teklifler`, which
    // `en_ucuz_secim` relies on to break ties.
    if (deger && *deger <= *sonuc.deger + bagil_esik * std::max(1.0, *sonuc.deger)) sonuc.tedarikciler.push_back(id);
  }
  return sonuc;
}

// Adds one line and its share of the running totals. `sonuc.kurlar` must be complete before the
// first call, the target's own rate included. The totals stay unrounded here; `karsilastir` rounds
// them once after the last line.
void satir_ekle(TeklifKarsilastirmasi& sonuc, const TeklifTalebi& talep, const IhtiyacKalemi& kalem) {
  KarsilastirmaSatiri& satir = sonuc.kalemler.emplace_back(KarsilastirmaSatiri{.kalem = kalem});
  for (const auto& [id, teklif] : talep.teklifler) {
    // A supplier who did not quote the line gets no entry at all, which differs from an entry
    // without a converted price.
    if (const TeklifSatiri* verilen = talep.teklif_satiri(id, kalem.anahtar))
      satir.teklifler.set(id, cevir(*verilen, kalem.miktar, sonuc.kurlar));
  }

  const auto fiyati = [](const CevrilmisTeklif& teklif) { return teklif.cevrilmis; };
  const auto termini = [](const CevrilmisTeklif& teklif) { return teklif.satir.termin; };
  const EnIyiler en_ucuz = en_iyiler(satir, fiyati, ESIK);
  satir.en_dusuk = en_ucuz.tedarikciler;
  satir.en_kisa = en_iyiler(satir, termini, 0).tedarikciler;
  sonuc.karisim_toplam += en_ucuz.deger.value_or(0) * kalem.miktar;
  if (!en_ucuz.deger) ++sonuc.karisim_eksik;

  const std::string* secilen = talep.secim.find(kalem.anahtar);
  // A selection counts only while its supplier still has a quote for this line; otherwise `secili`
  // stays empty. A selected quote without a rate does set `secili` but has no amount, so in both
  // cases the line ends up in `secili_eksik`.
  if (const CevrilmisTeklif* teklif = secilen ? satir.teklifler.find(*secilen) : nullptr) {
    satir.secili = *secilen;
    satir.secili_tutar = teklif->tutar;
  }
  sonuc.secili_toplam += satir.secili_tutar.value_or(0);
  if (!satir.secili_tutar) ++sonuc.secili_eksik;
}

// Reads the finished comparison lines, so it runs after all of them have been added. `kapsam` and
// `kur_yok` together count the lines quoted; what they lack to `kalem` was not quoted.
TedarikciToplami tedarikci_toplami(const std::string& id, std::span<const KarsilastirmaSatiri> satirlar) {
  const auto kayit = tedarikci_bul(id);
  TedarikciToplami toplam{
      .id = id, .ad = kayit ? kayit->ad : "(silinmiş tedarikçi)", .kalem = static_cast<int>(satirlar.size())};
  for (const KarsilastirmaSatiri& satir : satirlar) {
    const CevrilmisTeklif* teklif = satir.teklifler.find(id);
    if (!teklif) continue;
    toplam.toplam += teklif->tutar.value_or(0);
    // The conditional picks which of the two counters is raised.
    ++(teklif->tutar ? toplam.kapsam : toplam.kur_yok);
  }
  toplam.toplam = num::round(toplam.toplam, TUTAR_BASAMAGI);
  // With 3 of 4 lines priced the total looks cheap only because a line is absent, so `toplam_tam`
  // stays empty. A request without lines has 0 of 0 and gets a full total of 0.
  if (toplam.kapsam == toplam.kalem) toplam.toplam_tam = toplam.toplam;
  return toplam;
}

// The set gives each currency once and in sorted order, however many lines were quoted in it.
std::vector<std::string> eksik_kurlar(std::span<const KarsilastirmaSatiri> satirlar) {
  std::set<std::string> kodlar;
  for (const KarsilastirmaSatiri& satir : satirlar) {
    for (const auto& [id, teklif] : satir.teklifler) {
      if (!teklif.cevrilmis) kodlar.insert(teklif.satir.para);
    }
  }
  return {kodlar.begin(), kodlar.end()};
}

}  // namespace

Kurlar kur_haritasi(const TeklifTalebi& talep, const Json& ayar_kurlar) {
  Kurlar kurlar;
  const auto ekle = [&](const std::string& birim, double kur) {
    // A rate of 0, which also stands for text that is no number, is skipped. A 0 in the request
    // therefore leaves the user's rate in force.
    if (kur != 0) kurlar.set(para(birim), kur);
  };
  if (json::truthy(ayar_kurlar)) {
    for (const auto& [birim, kur] : json::as_object(ayar_kurlar).items()) ekle(birim, sayi(to_cell(kur)).value_or(0));
  }
  // The request's rates must come second, so that they win over the user's for the same currency.
  for (const auto& [birim, kur] : talep.kurlar) ekle(birim, kur);
  return kurlar;
}

TeklifKarsilastirmasi karsilastir(const TeklifTalebi& talep, const Json& ayar_kurlar, std::string_view hedef_para) {
  TeklifKarsilastirmasi sonuc{.hedef_para = para(hedef_para.empty() ? talep.hedef_para : hedef_para, talep.para),
                              .kurlar = kur_haritasi(talep, ayar_kurlar)};
  // Set after the map is built, so that it overrides any rate entered for the target itself, and
  // before any line is converted.
  sonuc.kurlar.set(sonuc.hedef_para, 1);
  for (const IhtiyacKalemi& kalem : talep.kalemler) satir_ekle(sonuc, talep, kalem);
  for (const auto& [id, teklif] : talep.teklifler) sonuc.tedarikciler.push_back(tedarikci_toplami(id, sonuc.kalemler));
  sonuc.eksik_kur = eksik_kurlar(sonuc.kalemler);
  sonuc.karisim_toplam = num::round(sonuc.karisim_toplam, TUTAR_BASAMAGI);
  sonuc.secili_toplam = num::round(sonuc.secili_toplam, TUTAR_BASAMAGI);
  return sonuc;
}

// Compares in the request's own target currency. A line that nobody priced in a convertible
// currency gets no entry in the selection.
Secim en_ucuz_secim(const TeklifTalebi& talep, const Json& ayar_kurlar) {
  const TeklifKarsilastirmasi karsilastirma = karsilastir(talep, ayar_kurlar);
  Secim secim;
  for (const KarsilastirmaSatiri& satir : karsilastirma.kalemler) {
    // `at` finds every id, because `en_dusuk` is filled from the keys of `teklifler`. If two
    // suppliers tie on price and only one names a lead time, say 14 days, that one wins, as 14 is
    // below TERMINSIZ_GUN.
    const auto termini = [&](const std::string& id) {
      return satir.teklifler.at(id).satir.termin.value_or(TERMINSIZ_GUN);
    };
    if (const std::string* id = order::first_min(satir.en_dusuk, termini)) secim.set(satir.kalem.anahtar, *id);
  }
  return secim;
}

// Needs no rates: a quote in a currency that cannot be converted is selected as well.
Secim tek_tedarikci_secim(const TeklifTalebi& talep, std::string_view tedarikci_id) {
  Secim secim;
  for (const IhtiyacKalemi& kalem : talep.kalemler) {
    if (talep.teklif_satiri(tedarikci_id, kalem.anahtar)) secim.set(kalem.anahtar, std::string(tedarikci_id));
  }
  return secim;
}

void to_json(Json& cikti, const CevrilmisTeklif& teklif) {
  // The quote's own fields form the object, and the derived ones are added to it; this assignment
  // has to come first because it replaces the whole value.
  cikti = teklif.satir;
  cikti["cevrilmis"] = json::or_null(teklif.cevrilmis);
  cikti["tutar"] = json::or_null(teklif.tutar);
  cikti["kur_yok"] = !teklif.cevrilmis;
}

// Writes only part of the line: its category, `meta` and `ref_fiyat` are left out.
void to_json(Json& cikti, const KarsilastirmaSatiri& satir) {
  cikti = {{"anahtar", satir.kalem.anahtar},
           {"kod", satir.kalem.kod},
           {"ad", satir.kalem.ad},
           {"spec", satir.kalem.spec},
           {"miktar", satir.kalem.miktar},
           {"birim", satir.kalem.birim},
           {"teklifler", json::to_object(satir.teklifler)},
           {"en_dusuk", satir.en_dusuk},
           {"en_kisa", satir.en_kisa},
           {"secili", json::or_null(satir.secili)},
           {"secili_tutar", json::or_null(satir.secili_tutar)}};
}

void to_json(Json& cikti, const TedarikciToplami& toplam) {
  cikti = {{"id", toplam.id},
           {"ad", toplam.ad},
           {"toplam", toplam.toplam},
           {"kapsam", toplam.kapsam},
           {"toplam_tam", json::or_null(toplam.toplam_tam)},
           {"kur_yok", toplam.kur_yok},
           {"kalem", toplam.kalem}};
}

void to_json(Json& cikti, const TeklifKarsilastirmasi& karsilastirma) {
  cikti = {{"hedef_para", karsilastirma.hedef_para},       {"kurlar", json::to_object(karsilastirma.kurlar)},
           {"eksik_kur", karsilastirma.eksik_kur},         {"tedarikciler", karsilastirma.tedarikciler},
           {"kalemler", karsilastirma.kalemler},           {"karisim_toplam", karsilastirma.karisim_toplam},
           {"karisim_eksik", karsilastirma.karisim_eksik}, {"secili_toplam", karsilastirma.secili_toplam},
           {"secili_eksik", karsilastirma.secili_eksik}};
}

}  // namespace morvel::tedarik
