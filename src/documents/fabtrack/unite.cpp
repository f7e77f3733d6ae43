// Chooses, counts and weighs the tracking units.
#include "documents/fabtrack/unite.h"

#include <algorithm>
#include <unordered_set>

#include "base/number.h"
#include "base/text.h"

namespace morvel::fabtrack {
namespace {

constexpr int kKgBasamagi = 3;

bool unite_mi(const Kalem& kalem) {
  return kalem.sinif == MONTAJ ? kalem.seviye != 0 : kalem.sinif == URETIM && kalem.seviye == 1;
}

}  // namespace

UniteDizini::UniteDizini(const Bom& bom) {
  const std::vector<const Kalem*> kalemler = bom.kalemler();
  adetler_.reserve(kalemler.size());
  agirliklar_.reserve(kalemler.size());
  std::unordered_set<Anahtar, Hash> alinanlar;
  for (const Kalem* kalem : kalemler) {
    const Anahtar anahtar(kalem->objekt_id, kalem->rev);
    Adetler& adetler = adetler_[anahtar];
    if (kalem->seviye > 0) adetler.her_yerde += kalem->etkin_miktar;
    if (kalem->seviye == 1) adetler.kokun_altinda += kalem->etkin_miktar;
    if (unite_mi(*kalem) && alinanlar.insert(anahtar).second) uniteler_.push_back(kalem);
  }
  // Backwards, every child is weighed before its parent.
  for (auto kalem = kalemler.rbegin(); kalem != kalemler.rend(); ++kalem) agirliklar_.emplace(*kalem, tart(**kalem));
}

double UniteDizini::unite_adedi(const Kalem& kalem) const {
  const Adetler& adetler = adetler_.at({kalem.objekt_id, kalem.rev});
  return kalem.sinif == MONTAJ ? adetler.her_yerde : adetler.kokun_altinda;
}

OzAgirlik UniteDizini::oz_agirlik(const Kalem& kalem) const {
  OzAgirlik oz{.birim_kg = birim_agirlik(kalem).kg};
  if (!oz.birim_kg) return oz;

  double alt_gruplar_kg = 0;
  for (const Kalem* cocuk : kalem.cocuklar) {
    if (cocuk->sinif != MONTAJ) continue;
    oz.alt_gruplar.push_back(cocuk);
    alt_gruplar_kg += birim_agirlik(*cocuk).kg.value_or(0) * cocuk->miktar;
  }
  oz.kg = num::round(std::max(*oz.birim_kg - alt_gruplar_kg, 0.0), kKgBasamagi);
  return oz;
}

BirimAgirlik UniteDizini::tart(const Kalem& kalem) const {
  if (kalem.net_kg) return {.kg = kalem.net_kg};
  double toplam = 0;
  for (const Kalem* cocuk : kalem.cocuklar) {
    if (text::is_one_of(cocuk->sinif, {MONTAJ, URETIM, SATINALMA}))
      toplam += birim_agirlik(*cocuk).kg.value_or(0) * cocuk->miktar;
  }
  if (toplam > 0) return {.kg = num::round(toplam, kKgBasamagi), .hesaplandi = true};
  return {};
}

}  // namespace morvel::fabtrack
