// The weights of the level-1 items, and the man-days and cost that follow from them.
#include "costing/maliyet/maliyet.h"

#include <fmt/core.h>

#include <algorithm>

#include "base/number.h"
#include "model/kalem/gezinti.h"

namespace morvel::maliyet {
namespace {

/// In kg.
struct Agirliklar {
  double toplam = 0;
  double satinalma = 0;
  // Kept as a field of its own because it is limited to 0 for each item, so in the sums it can
  // exceed total less purchased.
  double uretim = 0;
};

Agirliklar agirliklar(const Kalem& kalem) {
  const double toplam = toplam_kg(kalem);
  // A purchased item counts wholly as purchased, which leaves 0 to produce. `satinalma_kg` would
  // not do here, as it ignores the item it starts from.
  const double satinalma = kalem.sinif == SATINALMA ? toplam : satinalma_kg(kalem);
  // An item's own weight may be below that of its purchased parts: 10 kg with 12 kg purchased
  // gives 0, not -2.
  return {toplam, satinalma, std::max(toplam - satinalma, 0.0)};
}

/// The five cells that name a row of the breakdown, followed by its figures.
Row dagilim_satiri(Row satir, const Agirliklar& kg, const Emek& emek) {
  satir.insert(satir.end(), {num::round(kg.toplam, 1), num::round(kg.satinalma, 1), num::round(kg.uretim, 1),
                             num::round(emek.adam_gun, 2), num::round(emek.tutar, 2)});
  return satir;
}

std::vector<Row> ozet(const Agirliklar& kg, double kok_adedi, const MaliyetParametreleri& p, const Emek& emek,
                      bool agirliktan) {
  // Without units to divide by, the cell stays empty instead of showing a division by zero.
  const auto birim_basina = [&](double birimler, int basamak) {
    return birimler != 0 ? Cell(num::round(emek.tutar / birimler, basamak)) : Cell();
  };
  std::vector<Row> satirlar{
      {"Kök adedi", kok_adedi},
      {"Günlük üretim (kg / kişi / gün)", p.kg_gun},
      {fmt::format("Adam-gün maliyeti ({})", p.para_birimi), p.adam_gun_maliyeti},
      {},
      {"BOM toplam ağırlık (kg)", num::round(kg.toplam, 1)},
      {"Satınalma (ticari parça) ağırlığı (kg)", num::round(kg.satinalma, 1)},
      {"Üretim ağırlığı (kg)", num::round(kg.uretim, 1)},
      {"Gereken adam-gün", num::round(emek.adam_gun, 2)},
      {"Tek kişiyle süre (iş günü)", num::round(emek.adam_gun, 1)},
      {"5 kişiyle süre (iş günü)", num::round(emek.adam_gun / 5, 1)},
      {fmt::format("İşçilik maliyeti ({})", p.para_birimi), num::round(emek.tutar, 2)},
      {fmt::format("İşçilik maliyeti / kg ({}/kg)", p.para_birimi), birim_basina(kg.uretim, 3)},
      {fmt::format("İşçilik maliyeti / adet ({})", p.para_birimi), birim_basina(kok_adedi, 2)},
  };
  // Labour worked out otherwise brings its own cost, so a missing daily cost is worth a note just
  // for labour by weight.
  if (agirliktan && p.adam_gun_maliyeti <= 0)
    satirlar.push_back(Row{"Not", "Adam-gün maliyeti girilmedi; maliyet sütunları 0"});
  return satirlar;
}

Emek agirlikla(double uretim_kg, const MaliyetParametreleri& p) {
  const double adam_gun = p.adam_gun(uretim_kg);
  return {adam_gun, adam_gun * p.adam_gun_maliyeti};
}

/// Labour that was not worked out from the rows' weights is rounded with its whole, so that the rows add up to it.
std::vector<Emek> yuvarlanmis_gruplar(const IsEmegi& emek) {
  std::vector<double> gunler, tutarlar;
  for (const Emek& grup : emek.gruplar) gunler.push_back(grup.adam_gun), tutarlar.push_back(grup.tutar);
  // Three groups of a third of a day each round to 0.33 and would add up to 0.99; fitted to the
  // rounded whole of 1.00, one of them shows 0.34. Days and costs are fitted separately.
  gunler = num::round_to_total(gunler, num::round(emek.toplam.adam_gun, 2), 2);
  tutarlar = num::round_to_total(tutarlar, num::round(emek.toplam.tutar, 2), 2);
  std::vector<Emek> gruplar;
  for (std::size_t i = 0; i < gunler.size(); ++i) gruplar.push_back({gunler[i], tutarlar[i]});
  return gruplar;
}

MaliyetTablolari tablolar(const Bom& bom, const MaliyetParametreleri& p, const IsEmegi& emek, bool agirliktan) {
  MaliyetTablolari tablolar;
  Agirliklar toplam;
  // Rows by weight are rounded one at a time when they are written, so they may differ from the
  // total row by some hundredths. Fitted rows already have two decimals, and the later rounding to
  // two leaves them as they are.
  const std::vector<Emek> gruplar = agirliktan ? emek.gruplar : yuvarlanmis_gruplar(emek);
  for (std::size_t i = 0; i < bom.kok->cocuklar.size(); ++i) {
    const Kalem* kalem = bom.kok->cocuklar[i];
    const Agirliklar kg = agirliklar(*kalem);
    const char* tur = kalem->sinif == SATINALMA ? "Satınalma" : "Üretim";
    // Labour is matched to the children by position; a child beyond the end of the list shows 0
    // days and 0 cost.
    const Emek grup = i < gruplar.size() ? gruplar[i] : Emek{};
    tablolar.dagilim.push_back(
        dagilim_satiri({kalem->pos, kalem->objekt_id, kalem->ad, tur, num::round(kalem->etkin_miktar, 3)}, kg, grup));
    // The exact weights are summed, not the figures shown in the rows.
    toplam.toplam += kg.toplam;
    toplam.satinalma += kg.satinalma;
    toplam.uretim += kg.uretim;
  }
  // The labour in the total row is the whole passed in with `emek`, not a sum over the rows.
  tablolar.dagilim.push_back(dagilim_satiri({"", "", "TOPLAM", "", ""}, toplam, emek.toplam));
  tablolar.ozet = ozet(toplam, bom.kok->etkin_miktar, p, emek.toplam, agirliktan);
  return tablolar;
}

}  // namespace

double toplam_kg(const Kalem& k) {
  double kg = 0;
  // The returned value tells the walk whether to go on below the item. An assembly of 20 kg ends
  // its branch at 20; one without a weight, over parts of 5 and 7 kg, gives 12.
  budayarak_gez(k, [&](const Kalem& kalem) {
    kg += kalem.toplam_kg().value_or(0);
    return !kalem.toplam_kg();
  });
  return kg;
}

double satinalma_kg(const Kalem& k) {
  double kg = 0;
  budayarak_gez(k, [&](const Kalem& kalem) {
    // The starting item is passed through even if it is purchased, since what counts is below it.
    // Unlike in `toplam_kg`, an item with its own weight does not stop the walk, so purchased
    // parts inside a weighed assembly are found.
    if (&kalem == &k || kalem.sinif != SATINALMA) return true;
    kg += kalem.toplam_kg().value_or(0);
    // Ends the branch, so that a purchased part inside a purchased assembly is not added a second
    // time.
    return false;
  });
  return kg;
}

double uretim_kg(const Kalem& k) { return agirliklar(k).uretim; }

IsEmegi agirlikla_emek(const Bom& bom, const MaliyetParametreleri& p) {
  IsEmegi emek;
  double uretim = 0;
  for (const Kalem* kalem : bom.kok->cocuklar) {
    const double kg = uretim_kg(*kalem);
    // An entry is added even for a child with nothing to produce. The tables and the planner match
    // labour to children by index, and a gap would shift every later one.
    emek.gruplar.push_back(agirlikla(kg, p));
    uretim += kg;
  }
  // The whole from the summed weight, not from the rounded rows.
  emek.toplam = agirlikla(uretim, p);
  return emek;
}

MaliyetTablolari maliyet_hesapla(const Bom& bom, const MaliyetParametreleri& p) {
  return tablolar(bom, p, agirlikla_emek(bom, p), true);
}

// The false flag selects rows fitted to the whole and drops the note on the missing daily cost.
MaliyetTablolari maliyet_hesapla(const Bom& bom, const MaliyetParametreleri& p, const IsEmegi& emek) {
  return tablolar(bom, p, emek, false);
}

}  // namespace morvel::maliyet
