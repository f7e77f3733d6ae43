// Groups the cut paths of a contour drawing that meet end to end.
#include "model/bukumkayit/bilesen.h"

#include <optional>

#include "base/disjoint_sets.h"
#include "base/point_grid.h"
#include "formats/dxffile/geometry.h"
#include "model/bukumkayit/katman.h"

namespace morvel::bukumkayit {

std::vector<Bilesen> bilesenler(std::span<const dxffile::Entity* const> yollar) {
  using dxffile::Entity;
  PointGrid<Vec2> uclar(UC_PAYI_MM);
  for (const Entity* yol : yollar) {
    const auto uc = dxffile::ends(*yol);
    uclar.add(uc->front());
    uclar.add(uc->back());
  }
  DisjointSets dugumler(uclar.size());
  for (std::size_t uc = 0; uc < uclar.size(); ++uc) {
    for (const std::size_t diger : uclar.within(uclar[uc], UC_PAYI_MM)) dugumler.join(uc, diger);
  }
  // A path is open where its ends lie apart; a node met by an odd number of open ends leaves its paths open.
  DisjointSets baglilar(yollar.size());
  std::vector<std::optional<std::size_t>> dugumdeki(uclar.size());
  std::vector<int> derece(uclar.size());
  for (std::size_t uc = 0; uc < uclar.size(); ++uc) {
    const std::size_t dugum = dugumler.root(uc);
    if (dugumdeki[dugum]) baglilar.join(*dugumdeki[dugum], uc / 2);
    dugumdeki[dugum] = uc / 2;
    if (uclar[uc].distance(uclar[uc ^ 1]) >= UC_PAYI_MM) ++derece[dugum];
  }
  std::vector<Bilesen> sonuc;
  std::vector<std::optional<std::size_t>> sirasi(yollar.size());
  for (std::size_t i = 0; i < yollar.size(); ++i) {
    auto& yer = sirasi[baglilar.root(i)];
    if (!yer) {
      yer = sonuc.size();
      sonuc.emplace_back();
    }
    sonuc[*yer].yollar.push_back(yollar[i]);
    sonuc[*yer].kutu.add(Box2::of(dxffile::flatten(*yollar[i], kHassasiyetMm)));
  }
  for (std::size_t uc = 0; uc < uclar.size(); ++uc) {
    if (derece[uc] % 2 == 1) sonuc[*sirasi[baglilar.root(uc / 2)]].kapali = false;
    if (derece[uc] > 2) sonuc[*sirasi[baglilar.root(uc / 2)]].dallanir = true;
  }
  return sonuc;
}

}  // namespace morvel::bukumkayit
