// Edges of a planar face projected into its plane.
#include "cad/kernel/kovexcore/solid/yuz_sekilleri.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Circ.hxx>
#include <numbers>
#include <utility>

#include "base/number.h"
#include "cad/kernel/kovexbase/ag_kilidi.h"
#include "cad/kernel/kovexcore/solid/yuz_bul.h"

namespace morvel::kovexcore {
namespace {

// The meshing angle and the deviation passed in shape the triangulation by which faces are
// numbered.
constexpr double AG_ACI_SAPMASI_RAD = 0.25;
constexpr int BASAMAK = 6;
constexpr double TAM_DAIRE_TOLERANSI_RAD = 1e-9;

/// A free-form edge is sampled this finely, in mm, and then thinned by the whole step that leaves this many points.
constexpr double ORNEKLEME_SAPMASI = 0.005;
constexpr int EN_AZ_KALAN_NOKTA = 200;

/// A right-handed frame in the face's plane whose normal points out of the material.
class YuzCercevesi {
 public:
  explicit YuzCercevesi(const YuzDuzlemi& yuz)
      : o_(yuz.duzlem.Location()), x_(yuz.duzlem.Position().XDirection()), y_(gp_Vec(yuz.normal).Crossed(x_)) {}

  Vec2 iki(const gp_Pnt& nokta) const {
    const gp_Vec fark(o_, nokta);
    return {num::round(fark.Dot(x_), BASAMAK), num::round(fark.Dot(y_), BASAMAK)};
  }

 private:
  gp_Pnt o_;
  gp_Vec x_;
  gp_Vec y_;
};

TopoDS_Face numarali_yuz(const TopoDS_Shape& govde, int indeks) {
  // The lock spans both the meshing and the reading of its result, as `ekran_icin_agla` requires.
  // The deviation comes from `ag_sapmasi`, so the list depends on the body alone.
  const std::lock_guard kilit(ag_kilidi());
  const std::vector<TopoDS_Face> numaralilar = ekran_icin_agla(govde, ag_sapmasi(govde));
  if (indeks < 0 || std::cmp_greater_equal(indeks, numaralilar.size())) throw KovexHata("Yüz bulunamadı");
  return numaralilar[indeks];
}

std::optional<EskizSekli> serbest_egri(const BRepAdaptor_Curve& egri, const YuzCercevesi& cerceve) {
  const GCPnts_QuasiUniformDeflection ornekler(egri, ORNEKLEME_SAPMASI);
  if (!ornekler.IsDone() || ornekler.NbPoints() < 2) return std::nullopt;
  const int son = ornekler.NbPoints();
  // With 1000 samples the step is 5: the loop keeps 1, 6, up to 996, which is 200 points, and the
  // last sample makes 201. Below 400 samples the step is 1 and nothing is dropped.
  const int adim = std::max(1, son / EN_AZ_KALAN_NOKTA);
  Points2 noktalar;
  for (int sira = 1; sira < son; sira += adim) noktalar.push_back(cerceve.iki(ornekler.Value(sira)));
  // The end is added outside the loop because the step may jump over it, which would leave a gap
  // to the next edge.
  noktalar.push_back(cerceve.iki(ornekler.Value(son)));
  return EskizSekli::spline(std::move(noktalar));
}

std::optional<EskizSekli> kenar_sekli(const TopoDS_Edge& kenar, const YuzCercevesi& cerceve) {
  const BRepAdaptor_Curve egri(kenar);
  const double bas = egri.FirstParameter();
  const double son = egri.LastParameter();
  const auto nokta = [&](double parametre) { return cerceve.iki(egri.Value(parametre)); };

  if (egri.GetType() == GeomAbs_Line) return EskizSekli::cizgi(nokta(bas), nokta(son));
  if (egri.GetType() != GeomAbs_Circle) return serbest_egri(egri, cerceve);
  // A circle's parameter is its angle in radians, so a span of 2π is a whole turn. Its two ends
  // coincide and could not define an arc.
  if (std::abs(std::abs(son - bas) - 2 * std::numbers::pi) < TAM_DAIRE_TOLERANSI_RAD) {
    return EskizSekli::daire(cerceve.iki(egri.Circle().Location()), num::round(egri.Circle().Radius(), BASAMAK));
  }
  // The point at half the parameter tells which of the two arcs between the ends is meant.
  return EskizSekli::yay(nokta(bas), nokta(son), nokta((bas + son) / 2));
}

}  // namespace

std::vector<TopoDS_Face> ekran_icin_agla(const TopoDS_Shape& govde, double sapma) {
  const BRepMesh_IncrementalMesh ag(govde, sapma, /*isRelative=*/false, AG_ACI_SAPMASI_RAD, /*isInParallel=*/true);
  std::vector<TopoDS_Face> sonuc = yuzler(govde);
  // The mesher stores its triangles on the faces themselves, so `ag` is not read again. Removal
  // keeps the order but closes the gaps: if face 2 has no triangles, face 3 moves to position 2.
  std::erase_if(sonuc, [](const TopoDS_Face& yuz) {
    TopLoc_Location konum;
    return BRep_Tool::Triangulation(yuz, konum).IsNull();
  });
  return sonuc;
}

EskizSekilleri yuz_sekilleri(const TopoDS_Shape& govde, int indeks) {
  if (govde.IsNull()) throw KovexHata("Dışa aktarılacak bir katı yok");
  const TopoDS_Face yuz = numarali_yuz(govde, indeks);
  const std::optional<YuzDuzlemi> duzlem = yuz_duzlemi(yuz);
  if (!duzlem) throw KovexHata("Yalnız düz yüzeyler DXF'e aktarılabilir");

  const YuzCercevesi cerceve(*duzlem);
  EskizSekilleri sekiller;
  for (const TopoDS_Shape& kenar : alt_sekiller(yuz, TopAbs_EDGE)) {
    // An edge that cannot be sampled is left out without an error; the call fails only when no
    // edge at all gives a shape.
    if (auto sekil = kenar_sekli(TopoDS::Edge(kenar), cerceve)) sekiller.push_back(std::move(*sekil));
  }
  if (sekiller.empty()) throw KovexHata("Bu yüzün aktarılacak kenarı yok");
  return sekiller;
}

}  // namespace morvel::kovexcore
