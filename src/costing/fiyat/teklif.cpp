// Builds the quotation up from material, purchased parts and labour to the price.
#include <fmt/core.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "base/number.h"
#include "base/order.h"
#include "base/text.h"
#include "costing/fiyat/fiyat.h"

namespace morvel::fiyat {
namespace {

/// For each sheet line with a cut size, the weight of all its blanks.
std::unordered_map<const Kalem*, double> brut_agirliklar(const analiz::HammaddeAnalizi& ha) {
  std::unordered_map<const Kalem*, double> agirliklar;
  for (const analiz::SacParca& sac : ha.sac_parcalar) {
    // A sheet without a blank weight, or with 0, gets no entry, which makes `hammadde_gruplari`
    // fall back to the item's own weight.
    if (const double kg = sac.brut_kg().value_or(0); kg != 0) agirliklar[sac.hammadde] = kg * sac.adet();
  }
  return agirliklar;
}

/// Quantities are shown to the gram and the millimetre, and a line is priced on its quantity as shown, so that the
/// quotation's products multiply out as they stand. The table rounds the amounts to cents with their totals.
constexpr int kMiktarBasamagi = 3;

double satir_tutari(double miktar, double birim_fiyat) { return miktar * birim_fiyat; }

// Prices one material group, by the metre if possible and otherwise by the kilogram, and adds its
// row and amount to the result. An empty source text is the sign that no price was found; the row
// is then still added, so that the material stays visible.
void hammadde_ekle(TeklifSonucu& sonuc, const HammaddeGrubu& grup, const Json& fiyatlar) {
  // A price per metre is looked up for a group with cut lengths; without any there is no quantity
  // to multiply it by.
  const BulunanFiyat metre_fiyati = grup.metre > 0 ? hammadde_fiyat_m(fiyatlar, grup.m) : BulunanFiyat{};
  const bool metreyle = metre_fiyati.fiyat != 0;
  const auto [fiyat, kaynak] =
      metreyle ? BulunanFiyat{metre_fiyati.fiyat, metre_fiyati.kaynak + " (m)"} : hammadde_fiyat(fiyatlar, grup.m);
  // Rounded before the multiplication: 12.34567 kg at 2.50 is priced as 12.346 kg and gives
  // 30.865, not 30.864175.
  const double miktar = num::round(metreyle ? grup.metre : grup.kg, kMiktarBasamagi);
  const double tutar = satir_tutari(miktar, fiyat);
  // These two are rounded more coarsely for information; the amount does not depend on them.
  const double kg = num::round(grup.kg, 1);
  const double metre = num::round(grup.metre, 2);

  sonuc.hammadde.push_back({.tur = grup.m.tur,
                            .olcu = grup.m.olcu(),
                            .kalite = grup.m.kalite,
                            .miktar = miktar,
                            .birim_fiyat = fiyat,
                            .tutar = tutar,
                            .kaynak = kaynak.empty() ? FIYAT_YOK : kaynak,
                            .birim = metreyle ? "m" : "kg",
                            .kg = kg,
                            .metre = grup.metre != 0 ? std::optional(metre) : std::nullopt});
  sonuc.hammadde_tutar += tutar;
  // The name is read from the row just added, so the row has to be pushed first.
  if (kaynak.empty()) sonuc.fiyatsiz_hammadde.push_back(sonuc.hammadde.back().ad());
  // A price per kg of a quantity of no weight counts nothing, and the quotation would look whole without it.
  if (!kaynak.empty() && !metreyle && grup.agirliksiz > 0) {
    // The group goes into both lists: the second one brings it into the table's row of unpriced
    // items, although a price per kg exists. One weightless item in the group is enough. A group
    // priced by the metre is exempt, since its amount does not use the weight.
    sonuc.agirliksiz_hammadde.push_back(sonuc.hammadde.back().ad());
    sonuc.fiyatsiz_hammadde.push_back(sonuc.hammadde.back().ad());
  }
}

void satinalma_ekle(TeklifSonucu& sonuc, const std::string& objekt_id, const std::string& ad, double adet,
                    std::optional<double> fiyat) {
  const double gosterilen = num::round(adet, kMiktarBasamagi);
  const double tutar = satir_tutari(gosterilen, fiyat.value_or(0));
  sonuc.satinalma.push_back({objekt_id, ad, gosterilen, fiyat.value_or(0), tutar});
  sonuc.satinalma_tutar += tutar;
  // A missing price counts as 0 in the sum, so the name is recorded here to keep the gap visible.
  if (!fiyat) sonuc.fiyatsiz_satinalma.push_back(objekt_id + " " + ad);
}

void satinalmalari_ekle(TeklifSonucu& sonuc, const Bom& bom, std::span<const SatinalmaGrubu> gruplar,
                        const Json& fiyatlar) {
  // Built once, ahead of the loop, and used for the price and both checks of every group.
  const satinalma::FiyatDizini dizin(fiyatlar);
  for (const SatinalmaGrubu& grup : gruplar) {
    // The first item stands for its whole group in name, number and price lookup, so a group must
    // not be empty.
    const Kalem& kalem = *grup.kalemler.front();
    satinalma_ekle(sonuc, kalem.objekt_id, kalem.ad, grup.adet, satinalma_fiyat(dizin, kalem));
    // This and the next check just record messages; the line has been priced by now and they do
    // not change it.
    if (const Json* baska = dizin.baska_parcanin(kalem)) {
      sonuc.baska_parcanin_fiyati.push_back(
          fmt::format("{} '{}': fiyat listesinde bu numara başka bir parçanın ('{}'); fiyatı alınmadı", kalem.objekt_id,
                      kalem.ad, json::if_truthy(*baska, "ad").text_or("")));
    }
    if (const Json* ikinci = dizin.baska_fiyatli(kalem)) {
      sonuc.iki_fiyatli.push_back(
          fmt::format("{} '{}': fiyat listesinde bu parçanın başka bir fiyatı da var ({} ve {}); ilki alındı",
                      kalem.objekt_id, kalem.ad, json::to_text(json::get(dizin.fiyat_kaydi(kalem), "fiyat_adet")),
                      json::to_text(json::get(*ikinci, "fiyat_adet"))));
    }
  }
  for (const SatinalmaEk& ek : bom.satinalma_ek) {
    // An extra item has no optional price, so 0 stands for "not entered" and puts it among the
    // unpriced items.
    const auto fiyat = ek.fiyat_adet != 0 ? std::optional(ek.fiyat_adet) : std::nullopt;
    satinalma_ekle(sonuc, satinalma::ek_kimligi(ek), ek.ad, ek.adet, fiyat);
  }
}

double sevk_agirligi(const Kalem& kok) {
  // A root weight of 0 is treated like a missing one. The fallback asks the direct children for
  // their own weights and goes no deeper; a child without one adds 0.
  if (const double kg = kok.toplam_kg().value_or(0); kg != 0) return kg;
  return order::sum(kok.cocuklar, [](const Kalem* kalem) { return kalem->toplam_kg().value_or(0); });
}

/// A quotation for several products is a unit price and their number: the total is the unit price, to the cent, times
/// the number, as the customer multiplies them, and the margin takes what that rounding adds or leaves.
void birim_fiyatla(TeklifSonucu& sonuc, double urun_adedi) {
  // Written as a negated comparison so that NaN returns here too. A quantity of 1 or less leaves
  // the price as calculated, unrounded.
  if (!(urun_adedi > 1) || !std::isfinite(urun_adedi)) return;
  // With a cost of 900, a price of 1000 and 3 products, the unit price is 333.33, the total
  // becomes 999.99 and the profit 99.99.
  const double birim = num::round(sonuc.teklif / urun_adedi, KURUS_BASAMAGI);
  sonuc.teklif = num::round(birim * urun_adedi, KURUS_BASAMAGI);
  // Keeps cost plus profit equal to the price, which the table relies on when it splits the price
  // into these two.
  sonuc.kar = sonuc.teklif - sonuc.toplam_maliyet;
}

}  // namespace

std::string HammaddeTutari::ad() const { return text::trim(text::join({tur, olcu, kalite}, " ")); }

std::vector<HammaddeGrubu> hammadde_gruplari(const Bom& bom, const analiz::HammaddeAnalizi& ha,
                                             AgirlikEsasi agirlik_esasi) {
  std::unordered_map<const Kalem*, double> brut;
  // For any other basis the map stays empty, and every item below takes its own total weight.
  if (agirlik_esasi == AgirlikEsasi::brut) brut = brut_agirliklar(ha);

  // An ordered map, so the groups come out sorted by material key, whatever the order of the
  // items.
  std::map<malzeme::Anahtar, HammaddeGrubu> gruplar;
  for (const Kalem* kalem : bom.kalemler()) {
    if (kalem->sinif != HAMMADDE) continue;
    const malzeme::Malzeme& m = ha.malzemesi(*kalem);
    // The first item of a material creates the group and supplies its description; later ones with
    // an equal key find it and just add to it.
    HammaddeGrubu& grup = gruplar.try_emplace(m.anahtar(), HammaddeGrubu{m}).first->second;
    const double kg = brut.contains(kalem) ? brut.at(kalem) : kalem->toplam_kg().value_or(0);
    grup.kg += kg;
    // An item whose effective quantity is 0 rightly weighs nothing, so it does not count as
    // lacking a weight.
    if (kg == 0 && kalem->etkin_miktar > 0) ++grup.agirliksiz;
  }
  for (const analiz::ProfilKesim& kesim : ha.kesimler) {
    // Looked up without inserting: a cut whose material has no group among the raw material items
    // must not create one. Lengths are in mm, so 6 pieces of 2500 mm add 15 m.
    const auto grup = gruplar.find(kesim.malzeme.anahtar());
    if (grup != gruplar.end()) grup->second.metre += kesim.boy_mm * kesim.adet() / 1000;
  }

  std::vector<HammaddeGrubu> sirali;
  for (auto& [anahtar, grup] : gruplar) sirali.push_back(std::move(grup));
  return sirali;
}

TeklifSonucu teklif_hesapla(const Bom& bom, const analiz::HammaddeAnalizi& ha, const Json& fiyatlar,
                            double iscilik_tutar, const TeklifParametreleri& p) {
  return teklif_hesapla(bom, satinalma_gruplari(bom), ha, fiyatlar, iscilik_tutar, p);
}

TeklifSonucu teklif_hesapla(const Bom& bom, std::span<const SatinalmaGrubu> gruplar, const analiz::HammaddeAnalizi& ha,
                            const Json& fiyatlar, double iscilik_tutar, const TeklifParametreleri& p) {
  TeklifSonucu sonuc{.iscilik_tutar = iscilik_tutar};
  for (const HammaddeGrubu& grup : hammadde_gruplari(bom, ha, p.agirlik_esasi)) hammadde_ekle(sonuc, grup, fiyatlar);
  satinalmalari_ekle(sonuc, bom, gruplar, fiyatlar);

  // The shipping weight comes from the item tree, not from the groups, so the choice of gross
  // weights does not alter packaging and freight.
  sonuc.toplam_kg = sevk_agirligi(*bom.kok);
  sonuc.agirliksiz_satinalma = agirliksiz_satinalmalar(*bom.kok);
  sonuc.agirliksiz_hammadde_kalemi = agirliksiz_hammaddeler(*bom.kok);
  sonuc.ambalaj_tutar = sonuc.toplam_kg * p.ambalaj_fiyat_kg;
  sonuc.nakliye_tutar = sonuc.toplam_kg * p.nakliye_fiyat_kg;
  sonuc.direkt =
      sonuc.hammadde_tutar + sonuc.satinalma_tutar + sonuc.iscilik_tutar + sonuc.ambalaj_tutar + sonuc.nakliye_tutar;
  // Overhead is a percentage of the direct cost, and the margin one of the cost including
  // overhead, not of the price. A direct cost of 1000 with 10 % and 20 % gives 100 overhead, 1100
  // cost, 220 profit and a price of 1320.
  sonuc.genel_gider = sonuc.direkt * p.genel_gider_orani / 100;
  sonuc.toplam_maliyet = sonuc.direkt + sonuc.genel_gider;
  sonuc.kar = sonuc.toplam_maliyet * p.kar_marji / 100;
  sonuc.teklif = sonuc.toplam_maliyet + sonuc.kar;
  // Has to come last, since it replaces the price and the profit that were just calculated.
  birim_fiyatla(sonuc, bom.kok->etkin_miktar);
  return sonuc;
}

}  // namespace morvel::fiyat
