// Searches among the circular edges of a body. The first of equals wins.
#include "cad/kernel/kovexcore/assembly/daire_bul.h"

#include <BRepAdaptor_Curve.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Circ.hxx>
#include <gp_Lin.hxx>

#include "base/number.h"
#include "cad/kernel/kovexcore/assembly/poz.h"

namespace morvel::kovexcore {
namespace {

constexpr double YARICAP_PAYI_MM = 0.001;
constexpr double PARALEL_KOSINUS = 0.999999;

/// Axes whose distances agree to this many decimals are the same one.
constexpr int EKSEN_BASAMAGI = 6;

/// The axes of the circles of that radius, or of all circles for 0.
std::vector<gp_Ax1> daire_eksenleri(const TopoDS_Shape& govde, double yaricap) {
  std::vector<gp_Ax1> bulunanlar;
  for (const TopoDS_Edge& kenar : tekil_kenarlar(govde)) {
    const BRepAdaptor_Curve egri(kenar);
    if (egri.GetType() != GeomAbs_Circle) continue;
    const gp_Circ daire = egri.Circle();
    if (yaricap == 0 || std::abs(daire.Radius() - yaricap) <= YARICAP_PAYI_MM) bulunanlar.push_back(daire.Axis());
  }
  return bulunanlar;
}

}  // namespace

std::optional<gp_Ax1> delik_bul(Deger iliski, const TopoDS_Shape& govde) {
  const gp_Pnt merkez = pnt(iliski["hc"].vec3());
  const std::vector<gp_Ax1> adaylar = daire_eksenleri(govde, iliski.dolu("r").sayi(0));
  if (adaylar.empty()) return std::nullopt;
  return std::ranges::min(adaylar, {}, [&](const gp_Ax1& aday) { return aday.Location().Distance(merkez); });
}

std::optional<gp_Ax1> eksen_bul(Deger eksen, const TopoDS_Shape& govde) {
  const gp_Dir dogrultu = dir(mate_vn(eksen["d"].vec3()));
  const gp_Pnt nokta = pnt(eksen["p"].vec3());
  std::vector<gp_Ax1> adaylar = daire_eksenleri(govde, eksen.dolu("r").sayi(0));
  std::erase_if(adaylar,
                [&](const gp_Ax1& aday) { return std::abs(aday.Direction().Dot(dogrultu)) <= PARALEL_KOSINUS; });
  if (adaylar.empty()) return std::nullopt;

  const gp_Ax1 en_yakin = std::ranges::min(adaylar, {}, [&](const gp_Ax1& aday) {
    return std::pair(num::round(gp_Lin(aday).Distance(nokta), EKSEN_BASAMAGI), aday.Location().Distance(nokta));
  });
  return en_yakin.Direction().Dot(dogrultu) < 0 ? en_yakin.Reversed() : en_yakin;
}

}  // namespace morvel::kovexcore
