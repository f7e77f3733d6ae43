// The part and the fasteners placed in it. Bolts, nuts and washers are drawn and listed, but a callout or an overall
// dimension is of the part itself: the height of a flange is its own thickness, not that of the flange with its bolts.
#include "cad/drawing/kovexdraft/compose/resim.h"
#include "cad/kernel/kovexbase/kati_olcusu.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kernel/kovexcore/mesh/govde_esle.h"

namespace morvel::kovexdraft {
namespace {

/// The box that a solid's tight box casts on the plane of an axis-parallel view.
Box2 izdusum(const Box3& kutu, const Bakis& yon) {
  Box2 golge;
  for (const double x : {kutu.min.x, kutu.max.x}) {
    for (const double y : {kutu.min.y, kutu.max.y}) {
      for (const double z : {kutu.min.z, kutu.max.z}) golge.add(yon.uv({x, y, z}));
    }
  }
  return golge;
}

}  // namespace

void baglantilari_ayir(Resim& resim) {
  const bool baglanti_var =
      std::ranges::any_of(resim.ek.adlilar, [](const kovexcore::GovdeKaydi& kayit) { return kayit.standart; });
  if (!baglanti_var) return;

  kovexbase::KonumHavuzu havuz;
  const kovexbase::Sekiller katilar = kovexbase::katilar(resim.govde);
  const kovexcore::GovdeEslemesi esleme = kovexcore::govde_esle(katilar, resim.ek.adlilar, havuz);
  std::vector<Box3> kendisi;
  std::vector<Box3> baglantilar;
  for (std::size_t i = 0; i < katilar.size(); ++i) {
    const std::optional<Box3> kutu = kovexbase::kati_eniyi(katilar[i], havuz);
    if (!kutu) continue;
    const int kayit = esleme.numaralar[i];
    const bool standart = kayit != kovexcore::ADSIZ_GOVDE && esleme.govdeler[static_cast<std::size_t>(kayit)].standart;
    (standart ? baglantilar : kendisi).push_back(*kutu);
  }
  // A model that is nothing but fasteners is drawn as they are.
  if (kendisi.empty() || baglantilar.empty()) return;

  for (const StandartGorunus& satir : GORUNUSLER) {
    if (satir.gorunus == Gorunus::izo) continue;
    SayfaGorunusu& gorunus = resim.gorunusler.at(satir.gorunus);
    if (gorunus.acinim) continue;
    Box2 kendi;
    for (const Box3& kutu : kendisi) kendi.add(izdusum(kutu, satir.bakis));
    gorunus.kendi_kutu = kendi;
    for (const Box3& kutu : baglantilar) gorunus.baglantilar.push_back(izdusum(kutu, satir.bakis));
  }
}

}  // namespace morvel::kovexdraft
