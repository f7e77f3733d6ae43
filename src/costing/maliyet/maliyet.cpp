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
  double uretim = 0;
};

Agirliklar agirliklar(const Kalem& kalem) {
  const double toplam = toplam_kg(kalem);
  const double satinalma = kalem.sinif == SATINALMA ? toplam : satinalma_kg(kalem);
  return {toplam, satinalma, std::max(toplam - satinalma, 0.0)};
}

/// The five cells that name a row of the breakdown, followed by its figures.
Row dagilim_satiri(Row satir, const Agirliklar& kg, const MaliyetParametreleri& p) {
  const double adam_gun = p.adam_gun(kg.uretim);
  satir.insert(satir.end(), {num::round(kg.toplam, 1), num::round(kg.satinalma, 1), num::round(kg.uretim, 1),
                             num::round(adam_gun, 2), num::round(adam_gun * p.adam_gun_maliyeti, 2)});
  return satir;
}

std::vector<Row> ozet(const Agirliklar& kg, double kok_adedi, const MaliyetParametreleri& p) {
  const double adam_gun = p.adam_gun(kg.uretim);
  const double iscilik = adam_gun * p.adam_gun_maliyeti;
  const auto birim_basina = [&](double birimler, int basamak) {
    return birimler != 0 ? Cell(num::round(iscilik / birimler, basamak)) : Cell();
  };
  std::vector<Row> satirlar{
      {"Kök adedi", kok_adedi},
      {"Günlük üretim (kg / kişi / gün)", p.kg_gun},
      {fmt::format("Adam-gün maliyeti ({})", p.para_birimi), p.adam_gun_maliyeti},
      {},
      {"BOM toplam ağırlık (kg)", num::round(kg.toplam, 1)},
      {"Satınalma (ticari parça) ağırlığı (kg)", num::round(kg.satinalma, 1)},
      {"Üretim ağırlığı (kg)", num::round(kg.uretim, 1)},
      {"Gereken adam-gün", num::round(adam_gun, 2)},
      {"Tek kişiyle süre (iş günü)", num::round(adam_gun, 1)},
      {"5 kişiyle süre (iş günü)", num::round(adam_gun / 5, 1)},
      {fmt::format("İşçilik maliyeti ({})", p.para_birimi), num::round(iscilik, 2)},
      {fmt::format("İşçilik maliyeti / kg ({}/kg)", p.para_birimi), birim_basina(kg.uretim, 3)},
      {fmt::format("İşçilik maliyeti / adet ({})", p.para_birimi), birim_basina(kok_adedi, 2)},
  };
  if (p.adam_gun_maliyeti <= 0) satirlar.push_back(Row{"Not", "Adam-gün maliyeti girilmedi; maliyet sütunları 0"});
  return satirlar;
}

}  // namespace

double toplam_kg(const Kalem& k) {
  double kg = 0;
  budayarak_gez(k, [&](const Kalem& kalem) {
    kg += kalem.toplam_kg().value_or(0);
    return !kalem.toplam_kg();
  });
  return kg;
}

double satinalma_kg(const Kalem& k) {
  double kg = 0;
  budayarak_gez(k, [&](const Kalem& kalem) {
    if (&kalem == &k || kalem.sinif != SATINALMA) return true;
    kg += kalem.toplam_kg().value_or(0);
    return false;
  });
  return kg;
}

double uretim_kg(const Kalem& k) { return agirliklar(k).uretim; }

MaliyetTablolari maliyet_hesapla(const Bom& bom, const MaliyetParametreleri& p) {
  MaliyetTablolari tablolar;
  Agirliklar toplam;
  for (const Kalem* kalem : bom.kok->cocuklar) {
    const Agirliklar kg = agirliklar(*kalem);
    const char* tur = kalem->sinif == SATINALMA ? "Satınalma" : "Üretim";
    tablolar.dagilim.push_back(
        dagilim_satiri({kalem->pos, kalem->objekt_id, kalem->ad, tur, num::round(kalem->etkin_miktar, 3)}, kg, p));
    toplam.toplam += kg.toplam;
    toplam.satinalma += kg.satinalma;
    toplam.uretim += kg.uretim;
  }
  tablolar.dagilim.push_back(dagilim_satiri({"", "", "TOPLAM", "", ""}, toplam, p));
  tablolar.ozet = ozet(toplam, bom.kok->etkin_miktar, p);
  return tablolar;
}

}  // namespace morvel::maliyet
