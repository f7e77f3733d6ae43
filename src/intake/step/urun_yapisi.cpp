// Links products, their formations and definitions, and the usage relations between these.
#include "intake/step/urun_yapisi.h"

#include <optional>
#include <unordered_set>

#include "base/text.h"
#include "intake/step/parametre.h"
#include "intake/step/sekil_baglari.h"
#include "intake/step/urun_sekli.h"

namespace morvel::step {
namespace {

/// The first reference of `varlik` that is a key of `tablo`, if any.
template <class Deger>
std::optional<VarlikNo> bagli(const Varlik& varlik, const OrderedMap<VarlikNo, Deger>& tablo) {
  // The map holds only records already linked, so references to other kinds of record are passed
  // over wherever they stand among the parameters.
  for (const VarlikNo no : refler(varlik.param)) {
    if (tablo.find(no)) return no;
  }
  return std::nullopt;
}

/// A product's id and name, its first two strings. Most writers copy the one into the other.
struct UrunDizeleri {
  std::string id;
  std::string ad;
};

UrunDizeleri urun_dizeleri(const Varlik& urun) {
  std::vector<std::string> hepsi = dizeler(urun.param);
  UrunDizeleri sonuc;
  if (!hepsi.empty()) sonuc.id = std::move(hepsi[0]);
  if (hepsi.size() > 1) sonuc.ad = std::move(hepsi[1]);
  return sonuc;
}

void tanimlari_oku(const VarlikTablosu& tablo, const SekilBaglari& baglar, UrunYapisi& yapi) {
  OrderedMap<VarlikNo, std::string> isimler;
  for (const Varlik& varlik : tablo) {
    if (varlik.tip != "PRODUCT") continue;
    UrunDizeleri urun = urun_dizeleri(varlik);
    const std::string ad = text::trim(urun.ad);
    // Both sides are trimmed for the comparison, so id "A-1 " with name "A-1" gets no entry here,
    // while the id itself is stored untrimmed.
    if (!ad.empty() && ad != text::trim(urun.id)) isimler[varlik.no] = ad;
    // Moving the id out must come after the comparison above, which still reads it.
    yapi.urunler[varlik.no] = std::move(urun.id);
  }
  // Each kind of record gets a pass of its own, because a formation may stand in the file before
  // its product, and a definition before its formation.
  OrderedMap<VarlikNo, VarlikNo> formasyonlar;
  for (const Varlik& varlik : tablo) {
    if (!varlik.tip.starts_with("PRODUCT_DEFINITION_FORMATION")) continue;
    if (const auto urun = bagli(varlik, yapi.urunler)) formasyonlar[varlik.no] = *urun;
  }
  const OrderedMap<VarlikNo, UrunSekli> sekiller = urun_sekilleri(tablo, baglar);
  for (const Varlik& varlik : tablo) {
    if (varlik.tip != "PRODUCT_DEFINITION") continue;
    if (const auto formasyon = bagli(varlik, formasyonlar)) {
      // The key comes from this map and its value from yapi.urunler, so neither lookup comes back
      // null.
      const VarlikNo urun = *formasyonlar.find(*formasyon);
      const UrunSekli* sekil = sekiller.find(varlik.no);
      const std::string* isim = isimler.find(urun);
      yapi.tanimlar[varlik.no] = {.urun_adi = *yapi.urunler.find(urun),
                                  .urun_ismi = isim ? *isim : "",
                                  .katili = sekil && !sekil->katilar.empty()};
    }
  }
}

/// A relation's description, which is its third string.
std::string ornek_adi(const Varlik& iliski) {
  const std::vector<std::string> hepsi = dizeler(iliski.param);
  return hepsi.size() < 3 ? "" : text::trim(hepsi[2]);
}

void iliskileri_oku(const SekilBaglari& baglar, UrunYapisi& yapi) {
  OrderedSet<VarlikNo> ebeveynler;
  std::unordered_set<VarlikNo> cocuklar;
  for (const auto& [iliski, ust, alt] : baglar.kullanimlar) {
    // A relation with an end missing or not among the definitions is dropped here, which also
    // keeps the at() calls below from throwing.
    if (!ust || !alt || !yapi.tanimlar.contains(*ust) || !yapi.tanimlar.contains(*alt)) continue;
    const VarlikNo ebeveyn = *ust;
    const VarlikNo cocuk = *alt;
    ebeveynler.insert(ebeveyn);
    cocuklar.insert(cocuk);
    // A child used three times by one parent counts 3 in cocuklar but adds only one to
    // iliski_sayisi.
    if (++yapi.tanimlar.at(ebeveyn).cocuklar[cocuk] == 1) ++yapi.iliski_sayisi;
    // An empty description does not erase one that an earlier relation gave.
    if (std::string ad = ornek_adi(*iliski); !ad.empty()) yapi.tanimlar.at(cocuk).ornek_adi = std::move(ad);
  }
  // With A over B and B over C, the parents are A and B, and only A is a root. A definition in no
  // relation is none, nor is any on a cycle.
  for (const VarlikNo ebeveyn : ebeveynler) {
    if (!cocuklar.contains(ebeveyn)) yapi.kokler.push_back(ebeveyn);
  }
}

}  // namespace

UrunYapisi urun_yapisi(const VarlikTablosu& tablo) {
  const SekilBaglari baglar = sekil_baglari(tablo);
  UrunYapisi yapi;
  // Must run first: relations are kept only between definitions already in yapi.tanimlar.
  tanimlari_oku(tablo, baglar, yapi);
  iliskileri_oku(baglar, yapi);
  return yapi;
}

}  // namespace morvel::step
