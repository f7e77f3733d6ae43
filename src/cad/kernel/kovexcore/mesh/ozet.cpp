// Body summaries: measured directly, or added up from solids.
#include "cad/kernel/kovexcore/mesh/ozet.h"

#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <queue>

#include "base/number.h"
#include "cad/kernel/kovexbase/kati_olcusu.h"

namespace morvel::kovexcore {
namespace {

constexpr double DM3_BASINA_MM3 = 1e6;
constexpr double MM3_BASINA_DM3 = 1e-6;

/// A box taken from a mesh may miss the surface by the deflection. It is widened by twice that and by this, in mm.
constexpr double KABA_KUTU_PAYI = 1;

GovdeOzeti ozet_sozlugu(const TopoDS_Shape& govde, double kg_mm3, const KutleCifti& kutle, double alan,
                        const Box3& sinir) {
  return {.kati = kati_sayisi(govde),
          .hacim_mm3 = num::round(kutle.hacim, 1),
          .kg = num::round(kutle.hacim * kg_mm3, 3),
          .alan_mm2 = num::round(alan, 1),
          .merkez = yuvarla(kutle.merkez, 2),
          .yogunluk = num::round(kg_mm3 * DM3_BASINA_MM3, 3),
          .boyut = yuvarla(sinir.size(), 2),
          .kutu = {yuvarla(sinir.min, 4), yuvarla(sinir.max, 4)}};
}

/// The faces that lie in no solid and the edges that lie in no face.
TopoDS_Shape serbest_parca(const TopoDS_Shape& govde) {
  Sekiller serbestler;
  for (const auto& [tur, sahibi] : {std::pair(TopAbs_FACE, TopAbs_SOLID), std::pair(TopAbs_EDGE, TopAbs_FACE)}) {
    for (TopExp_Explorer gezgin(govde, tur, sahibi); gezgin.More(); gezgin.Next()) {
      serbestler.push_back(gezgin.Current());
    }
  }
  return kap(serbestler);
}

/// How far `aday` sticks out of `sinir`; not positive when it lies inside.
double tasma(const Box3& aday, const Box3& sinir) {
  const Vec3 alt = sinir.min - aday.min;
  const Vec3 ust = aday.max - sinir.max;
  return std::max({alt.x, alt.y, alt.z, ust.x, ust.y, ust.z});
}

/// The tight box of all solids. Tight boxes are dear, so the solid whose coarse box sticks out furthest is measured
/// next, until none sticks out.
Box3 katilarin_kutusu(std::span<const TopoDS_Shape> katilar, KonumHavuzu& havuz, double sapma) {
  std::vector<Box3> kabalar;
  for (const TopoDS_Shape& kati : katilar) {
    kabalar.push_back(koseleri(kati_kutu(kati, sapma)).value().grown(2 * sapma + KABA_KUTU_PAYI));
  }
  Box3 sinir;
  const auto kutuya_kat = [&](std::size_t sira) { sinir.add(kati_eniyi(katilar[sira], havuz).value_or(Box3())); };
  kutuya_kat(std::ranges::max_element(kabalar, {}, [](const Box3& kaba) { return kaba.size().x; }) - kabalar.begin());

  // An overhang can only shrink, so it is brought up to date when it reaches the top.
  std::priority_queue<std::pair<double, std::size_t>> adaylar;
  for (std::size_t sira = 0; sira < kabalar.size(); ++sira) adaylar.emplace(tasma(kabalar[sira], sinir), sira);
  while (!adaylar.empty() && adaylar.top().first > 0) {
    const auto [bilinen, sira] = adaylar.top();
    adaylar.pop();
    if (const double guncel = tasma(kabalar[sira], sinir); guncel < bilinen) {
      adaylar.emplace(guncel, sira);
    } else {
      kutuya_kat(sira);
    }
  }
  return sinir;
}

}  // namespace

void to_json(Json& json, const GovdeOzeti& ozet) {
  json = {{"kati", ozet.kati},
          {"hacim_mm3", ozet.hacim_mm3},
          {"kg", ozet.kg},
          {"alan_mm2", ozet.alan_mm2},
          {"merkez", koordinatlar(ozet.merkez)},
          {"yogunluk", ozet.yogunluk},
          {"boyut", koordinatlar(ozet.boyut)},
          {"kutu", {koordinatlar(ozet.kutu.min), koordinatlar(ozet.kutu.max)}}};
}

double yogunluk_kg_mm3(std::optional<double> yogunluk) {
  return (yogunluk.value_or(0) != 0 ? *yogunluk : YOGUNLUK * DM3_BASINA_MM3) * MM3_BASINA_DM3;
}

GovdeOzeti ozet_dogrudan(const TopoDS_Shape& govde, double kg_mm3) {
  const GProp_GProps kutle = hacim_ozellikleri(govde);
  const Bnd_Box sinir = eniyi_kutu(govde);
  return ozet_sozlugu(govde, kg_mm3, {std::abs(kutle.Mass()), vec3(kutle.CentreOfMass())}, yuzey_alani(govde),
                      {vec3(sinir.CornerMin()), vec3(sinir.CornerMax())});
}

std::optional<GovdeOzeti> ozet_hizli(const TopoDS_Shape& govde, double kg_mm3, std::span<const TopoDS_Shape> katilar,
                                     KonumHavuzu& havuz, double sapma, double alan_mm2) {
  const auto topla = [&]() -> std::optional<GovdeOzeti> {
    double toplam_hacim = 0;
    Vec3 moment;
    for (const TopoDS_Shape& kati : katilar) {
      const KutleCifti kutle = kati_kutle(kati, havuz);
      toplam_hacim += kutle.hacim;
      moment += kutle.merkez * kutle.hacim;
    }
    if (toplam_hacim <= 0) return std::nullopt;

    Box3 sinir = katilarin_kutusu(katilar, havuz, sapma);
    sinir.add(koseleri(eniyi_kutu(serbest_parca(govde))).value_or(Box3()));
    if (sinir.empty()) return std::nullopt;
    return ozet_sozlugu(govde, kg_mm3, {toplam_hacim, moment / toplam_hacim}, std::abs(alan_mm2), sinir);
  };
  return dene(topla).value_or(std::nullopt);
}

}  // namespace morvel::kovexcore
