// Finds contour DXFs and sorts their entities, once for each file.
#include "cutting/cutsheet/kaynak.h"

#include <algorithm>

#include "base/cache.h"
#include "base/geometry.h"
#include "model/bukumkayit/katman.h"

namespace morvel::cutsheet {
namespace {

constexpr std::size_t kSaklananCizimler = 128;
constexpr double kHassasiyetMm = 0.5;
constexpr double kDokunmaMm = 0.3;
constexpr std::size_t kOrnekSayisi = 8;

/// Annotations, references and hatches that dxffile cannot copy fall away when they are drawn.
bool kesilir(const dxffile::Entity& varlik) {
  return !varlik.as<dxffile::Text>() && !varlik.as<dxffile::Point>() && !varlik.as<dxffile::XLine>();
}

std::shared_ptr<const KaynakCizim> oku(const FileStamp& damga) {
  KaynakCizim kaynak{.damga = damga, .geometri = cutgeom::parca_geometri(damga.path)};
  if (!kaynak.geometri) return nullptr;
  kaynak.doc = dxffile::read_shared(damga.path);
  if (kaynak.doc) {
    for (const dxffile::Entity* varlik : bukumkayit::kontur_varliklari(kaynak.doc->entities)) {
      if (kesilir(*varlik)) kaynak.kesimler.push_back({varlik, delik_varligi_mi(*varlik, *kaynak.geometri)});
    }
  }
  return std::make_shared<const KaynakCizim>(std::move(kaynak));
}

}  // namespace

std::optional<std::filesystem::path> KaynakBulucu::bul(const analiz::SacParca& sac) const {
  if (sac.dxf_yolu || !klasor_.var()) return sac.dxf_yolu;
  const auto dosyalar = cizim::cizim_dosyalari(*sac.parca, klasor_, profil_);
  const auto kontur = klasor_.dosya_yolu(dosyalar.value_or("CON", ""));
  return kontur ? kontur : klasor_.dosya_yolu(dosyalar.value_or("DXF", ""));
}

std::shared_ptr<const KaynakCizim> kaynak_cizim(const std::filesystem::path& dosya) {
  static Cache<FileStamp, std::shared_ptr<const KaynakCizim>> cizimler(kSaklananCizimler);
  const auto damga = FileStamp::of(dosya);
  return damga ? cizimler.get_or_compute(*damga, [&] { return oku(*damga); }) : nullptr;
}

bool delik_varligi_mi(const dxffile::Entity& varlik, const cutgeom::ParcaGeometri& geometri) {
  const Points2 noktalar = dxffile::flatten(varlik, kHassasiyetMm);
  const std::size_t adim = std::max<std::size_t>(1, noktalar.size() / kOrnekSayisi);
  for (std::size_t sira = 0; sira < noktalar.size(); sira += adim) {
    if (geom::boundary_distance(noktalar[sira], geometri.dis) < kDokunmaMm) return false;
  }
  return !noktalar.empty();
}

bool ic_kontur_mu(const dxffile::Entity& varlik, const std::optional<Box2>& parca_kutusu, double oran) {
  if (varlik.as<dxffile::Circle>()) return true;
  const auto* cizgi = varlik.as<dxffile::Polyline>();
  if (!cizgi || !cizgi->closed || !parca_kutusu) return false;
  const auto kutu = dxffile::bounding_box({}, std::span(&varlik, 1));
  return kutu && kutu->area() < oran * parca_kutusu->area();
}

}  // namespace morvel::cutsheet
