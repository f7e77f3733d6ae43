// Pairing solids with body records, by identity and then by position.
#include "cad/kernel/kovexcore/mesh/govde_esle.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "base/number.h"
#include "cad/kernel/kovexbase/kati_olcusu.h"
#include "cad/kernel/kovexcore/mesh/ozet.h"

namespace morvel::kovexcore {
namespace {

/// A body record that waits for its solid.
struct Aday {
  const GovdeKaydi* kayit = nullptr;
  Vec3 merkez;
  Box3 kutu;
  bool alindi = false;
};

class Adaylar {
 public:
  Adaylar(std::span<const GovdeKaydi> adlilar, KonumHavuzu& havuz, double sapma) {
    for (const GovdeKaydi& kayit : adlilar) {
      const KatiOzelligi olcu = kati_ozellik(kayit.sekil, sapma, havuz);
      sekle_gore_[kayit.sekil].push_back(adaylar_.size());
      adaylar_.push_back({&kayit, olcu.merkez, koseleri(olcu.kutu).value_or(Box3())});
    }
  }

  /// Takes the record that holds this very shape out of the running; null if there is none.
  const GovdeKaydi* ayni_sekli_al(const TopoDS_Shape& kati) { return al(aynisi(kati)); }

  /// Takes the nearest record whose box holds the centre out of the running; null if there is none.
  const GovdeKaydi* yakini_al(const Vec3& merkez) { return al(en_yakini(merkez)); }

 private:
  static const GovdeKaydi* al(Aday* aday) {
    if (!aday) return nullptr;
    aday->alindi = true;
    return aday->kayit;
  }

  Aday* aynisi(const TopoDS_Shape& kati) {
    const auto aynilar = sekle_gore_.find(kati);
    if (aynilar == sekle_gore_.end()) return nullptr;
    for (const std::size_t sira : aynilar->second) {
      if (!adaylar_[sira].alindi) return &adaylar_[sira];
    }
    return nullptr;
  }

  Aday* en_yakini(const Vec3& merkez) {
    Aday* en_yakin = nullptr;
    for (Aday& aday : adaylar_) {
      if (aday.alindi || !aday.kutu.contains(merkez)) continue;
      if (!en_yakin || aday.merkez.distance(merkez) < en_yakin->merkez.distance(merkez)) en_yakin = &aday;
    }
    return en_yakin;
  }

  std::vector<Aday> adaylar_;
  std::unordered_map<TopoDS_Shape, std::vector<std::size_t>, SekilOzeti, AyniSekil> sekle_gore_;
};

/// A part placed from another model weighs as that model's material.
GovdeBilgisi govde_bilgisi(const GovdeKaydi& kayit, const KatiOzelligi& olcu, double kg_mm3) {
  const std::optional<Box3> sinir = koseleri(olcu.kutu);
  const double yogunluk = kayit.yogunluk ? yogunluk_kg_mm3(kayit.yogunluk) : kg_mm3;
  return {.ad = kayit.ad,
          .ic = kayit.ic,
          .oz = kayit.oz,
          .kg = num::round(olcu.hacim * yogunluk, 3),
          .merkez = yuvarla(olcu.merkez, 2),
          .boyut = sinir ? yuvarla(sinir->size(), 1) : Vec3(),
          .kg_mm3 = yogunluk,
          .standart = kayit.standart,
          .no = kayit.no};
}

}  // namespace

void to_json(Json& json, const GovdeBilgisi& bilgi) {
  json = {{"ad", bilgi.ad},
          {"ic", bilgi.ic},
          {"oz", bilgi.oz},
          {"kg", bilgi.kg},
          {"merkez", koordinatlar(bilgi.merkez)},
          {"boyut", koordinatlar(bilgi.boyut)}};
}

GovdeEslemesi govde_esle(std::span<const TopoDS_Shape> katilar, std::span<const GovdeKaydi> adlilar, KonumHavuzu& havuz,
                         double kg_mm3, double sapma) {
  GovdeEslemesi esleme{.govdeler = {}, .numaralar = std::vector<int>(katilar.size(), ADSIZ_GOVDE)};
  if (adlilar.empty()) return esleme;

  Adaylar adaylar(adlilar, havuz, sapma);
  // Every solid that is a record's own shape first, so that a solid found by position, such as a plate round the
  // bolt in its hole, cannot take the record of one that is there in person.
  std::vector<const GovdeKaydi*> kayitlar(katilar.size());
  for (std::size_t sira = 0; sira < katilar.size(); ++sira) kayitlar[sira] = adaylar.ayni_sekli_al(katilar[sira]);
  for (std::size_t sira = 0; sira < katilar.size(); ++sira) {
    // A solid that is a record's own shape finds its measures in the caches.
    const KatiOzelligi olcu = kati_ozellik(katilar[sira], sapma, havuz);
    if (!kayitlar[sira]) kayitlar[sira] = adaylar.yakini_al(olcu.merkez);
    if (!kayitlar[sira]) continue;
    esleme.numaralar[sira] = static_cast<int>(esleme.govdeler.size());
    esleme.govdeler.push_back(govde_bilgisi(*kayitlar[sira], olcu, kg_mm3));
  }
  return esleme;
}

}  // namespace morvel::kovexcore
