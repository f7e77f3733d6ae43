// Finds contour DXFs and sorts their entities, once for each file.
#include "cutting/cutsheet/kaynak.h"

#include <algorithm>

#include "base/cache.h"
#include "base/geometry.h"
#include "model/bukumkayit/katman.h"
#include "model/bukumkayit/kontur_cizimi.h"

namespace morvel::cutsheet {
namespace {

// Picks the contour file of a part and reads it into its geometry and the entities to be cut, each
// marked as hole or outer contour. KaynakBulucu::bul gives the path, and kaynak_cizim reads it
// through a cache keyed by the file's ContentKey. DelikAyirici judges an entity by its distance to
// the known contours, while ic_kontur_mu goes by shape and size alone.
constexpr std::size_t kSaklananCizimler = 128;
constexpr double kHassasiyetMm = 0.5;
constexpr std::size_t kOrnekSayisi = 8;

}  // namespace

DelikAyirici::DelikAyirici(const cutgeom::ParcaGeometri& geometri) : geometri_(geometri), dis_(geometri.dis) {
  for (const Points2& delik : geometri.delikler) kutular_.push_back(Box2::of(delik));
}

bool DelikAyirici::delik_mi(const dxffile::Entity& varlik) const {
  if (geometri_.delikler.empty()) return false;
  const Points2 noktalar = dxffile::flatten(varlik, kHassasiyetMm);
  // Looks at a few points spread over the entity: 100 points give a step of 12 and 9 samples.
  // Below 16 points each one is looked at.
  const std::size_t adim = std::max<std::size_t>(1, noktalar.size() / kOrnekSayisi);
  std::size_t deliktekiler = 0;
  std::size_t bakilan = 0;
  for (std::size_t sira = 0; sira < noktalar.size(); sira += adim, ++bakilan) {
    if (delige_yakin(noktalar[sira])) ++deliktekiler;
  }
  // More than half must lie nearer to a hole; a tie, or an entity without points, counts as outer.
  return 2 * deliktekiler > bakilan;
}

bool DelikAyirici::delige_yakin(Vec2 p) const {
  const double dis = dis_.distance(p);
  for (std::size_t i = 0; i < kutular_.size(); ++i) {
    // The box test is a cheap filter: a point outside the box grown by this distance cannot be
    // nearer to that hole than to the outer contour.
    if (kutular_[i].grown(dis).contains(p) && geom::boundary_distance(p, geometri_.delikler[i]) < dis) return true;
  }
  return false;
}

namespace {

std::shared_ptr<const KaynakCizim> oku(const ContentKey& damga) {
  KaynakCizim kaynak{.damga = damga, .geometri = cutgeom::parca_geometri(damga.path)};
  if (!kaynak.geometri) return nullptr;
  // If this fails, the geometry is still returned, with no entities to cut.
  if (const auto cizim = bukumkayit::kesilen_cizim(damga.path)) {
    // The reading made the ends that meet one point, so a laser program that joins ends more tightly finds closed
    // what was counted and costed closed.
    const std::vector<const dxffile::Entity*>& kesilenler = cizim->yollar().kesilen;
    // The list below holds bare pointers to entities, so the drawing is kept along with them.
    kaynak.doc = cizim->paylasilan_cizim();
    const DelikAyirici ayirici(*kaynak.geometri);
    for (const dxffile::Entity* varlik : kesilenler) kaynak.kesimler.push_back({varlik, ayirici.delik_mi(*varlik)});
  }
  return std::make_shared<const KaynakCizim>(std::move(kaynak));
}

}  // namespace

std::optional<std::filesystem::path> KaynakBulucu::bul(const analiz::SacParca& sac) const {
  // A path given with the part wins over any search in the folder.
  if (sac.dxf_yolu || !klasor_.var()) return sac.dxf_yolu;
  const auto secimler = cizim::cizim_secimleri(*sac.parca, klasor_, profil_);
  const cizim::CizimSecimi* kontur = secimler.find("CON");
  if (kontur && !kontur->adaylar.empty()) return std::nullopt;  // Rival contours: the check names them.
  if (const auto yol = klasor_.dosya_yolu(kontur ? kontur->girdi : "")) return yol;
  const cizim::CizimSecimi* dxf = secimler.find("DXF");
  return dxf ? klasor_.dosya_yolu(dxf->girdi) : std::nullopt;
}

std::shared_ptr<const KaynakCizim> kaynak_cizim(const std::filesystem::path& dosya) {
  // Shared by the workers that draw the catalogue groups in parallel.
  static Cache<ContentKey, std::shared_ptr<const KaynakCizim>> cizimler(kSaklananCizimler);
  const auto damga = ContentKey::of(dosya);
  return damga ? cizimler.get_or_compute(*damga, [&] { return oku(*damga); }) : nullptr;
}

bool ic_kontur_mu(const dxffile::Entity& varlik, const std::optional<Box2>& parca_kutusu, double oran) {
  if (varlik.as<dxffile::Circle>()) return true;
  const auto* cizgi = varlik.as<dxffile::Polyline>();
  if (!cizgi || !cizgi->closed || !parca_kutusu) return false;
  const auto kutu = dxffile::bounding_box({}, std::span(&varlik, 1));
  // With a ratio of 0.5 and a part box of 1000 x 500, a closed 300 x 200 contour is inner, as
  // 60000 is below 250000.
  return kutu && kutu->area() < oran * parca_kutusu->area();
}

}  // namespace morvel::cutsheet
