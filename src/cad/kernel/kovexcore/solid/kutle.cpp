// Volume, area, box and inertia from the kernel.
#include "cad/kernel/kovexcore/solid/kutle.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/number.h"

namespace morvel::kovexcore {
namespace {

constexpr int BASAMAK = 3;
constexpr int KG_BASAMAGI = 6;

/// A density of 1 g/cm³ in kg/mm³, and the other way round.
constexpr double G_CM3 = 1e-6;
constexpr double KG_MM3 = 1e6;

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

}  // namespace

KutleOzellikleri kutle_ozellikleri(const TopoDS_Shape& sekil, std::optional<double> yogunluk) {
  const double kg_mm3 = (yogunluk.value_or(0) != 0 ? *yogunluk : YOGUNLUK * KG_MM3) * G_CM3;
  const Bnd_Box sinir = eniyi_kutu(sekil);
  const Box3 koseler{vec3(sinir.CornerMin()), vec3(sinir.CornerMax())};
  GProp_GProps ozellikler;
  BRepGProp::VolumeProperties(sekil, ozellikler);
  const double hacim_mm3 = std::abs(ozellikler.Mass());

  return {.hacim_mm3 = num::round(hacim_mm3, BASAMAK),
          .alan_mm2 = num::round(yuzey_alani(sekil), BASAMAK),
          .kg = num::round(hacim_mm3 * kg_mm3, KG_BASAMAGI),
          .merkez = yuvarla(vec3(ozellikler.CentreOfMass()), BASAMAK),
          .kutu = {yuvarla(koseler.min, BASAMAK), yuvarla(koseler.max, BASAMAK)},
          .boyut = yuvarla(koseler.size(), BASAMAK),
          .yogunluk = num::round(kg_mm3 * KG_MM3, BASAMAK),
          .atalet = atalet(ozellikler, kg_mm3)};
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
