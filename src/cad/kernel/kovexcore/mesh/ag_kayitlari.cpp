// Reading triangulations, planes and edge curves.
#include "cad/kernel/kovexcore/mesh/ag_kayitlari.h"

#include <BRepAdaptor_Curve.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <GProp_GProps.hxx>

#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kernel/kovexcore/solid/yuz_bul.h"

namespace morvel::kovexcore {
namespace {

/// An edge's deflection as a share of the mesh's.
constexpr double KENAR_SAPMA_ORANI = 0.6;

}  // namespace

// The matrix lies row by row with four numbers to a row, so column 3 gathers elements 3, 7 and 11.
Affine3 afin(const Matris& matris) {
  const auto sutun = [&](std::size_t sira) { return Vec3{matris[sira], matris[4 + sira], matris[8 + sira]}; };
  return {sutun(0), sutun(1), sutun(2), sutun(3)};
}

// The area is measured for every face, the plane only where `yuz_duzlemi` finds one. The plane's
// origin is the centre of mass, not the origin of the surface's own axes. Orientation is not
// looked at here, so callers turn the normal through `AgDuzlemi::tasi`.
YuzOlcusu yuz_olc(const TopoDS_Face& yuz) {
  const GProp_GProps ozellikler = kovexbase::yuzey_ozellikleri(yuz);
  const std::optional<YuzDuzlemi> duz = yuz_duzlemi(yuz);
  if (!duz) return {ozellikler.Mass(), std::nullopt};
  const gp_Ax3& eksen = duz->duzlem.Position();
  return {ozellikler.Mass(), {{vec3(ozellikler.CentreOfMass()), vec3(eksen.Direction()), vec3(eksen.XDirection())}}};
}

YuzAgi yuz_agi(const Poly_Triangulation& ucgenleme) {
  YuzAgi sonuc;
  sonuc.dugumler.reserve(ucgenleme.NbNodes());
  for (int sira = 1; sira <= ucgenleme.NbNodes(); ++sira) sonuc.dugumler.push_back(vec3(ucgenleme.Node(sira)));
  sonuc.ucgenler.reserve(ucgenleme.NbTriangles());
  for (int sira = 1; sira <= ucgenleme.NbTriangles(); ++sira) {
    // The kernel numbers nodes from 1 and `dugumler` counts from 0, so node 1 becomes 0.
    const auto kose = [&](int no) { return static_cast<std::uint32_t>(ucgenleme.Triangle(sira).Value(no) - 1); };
    sonuc.ucgenler.push_back({kose(1), kose(2), kose(3)});
  }
  return sonuc;
}

std::optional<KenarKaydi> kenar_kaydi(const TopoDS_Edge& kenar, double sapma) {
  const auto ornekle = [&]() -> std::optional<KenarKaydi> {
    const BRepAdaptor_Curve egri(kenar);
    // With a mesh deflection of 0.5 the edge is sampled at 0.3.
    const GCPnts_QuasiUniformDeflection ornekler(egri, KENAR_SAPMA_ORANI * sapma);
    // A single point makes no line, and `KenarKaydi` promises at least two.
    if (!ornekler.IsDone() || ornekler.NbPoints() < 2) return std::nullopt;
    Points3 noktalar;
    noktalar.reserve(ornekler.NbPoints());
    for (int sira = 1; sira <= ornekler.NbPoints(); ++sira) noktalar.push_back(vec3(ornekler.Value(sira)));
    return KenarKaydi{std::move(noktalar), vec3(kenar_ortasi(kenar))};
  };
  // Flattens two kinds of failure into one: a sampling that gave up inside and a call that did not
  // come through `dene` both end as nothing.
  return dene(ornekle).value_or(std::nullopt);
}

}  // namespace morvel::kovexcore
