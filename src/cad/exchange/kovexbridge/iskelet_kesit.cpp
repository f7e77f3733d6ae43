// The ridges and the sections of a solid along one axis: the sides of its members, their straight edges and the seams
// of round ones, and the connected pieces of a cut across them.
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Vertex.hxx>
#include <algorithm>
#include <array>
#include <cmath>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Mat.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <map>
#include <numbers>
#include <numeric>

#include "base/number.h"
#include "cad/exchange/kovexbridge/iskelet_kesit.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/exchange/kovexbridge/yuzler.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "model/kalite/kalite.h"

namespace morvel::kovexbridge::iskelet {
namespace {

constexpr int DONUS_SAYISI = 8;   // the sides of a round member looked at, evenly about its axis
constexpr int ORNEK_SAYISI = 64;  // points of an end edge between which a side's crossing is looked for
constexpr int YARILAMA = 50;      // halvings, to the last bits of a double
constexpr int YAN_ORNEGI = 4;     // steps of the grid over a free-form face at which its normal is looked at

/// The turn about its axis, in radians, of a point of a cylinder.
double donus(const gp_Cylinder& silindir, const gp_Pnt& p) {
  double u = 0;
  double v = 0;
  ElSLib::Parameters(silindir, p, u, v);
  return u;
}

/// Where an end edge of a round member's face crosses the line of its side at the turn `u`: the height of that point,
/// found by halving between the samples on either side of it.
std::optional<double> donuste(const BRepAdaptor_Curve& egri, const gp_Cylinder& silindir, double u) {
  const auto fark = [&](double t) { return std::remainder(donus(silindir, egri.Value(t)) - u, 2 * std::numbers::pi); };
  const double t0 = egri.FirstParameter();
  const double adim = (egri.LastParameter() - t0) / ORNEK_SAYISI;
  for (int i = 0; i < ORNEK_SAYISI; ++i) {
    double a = t0 + i * adim;
    double b = a + adim;
    if (fark(a) == 0) return egri.Value(a).Z();
    if (std::signbit(fark(a)) == std::signbit(fark(b)) || std::abs(fark(a) - fark(b)) > std::numbers::pi) continue;
    for (int k = 0; k < YARILAMA; ++k) {
      const double m = (a + b) / 2;
      (std::signbit(fark(m)) == std::signbit(fark(a)) ? a : b) = m;
    }
    return egri.Value((a + b) / 2).Z();
  }
  return std::nullopt;
}

/// The height of an end edge that is a whole circle across Z, as a round bar's end is: the same at every turn of the
/// cylinder that it bounds, which it meets all round.
std::optional<double> tam_daire_yuksekligi(const BRepAdaptor_Curve& egri) {
  if (egri.GetType() != GeomAbs_Circle || !egri.Circle().Axis().Direction().IsParallel(gp::DZ(), Precision::Angular()))
    return std::nullopt;
  if (std::abs(egri.LastParameter() - egri.FirstParameter() - 2 * std::numbers::pi) > Precision::PConfusion())
    return std::nullopt;
  return egri.Circle().Location().Z();
}

/// Whether a face of free form can be a side along Z: its normal lies across Z, within the tolerance over the face's
/// size, at every point of a grid over its parameters.
bool serbest_yan_olabilir(const TopoDS_Face& yuz, const BRepAdaptor_Surface& yuzey, double tol) {
  Bnd_Box kutu;
  BRepBndLib::Add(yuz, kutu, false);
  if (kutu.IsVoid()) return true;
  const double sapma = std::max(Precision::Angular(), tol / std::sqrt(kutu.SquareExtent()));
  double u0, u1, v0, v1;
  BRepTools::UVBounds(yuz, u0, u1, v0, v1);
  for (int i = 0; i <= YAN_ORNEGI; ++i) {
    for (int j = 0; j <= YAN_ORNEGI; ++j) {
      gp_Pnt p;
      gp_Vec du, dv;
      yuzey.D1(u0 + (u1 - u0) * i / YAN_ORNEGI, v0 + (v1 - v0) * j / YAN_ORNEGI, p, du, dv);
      const gp_Vec n = du.Crossed(dv);
      if (n.Magnitude() > Precision::Confusion() && std::abs(n.Z()) > sapma * n.Magnitude()) return false;
    }
  }
  return true;
}

/// What a face can be of a member along Z: a plain side (a plane, cylinder or extrusion along Z), a free form that may
/// be one, or none (a plane across Z, a cylinder or extrusion along another axis, a cone, sphere or torus, a free form
/// whose normal turns out of the cross plane).
enum class Yan { degil, duz, serbest };

Yan yan_turu(const TopoDS_Face& yuz, double tol) {
  const BRepAdaptor_Surface yuzey(yuz, false);
  const auto boyunca = [](const gp_Dir& d) { return d.IsParallel(gp::DZ(), Precision::Angular()); };
  const auto duz_ise = [](bool yan) { return yan ? Yan::duz : Yan::degil; };
  switch (yuzey.GetType()) {
    case GeomAbs_Plane:
      return duz_ise(std::abs(yuzey.Plane().Axis().Direction().Z()) <= Precision::Angular());
    case GeomAbs_Cylinder:
      return duz_ise(boyunca(yuzey.Cylinder().Axis().Direction()));
    case GeomAbs_SurfaceOfExtrusion:
      return duz_ise(boyunca(yuzey.Direction()));
    case GeomAbs_Cone:
    case GeomAbs_Sphere:
    case GeomAbs_Torus:
      return Yan::degil;
    default:
      return serbest_yan_olabilir(yuz, yuzey, tol) ? Yan::serbest : Yan::degil;
  }
}

}  // namespace

std::vector<Cizgi> cizgiler(const TopoDS_Shape& kati) {
  std::vector<Cizgi> sonuc;
  for (const TopoDS_Edge& kenar : kovexbase::tekil_kenarlar(kati)) {
    if (BRep_Tool::Degenerated(kenar)) continue;
    const BRepAdaptor_Curve egri(kenar);
    if (egri.GetType() != GeomAbs_Line) continue;
    sonuc.push_back({egri.Value(egri.FirstParameter()), egri.Value(egri.LastParameter())});
  }
  return sonuc;
}

std::vector<gp_Dir> yonler(std::vector<Cizgi> cizgiler, double tol) {
  std::ranges::stable_sort(cizgiler, std::greater{}, [](const Cizgi& c) { return c.a.Distance(c.b); });
  std::vector<gp_Dir> sonuc;
  for (const Cizgi& c : cizgiler) {
    const gp_Vec v(c.a, c.b);
    if (v.Magnitude() <= tol) continue;
    const bool bilinen =
        std::ranges::any_of(sonuc, [&](const gp_Dir& d) { return v.Crossed(gp_Vec(d)).Magnitude() <= tol; });
    if (!bilinen) sonuc.emplace_back(v);
  }
  return sonuc;
}

gp_Ax3 cerceve_ekseni(const gp_Dir& yon, const std::vector<gp_Dir>& yonler) {
  const auto dik =
      std::ranges::find_if(yonler, [&](const gp_Dir& d) { return std::abs(d.Dot(yon)) <= Precision::Angular(); });
  return dik == yonler.end() ? gp_Ax3(gp::Origin(), yon) : gp_Ax3(gp::Origin(), yon, *dik);
}

std::vector<Sirt> sirtlar(const std::vector<Cizgi>& cizgiler, const gp_Trsf& cerceve, double tol) {
  std::vector<Sirt> sonuc;
  for (const Cizgi& c : cizgiler) {
    const gp_Pnt a = c.a.Transformed(cerceve);
    const gp_Pnt b = c.b.Transformed(cerceve);
    if (std::hypot(b.X() - a.X(), b.Y() - a.Y()) > tol || std::abs(b.Z() - a.Z()) <= tol) continue;
    const double x = (a.X() + b.X()) / 2;
    const double y = (a.Y() + b.Y()) / 2;
    const double alt = std::min(a.Z(), b.Z());
    const double ust = std::max(a.Z(), b.Z());
    const auto es = std::ranges::find_if(sonuc, [&](const Sirt& s) { return std::hypot(s.x - x, s.y - y) <= tol; });
    if (es == sonuc.end()) {
      sonuc.push_back({.x = x, .y = y, .alt = alt, .ust = ust});
    } else {
      es->alt = std::min(es->alt, alt);
      es->ust = std::max(es->ust, ust);
    }
  }
  std::ranges::stable_sort(sonuc, std::greater{}, [](const Sirt& s) { return s.ust - s.alt; });
  return sonuc;
}

void silindir_sirtlari(const TopoDS_Shape& govde, std::vector<Sirt>& sirtlar) {
  for (const TopoDS_Face& yuz : kovexbase::yuzler(govde)) {
    const BRepAdaptor_Surface yuzey(yuz);
    if (yuzey.GetType() != GeomAbs_Cylinder) continue;
    const gp_Cylinder silindir = yuzey.Cylinder();
    const gp_Dir eksen = silindir.Axis().Direction();
    if (std::hypot(eksen.X(), eksen.Y()) > Precision::Angular()) continue;
    Bnd_Box kutu;
    BRepBndLib::AddOptimal(yuz, kutu, false, false);
    const double orta = (kutu.CornerMin().Z() + kutu.CornerMax().Z()) / 2;
    for (int k = 1; k < DONUS_SAYISI; ++k) {
      const double u = 2 * std::numbers::pi * k / DONUS_SAYISI;
      std::optional<double> alt;
      std::optional<double> ust;
      for (TopExp_Explorer k(yuz, TopAbs_EDGE); k.More(); k.Next()) {
        const TopoDS_Edge& kenar = TopoDS::Edge(k.Current());
        if (BRep_Tool::Degenerated(kenar) || BRep_Tool::IsClosed(kenar, yuz)) continue;
        const BRepAdaptor_Curve egri(kenar);
        if (egri.GetType() == GeomAbs_Line) continue;
        std::optional<double> z = tam_daire_yuksekligi(egri);
        if (!z) z = donuste(egri, silindir, u);
        if (!z) continue;
        if (*z > orta) ust = std::max(ust.value_or(*z), *z);
        if (*z < orta) alt = std::min(alt.value_or(*z), *z);
      }
      if (!alt || !ust) continue;
      const gp_Pnt p = ElSLib::Value(u, 0, silindir);
      sirtlar.push_back({.x = p.X(), .y = p.Y(), .alt = *alt, .ust = *ust});
    }
  }
  std::ranges::stable_sort(sirtlar, std::greater{}, [](const Sirt& s) { return s.ust - s.alt; });
}

bool kutuda(const Bnd_Box& kutu, double x, double y, double tol) {
  double x0, y0, z0, x1, y1, z1;
  kutu.Get(x0, y0, z0, x1, y1, z1);
  return x >= x0 - tol && x <= x1 + tol && y >= y0 - tol && y <= y1 + tol;
}

Kesici::Kesici(const TopoDS_Shape& govde, double tol) : tol_(tol) {
  BRepBndLib::Add(govde, kutu_, false);
  for (const TopoDS_Face& yuz : kovexbase::yuzler(govde)) {
    const Yan tur = yan_turu(yuz, tol);
    Bnd_Box k;
    BRepBndLib::Add(yuz, k, false);
    if (tur != Yan::degil) {
      if (!k.IsVoid()) yanlar_.push_back({yuz, k, tur == Yan::serbest});
      continue;
    }
    Diger diger{.kutu = k};
    const BRepAdaptor_Surface yuzey(yuz, false);
    if (yuzey.GetType() == GeomAbs_Plane &&
        yuzey.Plane().Axis().Direction().IsParallel(gp::DZ(), Precision::Angular())) {
      diger.z = yuzey.Plane().Location().Z();
    }
    digerleri_.push_back(std::move(diger));
  }
}

std::optional<double> Kesici::prizma_hacmi(const Bnd_Box& prizma) {
  if (prizma.IsVoid()) return std::nullopt;
  double x0, y0, alt, x1, y1, ust;
  prizma.Get(x0, y0, alt, x1, y1, ust);
  Bnd_Box genis = prizma;
  genis.Enlarge(tol_);
  if (std::ranges::any_of(yanlar_, [&](const YanYuz& yan) { return yan.serbest && !yan.kutu.IsOut(genis); })) {
    return std::nullopt;
  }
  // Sides along Z bound a prism: its section changes only where a face across it, or of another kind, comes in.
  for (const Diger& diger : digerleri_) {
    if (diger.kutu.IsVoid() || diger.kutu.IsOut(genis)) continue;
    if (!diger.z || (std::abs(*diger.z - alt) > tol_ && std::abs(*diger.z - ust) > tol_)) return std::nullopt;
  }
  double alan = 0;
  for (const KesitParcasi& parca : kesit(tum_, (alt + ust) / 2, true)) {
    if (parca.kutu.IsOut(genis)) continue;
    const bool icinde = kutuda(prizma, parca.kutu.CornerMin().X(), parca.kutu.CornerMin().Y(), tol_) &&
                        kutuda(prizma, parca.kutu.CornerMax().X(), parca.kutu.CornerMax().Y(), tol_);
    // Outlines with the steel inside them, and none round a hole: steel outside them in the box would lie within an
    // outline that encloses the box, and these would be its holes.
    if (!parca.kapali || !parca.alan || *parca.alan <= 0 || !icinde) return std::nullopt;
    alan += *parca.alan;
  }
  return alan * (ust - alt);
}

const std::vector<KesitParcasi>& Kesici::parcalar(double z, double x, double y, double en_siniri) {
  if (std::ranges::any_of(yanlar_, [&](const YanYuz& yan) { return yan.serbest && ulasir(yan, z); })) {
    const std::vector<KesitParcasi>& duz = kesit(duz_, z, false);
    const bool genis = std::ranges::any_of(duz, [&](const KesitParcasi& p) {
      return kutuda(p.kutu, x, y, tol_) && std::max(p.kutu.CornerMax().X() - p.kutu.CornerMin().X(),
                                                    p.kutu.CornerMax().Y() - p.kutu.CornerMin().Y()) > en_siniri;
    });
    if (genis) return duz;
  }
  return kesit(tum_, z, true);
}

const std::vector<KesitParcasi>& Kesici::kesit(Kesitler& yapilan, double z, bool serbestler) const {
  const auto yakin = yapilan.lower_bound(z - tol_);
  if (yakin != yapilan.end() && yakin->first <= z + tol_) return yakin->second;
  return yapilan.emplace(z, kes(z, serbestler)).first->second;
}

std::vector<KesitParcasi> Kesici::kes(double z, bool serbestler) const {
  std::vector<TopoDS_Face> kesilen;
  for (const YanYuz& yan : yanlar_) {
    if (ulasir(yan, z) && (serbestler || !yan.serbest)) kesilen.push_back(yan.yuz);
  }
  if (kesilen.empty()) return {};
  // Most solids' sides are planes and rounds, whose cut the kernel's general section makes many times slower.
  if (std::optional<std::vector<KesitParcasi>> parcalar = yanlarin_kesiti(kesilen, z, tol_)) return *parcalar;
  return cekirdek_kesiti(kesilen, kutu_, z, tol_);
}

std::vector<KesitParcasi> cekirdek_kesiti(const std::vector<TopoDS_Face>& yuzler, const Bnd_Box& kutu, double z,
                                          double tol) {
  TopoDS_Compound kesilen;
  BRep_Builder yapici;
  yapici.MakeCompound(kesilen);
  for (const TopoDS_Face& yuz : yuzler) yapici.Add(kesilen, yuz);
  const gp_Pnt alt = kutu.CornerMin();
  const gp_Pnt ust = kutu.CornerMax();
  const double pay = 1 + tol;
  const TopoDS_Face duzlem = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, z), gp::DZ()), alt.X() - pay, ust.X() + pay,
                                                     alt.Y() - pay, ust.Y() + pay);
  BRepAlgoAPI_Section kesit(kesilen, duzlem, false);
  kesit.Approximation(false);
  kesit.Build();
  if (!kesit.IsDone()) return {};
  TopTools_IndexedMapOfShape kenarlar;
  TopExp::MapShapes(kesit.Shape(), TopAbs_EDGE, kenarlar);
  TopTools_IndexedDataMapOfShapeListOfShape koseler;
  TopExp::MapShapesAndAncestors(kesit.Shape(), TopAbs_VERTEX, TopAbs_EDGE, koseler);
  std::vector<int> ata(kenarlar.Extent() + 1);
  std::iota(ata.begin(), ata.end(), 0);
  const auto kok = [&](int i) {
    while (ata[i] != i) i = ata[i] = ata[ata[i]];
    return i;
  };
  for (int v = 1; v <= koseler.Extent(); ++v) {
    const TopTools_ListOfShape& bagli = koseler.FindFromIndex(v);
    const int ilk = kenarlar.FindIndex(bagli.First());
    for (const TopoDS_Shape& kenar : bagli) ata[kok(kenarlar.FindIndex(kenar))] = kok(ilk);
  }
  std::vector<KesitParcasi> parcalar(ata.size());
  for (int i = 1; i <= kenarlar.Extent(); ++i) {
    BRepBndLib::AddOptimal(kenarlar(i), parcalar[kok(i)].kutu, false, false);
  }
  // A vertex that ends one edge alone is where a face that is no side went on.
  for (int v = 1; v <= koseler.Extent(); ++v) {
    const TopTools_ListOfShape& bagli = koseler.FindFromIndex(v);
    if (bagli.Extent() < 2) parcalar[kok(kenarlar.FindIndex(bagli.First()))].kapali = false;
  }
  std::erase_if(parcalar, [](const KesitParcasi& p) { return p.kutu.IsVoid(); });
  return parcalar;
}

}  // namespace morvel::kovexbridge::iskelet
