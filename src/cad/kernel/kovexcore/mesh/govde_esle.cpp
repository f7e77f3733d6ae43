// Pairing solids with body records, by identity and then by position.
#include "cad/kernel/kovexcore/mesh/govde_esle.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "base/number.h"
#include "cad/kernel/kovexbase/kati_olcusu.h"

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

  /// Takes the record for a solid out of the running; null if there is none.
  const GovdeKaydi* al(const TopoDS_Shape& kati, const Vec3& merkez) {
    Aday* aday = aynisi(kati);
    if (!aday) aday = en_yakini(merkez);
    if (!aday) return nullptr;
    aday->alindi = true;
    return aday->kayit;
  }

 private:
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

GovdeBilgisi govde_bilgisi(const GovdeKaydi& kayit, const KatiOzelligi& olcu, double kg_mm3) {
  const std::optional<Box3> sinir = koseleri(olcu.kutu);
  return {.ad = kayit.ad,
          .ic = kayit.ic,
          .oz = kayit.oz,
          .kg = num::round(olcu.hacim * kg_mm3, 3),
          .merkez = yuvarla(olcu.merkez, 2),
          .boyut = sinir ? yuvarla(sinir->size(), 1) : Vec3()};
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
  for (std::size_t sira = 0; sira < katilar.size(); ++sira) {
    // A solid that is a record's own shape finds its measures in the caches.
    const KatiOzelligi olcu = kati_ozellik(katilar[sira], sapma, havuz);
    if (const GovdeKaydi* kayit = adaylar.al(katilar[sira], olcu.merkez)) {
      esleme.numaralar[sira] = static_cast<int>(esleme.govdeler.size());
      esleme.govdeler.push_back(govde_bilgisi(*kayit, olcu, kg_mm3));
    }
  }
  return esleme;
}

}  // namespace morvel::kovexcore
