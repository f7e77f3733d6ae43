// Volume, area, box and inertia from the kernel.
#include "cad/kernel/kovexcore/solid/kutle.h"

#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/number.h"
#include "cad/kernel/kovexbase/konum_havuzu.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kernel/kovexcore/mesh/govde_esle.h"

namespace morvel::kovexcore {
namespace {

constexpr int BASAMAK = 3;
// Six decimals of a kilogram keep the milligram; with three, a part lighter than half a gram would
// show as 0.
constexpr int KG_BASAMAGI = 6;

/// A density of 1 g/cm³ in kg/mm³, and the other way round.
constexpr double G_CM3 = 1e-6;
constexpr double KG_MM3 = 1e6;

// `ozellikler` may be weighted by volume or already by mass; `kg_mm3` is the factor that turns its
// inertia into kg·mm², so it is 1 in the second case. Rounding comes after the scaling, because
// the factor is around a millionth.
AtaletKaydi atalet(const GProp_GProps& ozellikler, double kg_mm3) {
  const gp_Mat matris = ozellikler.MatrixOfInertia();
  const auto hucre = [&](int satir, int sutun) { return num::round(matris.Value(satir, sutun) * kg_mm3, BASAMAK); };
  Vec3 asal;
  ozellikler.PrincipalProperties().Moments(asal.x, asal.y, asal.z);
  return {.ixx = hucre(1, 1),
          .iyy = hucre(2, 2),
          .izz = hucre(3, 3),
          .ixy = hucre(1, 2),
          .ixz = hucre(1, 3),
          .iyz = hucre(2, 3),
          .asal = yuvarla(asal * kg_mm3, BASAMAK)};
}

// Turns g/cm³ into kg/mm³: 2.7 becomes 2.7e-6. None and 0 both take YOGUNLUK, which is already in
// kg/mm³; it is multiplied by KG_MM3 only so that G_CM3 cancels it again.
double kg_mm3_of(std::optional<double> yogunluk) {
  return (yogunluk.value_or(0) != 0 ? *yogunluk : YOGUNLUK * KG_MM3) * G_CM3;
}

/// The record of the measures: `ozellikler` holds the volume's, and `kutle` with them weighs `kg_mm3` per mm³.
KutleOzellikleri kaydet(const TopoDS_Shape& sekil, const GProp_GProps& ozellikler, double hacim_mm3, double kg,
                        double kg_mm3_atalet) {
  // The size is taken from the unrounded corners and rounded by itself, so it can differ in the
  // last digit from the difference of the rounded ones: corners at 0.0004 and 1.0006 show as 0 and
  // 1.001, but the size as 1.
  const Bnd_Box sinir = eniyi_kutu(sekil);
  const Box3 koseler{vec3(sinir.CornerMin()), vec3(sinir.CornerMax())};
  return {.hacim_mm3 = num::round(hacim_mm3, BASAMAK),
          .alan_mm2 = num::round(yuzey_alani(sekil), BASAMAK),
          .kg = num::round(kg, KG_BASAMAGI),
          .merkez = yuvarla(vec3(ozellikler.CentreOfMass()), BASAMAK),
          .kutu = {yuvarla(koseler.min, BASAMAK), yuvarla(koseler.max, BASAMAK)},
          .boyut = yuvarla(koseler.size(), BASAMAK),
          .yogunluk = num::round(hacim_mm3 > 0 ? kg / hacim_mm3 * KG_MM3 : kg_mm3_atalet * KG_MM3, BASAMAK),
          .atalet = atalet(ozellikler, kg_mm3_atalet)};
}

}  // namespace

KutleOzellikleri kutle_ozellikleri(const TopoDS_Shape& sekil, std::optional<double> yogunluk) {
  const double kg_mm3 = kg_mm3_of(yogunluk);
  const GProp_GProps ozellikler = kovexbase::hacim_ozellikleri(sekil);
  // The kernel's volume is signed and comes out negative for a solid whose faces point inwards.
  const double hacim_mm3 = std::abs(ozellikler.Mass());
  KutleOzellikleri kutle = kaydet(sekil, ozellikler, hacim_mm3, hacim_mm3 * kg_mm3, kg_mm3);
  // Replaces the quotient of mass and volume with the density that was applied, so no division
  // error enters it.
  kutle.yogunluk = num::round(kg_mm3 * KG_MM3, BASAMAK);
  return kutle;
}

KutleOzellikleri kutle_ozellikleri(const TopoDS_Shape& sekil, std::span<const GovdeKaydi> adlilar,
                                   std::optional<double> yogunluk) {
  // Without a density of its own on some record, all solids weigh the same per mm³, and the shape
  // is measured whole without matching solids to records.
  if (std::ranges::none_of(adlilar, [](const GovdeKaydi& kayit) { return kayit.yogunluk.has_value(); })) {
    return kutle_ozellikleri(sekil, yogunluk);
  }
  const double kg_mm3 = kg_mm3_of(yogunluk);
  const kovexbase::Sekiller katilar = kovexbase::katilar(sekil);
  kovexbase::KonumHavuzu havuz;
  // `numaralar` runs parallel to `katilar`: entry i tells which entry of `govdeler` the solid i
  // belongs to, or ADSIZ_GOVDE, which must be tested for before it is used as an index.
  const GovdeEslemesi esleme = govde_esle(katilar, adlilar, havuz, kg_mm3);
  // Each solid's measures enter at its own density: the sum is then in kg, its inertia in kg·mm².
  GProp_GProps toplam;
  double hacim_mm3 = 0;
  for (std::size_t i = 0; i < katilar.size(); ++i) {
    const GProp_GProps kati = kovexbase::hacim_ozellikleri(katilar[i]);
    const int no = esleme.numaralar[i];
    toplam.Add(kati, no == ADSIZ_GOVDE ? kg_mm3 : esleme.govdeler[static_cast<std::size_t>(no)].kg_mm3);
    // The volume is summed separately, since the mass of `toplam` is in kg. Two solids of 1000 mm³
    // at 2 and 4 g/cm³ give 0.006 kg over 2000 mm³, a mean of 3 g/cm³.
    hacim_mm3 += std::abs(kati.Mass());
  }
  // The densities are already in `toplam`, so the inertia's factor is 1; another would weigh it
  // twice.
  return kaydet(sekil, toplam, hacim_mm3, std::abs(toplam.Mass()), 1);
}

std::optional<double> kendi_yogunlugu(const Json& model) {
  const Json& yogunluk = json::get(model, "yogunluk");
  // Written as a negated comparison so that NaN is refused along with zero and negative numbers.
  if (!yogunluk.is_number() || !(json::to_real(yogunluk) > 0)) return std::nullopt;
  return json::to_real(yogunluk);
}

void to_json(Json& json, const KutleOzellikleri& kutle) {
  const AtaletKaydi& atalet = kutle.atalet;
  json = {{"hacim_mm3", kutle.hacim_mm3},
          {"alan_mm2", kutle.alan_mm2},
          {"kg", kutle.kg},
          {"merkez", koordinatlar(kutle.merkez)},
          {"kutu", Json::array({koordinatlar(kutle.kutu.min), koordinatlar(kutle.kutu.max)})},
          {"boyut", koordinatlar(kutle.boyut)},
          {"yogunluk", kutle.yogunluk},
          {"atalet",
           {{"ixx", atalet.ixx},
            {"iyy", atalet.iyy},
            {"izz", atalet.izz},
            {"ixy", atalet.ixy},
            {"ixz", atalet.ixz},
            {"iyz", atalet.iyz},
            {"asal", koordinatlar(atalet.asal)}}}};
}

}  // namespace morvel::kovexcore
