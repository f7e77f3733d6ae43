// Meshing for export, and reading the triangles back.
#include "cad/exchange/kovexformats/ucgenleme.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_Context.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <algorithm>

#include "cad/exchange/kovexformats/kovexformats.h"
#include "cad/kernel/kovexbase/ag_kilidi.h"

namespace morvel::kovexformats {
namespace {

using namespace kovexcore;

constexpr double ACI_SAPMASI_RAD = 0.35;

double sapma(const TopoDS_Shape& sekil, std::string_view kalite) {
  const AgKalitesi* satir = std::ranges::find(KALITE, kalite, &AgKalitesi::ad);
  if (satir == std::end(KALITE)) return sapma(sekil, "orta");
  const Bnd_Box sinir = kutu(sekil, /*ucgenden=*/false);
  return std::max(satir->en_az_mm, sinir.IsVoid() ? 0 : kosegen(sinir) * satir->oran);
}

}  // namespace

void UcgenAgi::ekle(const Poly_Triangulation& parca, const gp_Trsf& yer, bool ters) {
  // A mirror turns the winding round by itself.
  const bool cevir = ters != yer.IsNegative();
  const std::size_t ilk = dugumler.size();
  for (int i = 1; i <= parca.NbNodes(); ++i) dugumler.push_back(vec3(parca.Node(i).Transformed(yer)));
  for (int i = 1; i <= parca.NbTriangles(); ++i) {
    const auto dugum = [&](int kose) { return ilk + parca.Triangle(i).Value(kose) - 1; };
    ucgenler.push_back({dugum(1), dugum(cevir ? 3 : 2), dugum(cevir ? 2 : 3)});
  }
}

TopoDS_Shape ag_olustur(const TopoDS_Shape& sekil, std::string_view kalite) {
  std::unique_lock kilit(ag_kilidi());
  const TopoDS_Shape kopya = BRepBuilderAPI_Copy(sekil, /*copyGeom=*/true, /*copyMesh=*/false).Shape();
  kilit.unlock();
  // The kernel's default triangulation, on a plane face of many holes, files each circumcircle in every cell of a grid
  // that it covers, and the long thin triangles between holes cover most of the face: a plate of 1,000 holes took
  // 12.8 s and 1.5 GB. Delabella's gives as many triangles in a fifteenth of the time.
  BRepMesh_IncrementalMesh ag;
  ag.SetShape(kopya);
  IMeshTools_Parameters& ayar = ag.ChangeParameters();
  ayar.Deflection = sapma(kopya, kalite);
  ayar.Angle = ACI_SAPMASI_RAD;
  ayar.Relative = false;
  ayar.InParallel = true;
  ag.Perform(new BRepMesh_Context(IMeshTools_MeshAlgoType_Delabella));
  return kopya;
}

UcgenAgi ucgenler(const TopoDS_Shape& sekil) {
  UcgenAgi ag;
  for (const TopoDS_Face& yuz : yuzler(sekil)) {
    TopLoc_Location yer;
    const Handle(Poly_Triangulation) yuz_agi = BRep_Tool::Triangulation(yuz, yer);
    if (yuz_agi) ag.ekle(*yuz_agi, yer, yuz.Orientation() == TopAbs_REVERSED);
  }
  return ag;
}

}  // namespace morvel::kovexformats
