// Tells a part's holes from its outline and remembers the result.
#include "geometry/cutgeom/parca.h"

#include "base/cache.h"
#include "base/file_stamp.h"
#include "base/geometry.h"
#include "base/order.h"
#include "geometry/partsvg/kontur.h"
#include "geometry/rasterfit/cokgen.h"

namespace morvel::cutgeom {
namespace {

constexpr std::size_t kSaklananParcalar = 512;
// A contour with this share of the outline's area is the outline again.
constexpr double kDisKonturOrani = 0.98;

bool delik_mi(const Points2& aday, const Points2& dis, double dis_alan) {
  const double alan = geom::area(aday);
  if (alan <= 0 || alan >= kDisKonturOrani * dis_alan) return false;
  // The outline is among the candidates too, with coarser chords that can cost a slender part more than 2 %.
  if (aday.front() == dis.front() && alan > dis_alan / 2) return false;
  return geom::inside(geom::mean(aday), dis) || geom::inside(aday.front(), dis);
}

std::shared_ptr<const ParcaGeometri> oku(const std::filesystem::path& dxf) {
  auto dis = rasterfit::dis_cokgen_bilgi(dxf);
  if (!dis || dis->cokgen.size() < 3) return nullptr;
  ParcaGeometri parca{.dis = std::move(dis->cokgen), .zarf = dis->zarf_mi};
  parca.kutu = Box2::of(parca.dis);

  const auto konturlar = partsvg::dxf_konturlari(dxf);
  const double dis_alan = geom::area(parca.dis);
  const auto delikleri_al = [&](std::vector<Points2> adaylar) {
    for (Points2& aday : adaylar) {
      if (delik_mi(aday, parca.dis, dis_alan)) parca.delikler.push_back(std::move(aday));
    }
  };
  delikleri_al(partsvg::kapali_cokgenler(*konturlar));
  delikleri_al(rasterfit::zincirle(partsvg::acik_parcalar(*konturlar)));
  return std::make_shared<const ParcaGeometri>(std::move(parca));
}

}  // namespace

double ParcaGeometri::net_alan() const {
  return geom::area(dis) - order::sum(delikler, [](const Points2& delik) { return geom::area(delik); });
}

std::shared_ptr<const ParcaGeometri> parca_geometri(const std::filesystem::path& dxf) {
  static Cache<ContentKey, std::shared_ptr<const ParcaGeometri>> parcalar(kSaklananParcalar);
  const auto damga = ContentKey::of(dxf);
  if (!damga) return nullptr;
  return parcalar.get_or_compute(*damga, [&] { return oku(dxf); });
}

}  // namespace morvel::cutgeom
