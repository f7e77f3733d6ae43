// Chooses, counts and weighs the tracking units.
#include "documents/fabtrack/unite.h"

#include <algorithm>
#include <vector>

#include "base/number.h"
#include "base/text.h"

namespace morvel::fabtrack {
namespace {

constexpr int kKgBasamagi = 3;

bool unite_mi(const Kalem& kalem) {
  return kalem.sinif == MONTAJ ? kalem.seviye != 0 : kalem.sinif == URETIM && kalem.seviye == 1;
}

/// Bought children count into a summed weight; raw material does not.
bool tartilir(const Kalem& cocuk) { return text::is_one_of(cocuk.sinif, {MONTAJ, URETIM, SATINALMA}); }

/// `cocuklar_kg` is the sum, child by child in their order, of each child's weight that counts times its quantity.
BirimAgirlik tart(const Kalem& kalem, double cocuklar_kg) {
  if (kalem.net_kg) return {.kg = kalem.net_kg};
  if (cocuklar_kg > 0) return {.kg = num::round(cocuklar_kg, kKgBasamagi), .hesaplandi = true};
  return {};
}

}  // namespace

UniteDizini::UniteDizini(const Bom& bom) {
  // One walk in the order of the item list: an item is counted when it is reached and weighed once its children are,
  // so that a large tree is read from memory once rather than listed and then walked forwards and backwards.
  struct Adim {
    const Kalem* kalem;
    std::size_t cocuk = 0;   ///< The next child to reach.
    double cocuklar_kg = 0;  ///< Of the children weighed so far.
  };
  /// An item's quantity, summed under its key once the units are known.
  struct Miktar {
    Anahtar anahtar;
    double etkin_miktar;
    bool kokun_altinda;
  };
  std::vector<Adim> yol;
  std::vector<Miktar> miktarlar;
  const auto ulas = [&](const Kalem& kalem) {
    const Anahtar anahtar(kalem.objekt_id, kalem.rev);
    if (kalem.seviye > 0) miktarlar.push_back({anahtar, kalem.etkin_miktar, kalem.seviye == 1});
    if (unite_mi(kalem) && adetler_.try_emplace(anahtar).second) uniteler_.push_back(&kalem);
    yol.push_back({&kalem});
  };
  if (bom.kok) ulas(*bom.kok);
  while (!yol.empty()) {
    Adim& adim = yol.back();
    if (adim.cocuk < adim.kalem->cocuklar.size()) {
      ulas(*adim.kalem->cocuklar[adim.cocuk++]);
      continue;
    }
    const Kalem& kalem = *adim.kalem;
    const BirimAgirlik agirlik = tart(kalem, adim.cocuklar_kg);
    if (unite_mi(kalem)) agirliklar_.emplace(&kalem, agirlik);
    yol.pop_back();
    if (!yol.empty() && tartilir(kalem)) yol.back().cocuklar_kg += agirlik.kg.value_or(0) * kalem.miktar;
  }

  // Only the units are counted: they are few beside the items of a large tree, and a map of every part number would
  // be most of the work.
  for (const Miktar& miktar : miktarlar) {
    const auto adetler = adetler_.find(miktar.anahtar);
    if (adetler == adetler_.end()) continue;
    adetler->second.her_yerde += miktar.etkin_miktar;
    if (miktar.kokun_altinda) adetler->second.kokun_altinda += miktar.etkin_miktar;
  }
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

}  // namespace morvel::fabtrack
