// The two ways to fill a group's sheets.
#include "cutting/nesting/grup.h"

#include <algorithm>
#include <tuple>

#include "base/order.h"
#include "base/ordered_map.h"
#include "geometry/cutgeom/parca.h"

namespace morvel::nesting {
namespace {

// Upper limit on the trial orders for true shape: a setting of 10 becomes 3, while 2 stays 2.
constexpr int kAzamiSekilDenemesi = 3;

// Gives one pointer per piece, so a count of 3 repeats the same pointer three times. The pointers
// lead into `talepler`, which must outlive the list and not be resized meanwhile.
Parcalar kopyalar(std::span<const Talep> talepler) {
  Parcalar parcalar;
  for (const Talep& talep : talepler) parcalar.insert(parcalar.end(), talep.adet, &talep.parca);
  return parcalar;
}

struct Kontur {
  std::shared_ptr<const Points2> poli;  ///< With the corner of its box at the origin.
  Vec2 olcu;
};

// No value without a drawing path or when no geometry comes back for it.
std::optional<Kontur> konturu(const analiz::SacParca& sac) {
  const auto geometri = sac.dxf_yolu ? cutgeom::parca_geometri(*sac.dxf_yolu) : nullptr;
  if (!geometri) return std::nullopt;
  Points2 poli = geometri->dis;
  for (Vec2& nokta : poli) nokta -= geometri->kutu.min;
  return Kontur{std::make_shared<const Points2>(std::move(poli)), geometri->kutu.size()};
}

/// The first line of a part number speaks for all its pieces.
void konturlari_ver(std::span<const analiz::SacParca* const> sac_parcalar, std::span<Talep> talepler) {
  // An empty result is kept too, so a later line of the same part number is not asked for its
  // drawing.
  OrderedMap<std::string, std::optional<Kontur>> konturlar;
  for (const analiz::SacParca* sac : sac_parcalar) {
    if (!konturlar.contains(sac->parca->objekt_id)) konturlar.set(sac->parca->objekt_id, konturu(*sac));
  }
  for (auto& [parca, adet] : talepler) {
    // Each part number in `talepler` must also occur in `sac_parcalar`.
    const auto& kontur = konturlar.at(parca.kutu.objekt_id);
    // Without a contour the part keeps the box it came with.
    if (!kontur) continue;
    parca.poli = kontur->poli;
    parca.kutu.en = kontur->olcu.x;
    parca.kutu.boy = kontur->olcu.y;
  }
}

}  // namespace

KesimPlani grup_nesting(std::span<const Talep> talepler, const Arz& arz, const NestingAyari& ayar) {
  Parcalar parcalar = kopyalar(talepler);
  // The longer side breaks ties in area: 200 × 50 goes before 100 × 100.
  order::sort_descending(parcalar, [](const SekilParca* parca) {
    return std::tuple(parca->kutu.en * parca->kutu.boy, std::max(parca->kutu.en, parca->kutu.boy));
  });
  return levhalara_dagit(std::move(parcalar), arz, ayar,
                         [&](Levha& levha, const Kalanlar& kalan) { return raf_doldur_iyisi(levha, kalan, ayar); });
}

KesimPlani sekil_nesting(std::span<const analiz::SacParca* const> sac_parcalar, std::vector<Talep> talepler,
                         const Arz& arz, NestingAyari ayar, SureButcesi& butce) {
  // Has to run before the sort, which reads the box sizes that this replaces.
  konturlari_ver(sac_parcalar, talepler);
  Parcalar parcalar = kopyalar(talepler);
  order::sort_descending(parcalar, [](const SekilParca* parca) { return parca->kutu.en * parca->kutu.boy; });

  ayar.deneme_sayisi = std::min(ayar.deneme_sayisi, kAzamiSekilDenemesi);
  // One placer serves all sheets and trials of the group, under the one deadline.
  rasterfit::Yerlestirici yerlestirici({.kenar = ayar.kenar_payi_mm,
                                        .bosluk = ayar.bosluk(),
                                        .hucre = ayar.izgara_mm,
                                        .dondurme = ayar.donebilir(),
                                        .bitis = butce.bitis});
  return levhalara_dagit(std::move(parcalar), arz, ayar, yerlesen([&](Levha& levha, const Parcalar& kalan) {
                           if (!yerlestirici.sure_doldu()) {
                             // Shelves need an empty sheet, so one on which time runs out stays half filled.
                             Parcalar artan = yerlestirici.levhaya_yerlestir(levha, kalan);
                             // An empty sheet with time left means that nothing could be placed,
                             // and is returned as such. If time ran out first, the still empty
                             // sheet goes on to the shelves.
                             if (!levha.parcalar.empty() || !yerlestirici.sure_doldu()) return artan;
                           }
                           butce.dusus = true;
                           return raf_yerlestir(levha, kalan, ayar);
                         }));
}

}  // namespace morvel::nesting
