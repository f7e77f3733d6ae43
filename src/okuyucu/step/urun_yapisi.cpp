// Links products, their formations and definitions, and the usage relations between these.
#include "okuyucu/step/urun_yapisi.h"

#include <unordered_set>

#include "base/text.h"
#include "okuyucu/step/parametre.h"
#include "okuyucu/step/urun_sekli.h"

namespace morvel::step {
namespace {

using AdTablosu = OrderedMap<VarlikNo, std::string>;

std::string ilk_dize(const Varlik& varlik) {
  std::vector<std::string> hepsi = dizeler(varlik.param);
  return hepsi.empty() ? "" : std::move(hepsi.front());
}

/// The name of the first reference that has one in `adlar`, or null.
const std::string* bagli_ad(const Varlik& varlik, const AdTablosu& adlar) {
  for (const VarlikNo no : refler(varlik.param)) {
    if (const std::string* ad = adlar.find(no)) return ad;
  }
  return nullptr;
}

// Three passes, because a record may refer to one that stands later in the file: products, then
// formations, then definitions, each looked up in the finished map of the step before. A record
// whose references lead to no known name is left out, and so is whatever hangs on it.
void tanimlari_oku(const VarlikTablosu& tablo, UrunYapisi& yapi) {
  for (const Varlik& varlik : tablo) {
    if (varlik.tip == "PRODUCT") yapi.urunler[varlik.no] = ilk_dize(varlik);
  }
  AdTablosu formasyonlar;
  for (const Varlik& varlik : tablo) {
    // A prefix match, so that longer type names such as
    // PRODUCT_DEFINITION_FORMATION_WITH_SPECIFIED_SOURCE count too.
    if (!varlik.tip.starts_with("PRODUCT_DEFINITION_FORMATION")) continue;
    if (const std::string* ad = bagli_ad(varlik, yapi.urunler)) formasyonlar[varlik.no] = *ad;
  }
  const OrderedMap<VarlikNo, UrunSekli> sekiller = urun_sekilleri(tablo);
  for (const Varlik& varlik : tablo) {
    if (varlik.tip != "PRODUCT_DEFINITION") continue;
    if (const std::string* ad = bagli_ad(varlik, formasyonlar)) {
      const UrunSekli* sekil = sekiller.find(varlik.no);
      yapi.tanimlar[varlik.no] = {.urun_adi = *ad, .katili = sekil && !sekil->katilar.empty()};
    }
  }
}

/// A relation's description, which is its third string.
std::string ornek_adi(const Varlik& iliski) {
  const std::vector<std::string> hepsi = dizeler(iliski.param);
  return hepsi.size() < 3 ? "" : text::trim(hepsi[2]);
}

void iliskileri_oku(const VarlikTablosu& tablo, UrunYapisi& yapi) {
  OrderedSet<VarlikNo> ebeveynler;
  std::unordered_set<VarlikNo> cocuklar;
  for (const Varlik& iliski : tablo) {
    if (iliski.tip != "NEXT_ASSEMBLY_USAGE_OCCURRENCE") continue;
    std::vector<VarlikNo> uclar = refler(iliski.param);
    // Leaves only known definitions, so the at() calls below cannot throw.
    std::erase_if(uclar, [&](VarlikNo no) { return !yapi.tanimlar.contains(no); });
    if (uclar.size() < 2) continue;

    const VarlikNo ebeveyn = uclar[0];
    const VarlikNo cocuk = uclar[1];
    ebeveynler.insert(ebeveyn);
    cocuklar.insert(cocuk);
    // Repeated usages raise the quantity but count as one relation: three of #20 under #10 give a
    // quantity of 3 and add 1 to iliski_sayisi.
    if (++yapi.tanimlar.at(ebeveyn).cocuklar[cocuk] == 1) ++yapi.iliski_sayisi;
    // The name is kept per child, not per usage, so the last non-empty one wins.
    if (std::string ad = ornek_adi(iliski); !ad.empty()) yapi.tanimlar.at(cocuk).ornek_adi = std::move(ad);
  }
  // A root is a parent that is nobody's child. A definition without relations is not listed, and a
  // closed cycle yields no root.
  for (const VarlikNo ebeveyn : ebeveynler) {
    if (!cocuklar.contains(ebeveyn)) yapi.kokler.push_back(ebeveyn);
  }
}

}  // namespace

UrunYapisi urun_yapisi(const VarlikTablosu& tablo) {
  UrunYapisi yapi;
  tanimlari_oku(tablo, yapi);
  // Needs the definitions filled in above; without them every relation would be dropped.
  iliskileri_oku(tablo, yapi);
  return yapi;
}

}  // namespace morvel::step
