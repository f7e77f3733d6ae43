// Cutting a body into units, grouping them by geometry, and meshing the groups in batches.
#include "cad/kernel/kovexcore/mesh/kumele.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "cad/kernel/kovexbase/ilerleme.h"
#include "cad/kernel/kovexcore/solid/yuz_sekilleri.h"

namespace morvel::kovexcore {
namespace {

/// A batch is meshed once it has this many faces, which bounds the kernel's working memory.
constexpr std::size_t AG_PARTI_YUZ = 12000;

// `Ornek::ters` can tell only two orientations apart, so a solid with any other one cannot be
// expressed as a placement of a shared shape.
bool paylasilabilir(const TopoDS_Shape& birim) {
  return birim.ShapeType() == TopAbs_SOLID &&
         (birim.Orientation() == TopAbs_FORWARD || birim.Orientation() == TopAbs_REVERSED);
}

}  // namespace

Sekiller birimler(const TopoDS_Shape& govde) {
  Sekiller sonuc;
  for (Sekiller bekleyen{govde}; !bekleyen.empty();) {
    TopoDS_Shape sekil = std::move(bekleyen.back());
    bekleyen.pop_back();
    if (sekil.ShapeType() == TopAbs_COMPOUND || sekil.ShapeType() == TopAbs_COMPSOLID) {
      // The stack gives back the last entry first, so children go on in reverse: A, B, C are
      // pushed as C, B, A and come off as A, B, C. This keeps the faces in the order of a walk
      // over the body.
      std::ranges::reverse_copy(cocuklar(sekil), std::back_inserter(bekleyen));
    } else {
      sonuc.push_back(std::move(sekil));
    }
  }
  return sonuc;
}

Kumeleme ag_kumele(std::span<const TopoDS_Shape> birimler, KonumHavuzu& havuz) {
  Kumeleme kume;
  std::unordered_map<TopoDS_Shape, std::size_t, SekilOzeti, AyniSekil> bloklar;
  for (const TopoDS_Shape& birim : birimler) {
    if (birim.ShapeType() == TopAbs_VERTEX) continue;
    const std::size_t konum = havuz.kimlik(birim.Location());
    if (!paylasilabilir(birim) || !havuz.rijit(konum)) {
      // The size is read before the push and is therefore the new shape's position. Placement id
      // and `ters` stay at their defaults, because the shape keeps its own location and
      // orientation.
      kume.ornekler.push_back({.blok = kume.temsil.size()});
      kume.temsil.push_back(birim);
      continue;
    }
    // The lookup has to treat both orientations of a solid as equal. The first one met becomes the
    // block's shape, and later ones are compared with it: if that was reversed, a forward one gets
    // `ters`.
    const auto [blok, yeni] = bloklar.try_emplace(konumsuz(birim), kume.temsil.size());
    if (yeni) kume.temsil.push_back(blok->first);
    kume.ornekler.push_back({blok->second, konum, blok->first.Orientation() != birim.Orientation()});
  }
  return kume;
}

void ag_uret(std::span<const TopoDS_Shape> temsil, double sapma) {
  const std::size_t toplam = yuz_sayisi(kap(temsil));
  Sekiller parti;
  std::size_t bekleyen = 0;
  std::size_t biten = 0;
  for (const TopoDS_Shape& sekil : temsil) {
    parti.push_back(sekil);
    bekleyen += yuz_sayisi(sekil);
    // Shapes are never split, so a batch may exceed the limit: 7000 and then 6000 faces are meshed
    // together as 13000.
    if (bekleyen < AG_PARTI_YUZ) continue;
    ekran_icin_agla(kap(parti), sapma);
    parti.clear();
    biten += std::exchange(bekleyen, 0);
    // With 13000 of 26000 faces done this reports 0.4 * 0.5 = 0.2. Shapes without faces never get
    // here, so `toplam` is not 0 in the division.
    ilerleme_ayarla(Asama::ag, AG_URETIM_ORANI * static_cast<double>(biten) / static_cast<double>(toplam),
                    fmt::format("Ağ üretiliyor ({}/{} yüz)", biten, toplam));
  }
  // The remainder stayed below the limit and is meshed here. The closing report then sets the full
  // share, also when there was nothing to mesh.
  if (!parti.empty()) ekran_icin_agla(kap(parti), sapma);
  ilerleme_ayarla(Asama::ag, AG_URETIM_ORANI, "Ağ üretildi");
}

}  // namespace morvel::kovexcore
