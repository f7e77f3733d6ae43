// A cut across Z through the plain sides of a solid, worked out from their edges: a plane side along Z meets the cut
// in segments along one line and a cylinder about Z in arcs of one circle, each between the points where the face's
// edges cross the cut. A straight edge crosses it once at most; a circle or an ellipse, as a bore through a side
// bounds it, may cross it twice, where its height c + b cos t + s sin t is the cut's; a B-spline no more often than
// the heights of its poles change sides of the cut, as a spline never crosses a level more often than its control
// polygon does, so that where samples of it find as many crossings, each is the one between its two samples. The
// kernel's general section of the same faces gives the same pieces many times slower; where a crossing is not plain
// (a vertex on the cut, an edge of another curve that reaches it, a curve that only touches it or whose crossings the
// samples do not all find, two edges crossing it at one point), it is left to the kernel.
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <vector>

#include "cad/exchange/kovexbridge/iskelet_kesit.h"

namespace morvel::kovexbridge::iskelet {
namespace {

constexpr double TAM_TUR = 2 * std::numbers::pi;
/// How many times its tolerance a vertex must lie off the cut, and two crossings from each other, to be plainly apart:
/// the kernel merges what lies closer.
constexpr double AYRIK_PAYI = 2;
/// Samples of a free-form edge, at least, and for each of its knots, between which its crossings are looked for.
constexpr int ORNEKLEME = 64;
constexpr int ORNEKLEME_ARALIGI = 8;
constexpr int YARILAMA = 50;  // halvings, to the last bits of a double

/// Where an edge crosses the cut, once for every face that holds it, so that the faces' pieces join there.
struct Kesisim {
  gp_Pnt nokta;
  double tol = 0;
  int kullanim = 0;
};

/// A crossing on one face: its place along the face's line or circle, and its number.
struct Yer {
  double s = 0;
  int kenar = 0;
};

/// The parameters in (t0, t1) at which a circle or an ellipse, its height h(t) = c + b cos t + s sin t, crosses the
/// height z; none where its highest or its lowest point lies within `pay` of the cut, as the kernel would meet it there
/// in one point or two merged.
std::optional<std::vector<double>> konik_gecisleri(double c, double b, double s, double z, double t0, double t1,
                                                   double pay) {
  const double R = std::hypot(b, s);
  const double d = z - c;
  if (std::abs(std::abs(d) - R) <= pay) return std::nullopt;
  std::vector<double> sonuc;
  if (std::abs(d) > R) return sonuc;
  // b cos t + s sin t = R cos(t - f): the cut is met where t - f = ±acos(d / R).
  const double f = std::atan2(s, b);
  const double a = std::acos(d / R);
  for (const double kok : {f + a, f - a}) {
    const double t = t0 + std::fmod(std::fmod(kok - t0, TAM_TUR) + TAM_TUR, TAM_TUR);
    if (t > t0 && t < t1) sonuc.push_back(t);
  }
  return sonuc;
}

class YanKesiti {
 public:
  YanKesiti(double z, double tol) : z_(z), tol_(tol) {}

  /// False where a face's cut is not plain.
  bool ekle(const TopoDS_Face& yuz) {
    const BRepAdaptor_Surface yuzey(yuz);
    if (yuzey.GetType() == GeomAbs_Plane) return duzlem(yuz, yuzey.Plane());
    if (yuzey.GetType() == GeomAbs_Cylinder) return silindir(yuz, yuzey.Cylinder());
    return false;
  }

  std::optional<std::vector<KesitParcasi>> parcalar();

 private:
  /// The numbers of the edge's crossings, each one more than its place in `kesisimler_`: none where it does not
  /// cross; no list where a crossing is not plain.
  const std::vector<int>* kesisim(const TopoDS_Edge& kenar);
  /// The crossings of a curved edge, found once for all faces that hold it; false where one is not plain.
  bool egri_kesisimleri(const TopoDS_Edge& kenar, std::vector<int>& sonuc);
  bool bspline_kesisimleri(const BRepAdaptor_Curve& egri, double pay, std::vector<int>& sonuc);
  int yeni_kesisim(const gp_Pnt& nokta, double tol);
  bool duzlem(const TopoDS_Face& yuz, const gp_Pln& duzlem);
  bool silindir(const TopoDS_Face& yuz, const gp_Cylinder& silindir);
  /// Pairs the crossings of one face along its line or circle: the cut is inside the face between the first and the
  /// second, the third and the fourth, and so on. `parca` boxes each and gives its share of the enclosed area, and
  /// whether the steel lies on its left from the first to the second.
  bool eslestir(std::vector<Yer>& yerler, const std::function<std::pair<double, bool>(const Yer&, const Yer&)>& parca);

  double z_;
  double tol_;
  TopTools_IndexedMapOfShape kenarlar_;
  std::vector<std::optional<std::vector<int>>> kenar_kesisimleri_;  // by edge number less one
  std::vector<std::optional<Kesisim>> kesisimler_;                  // by crossing number less one
  /// The area that a piece encloses, where every crossing on it ends two of its curves.
  std::optional<double> alan(const std::vector<std::size_t>& egriler) const;

  std::vector<std::pair<int, int>> baglar_;
  /// For each of `baglar_`, the integral of x dy - y dx along its curve from its first crossing to its second, and
  /// whether the steel lies on its left that way.
  std::vector<double> katkilar_;
  std::vector<bool> celik_solda_;
  std::vector<std::pair<int, Bnd_Box>> kutular_;  // a box of a piece, under one of its edges
};

int YanKesiti::yeni_kesisim(const gp_Pnt& nokta, double tol) {
  kesisimler_.push_back(Kesisim{.nokta = nokta, .tol = tol});
  return static_cast<int>(kesisimler_.size());
}

const std::vector<int>* YanKesiti::kesisim(const TopoDS_Edge& kenar) {
  const int sira = kenarlar_.Add(kenar);
  if (sira > static_cast<int>(kenar_kesisimleri_.size())) {
    kenar_kesisimleri_.resize(sira);
    std::optional<std::vector<int>>& k = kenar_kesisimleri_[sira - 1];
    TopoDS_Vertex a, b;
    TopExp::Vertices(kenar, a, b);
    if (a.IsNull() || b.IsNull()) return nullptr;
    const double za = BRep_Tool::Pnt(a).Z() - z_;
    const double zb = BRep_Tool::Pnt(b).Z() - z_;
    const double ta = std::max(tol_, BRep_Tool::Tolerance(a));
    const double tb = std::max(tol_, BRep_Tool::Tolerance(b));
    if (std::abs(za) <= AYRIK_PAYI * ta || std::abs(zb) <= AYRIK_PAYI * tb) return nullptr;
    const BRepAdaptor_Curve egri(kenar);
    std::vector<int> gecisler;
    if (egri.GetType() == GeomAbs_Line) {
      if ((za < 0) != (zb < 0)) {
        const gp_Lin cizgi = egri.Line();
        const double dz = cizgi.Direction().Z();
        const double t = (z_ - cizgi.Location().Z()) / dz;
        gecisler.push_back(yeni_kesisim(cizgi.Location().Translated(gp_Vec(cizgi.Direction()) * t),
                                        std::max({tol_, BRep_Tool::Tolerance(kenar)})));
      }
    } else if (!egri_kesisimleri(kenar, gecisler)) {
      return nullptr;
    }
    k = std::move(gecisler);
  }
  const std::optional<std::vector<int>>& k = kenar_kesisimleri_[sira - 1];
  return k ? &*k : nullptr;
}

bool YanKesiti::egri_kesisimleri(const TopoDS_Edge& kenar, std::vector<int>& sonuc) {
  const BRepAdaptor_Curve egri(kenar);
  const double pay = std::max(tol_, BRep_Tool::Tolerance(kenar));
  if (egri.GetType() == GeomAbs_BSplineCurve) return bspline_kesisimleri(egri, pay, sonuc);
  if (egri.GetType() != GeomAbs_Circle && egri.GetType() != GeomAbs_Ellipse) {
    Bnd_Box kutu;
    BRepBndLib::AddOptimal(kenar, kutu, false, false);
    if (kutu.IsVoid()) return false;
    return kutu.CornerMin().Z() > z_ + pay || kutu.CornerMax().Z() < z_ - pay;
  }
  // p(t) = C + r1 cos t X + r2 sin t Y in the solid's place, so its height is read at three turns.
  const double z0 = egri.Value(0).Z();
  const double z1 = egri.Value(std::numbers::pi / 2).Z();
  const double z2 = egri.Value(std::numbers::pi).Z();
  const double c = (z0 + z2) / 2;
  const std::optional<std::vector<double>> t =
      konik_gecisleri(c, (z0 - z2) / 2, z1 - c, z_, egri.FirstParameter(), egri.LastParameter(), AYRIK_PAYI * pay);
  if (!t) return false;
  for (const double u : *t) sonuc.push_back(yeni_kesisim(egri.Value(u), pay));
  return true;
}

bool YanKesiti::bspline_kesisimleri(const BRepAdaptor_Curve& egri, double pay, std::vector<int>& sonuc) {
  const double t0 = egri.FirstParameter();
  const double t1 = egri.LastParameter();
  Handle(Geom_BSplineCurve) parca = Handle(Geom_BSplineCurve)::DownCast(egri.BSpline()->Copy());
  if (parca.IsNull() || t1 - t0 <= Precision::PConfusion()) return false;
  if (parca->FirstParameter() < t0 - Precision::PConfusion() || parca->LastParameter() > t1 + Precision::PConfusion()) {
    parca->Segment(t0, t1);
  }
  // Its poles' heights less the cut's change sign at least as often as the curve crosses it; a pole within the
  // tolerance of the cut may have either sign, and is given the one that changes it most often.
  std::array<int, 2> en_cok = {0, 0};  // the most changes up to a pole, that pole below the cut or above it
  for (int i = 1; i <= parca->NbPoles(); ++i) {
    const double h = parca->Pole(i).Z() - z_;
    const std::array<int, 2> onceki = en_cok;
    for (int s = 0; s < 2; ++s) {
      const bool olabilir = std::abs(h) <= AYRIK_PAYI * pay || (h > 0) == (s == 1);
      en_cok[s] = !olabilir ? std::numeric_limits<int>::min() / 2 : i == 1 ? 0 : std::max(onceki[s], onceki[1 - s] + 1);
    }
  }
  const int degisim = std::max(en_cok[0], en_cok[1]);
  if (degisim == 0) return true;
  const int adim = std::max(ORNEKLEME, ORNEKLEME_ARALIGI * parca->NbKnots());
  const auto yukseklik = [&](double t) { return egri.Value(t).Z() - z_; };
  std::vector<double> kokler;
  double a = t0;
  double ha = yukseklik(a);
  for (int i = 1; i <= adim; ++i) {
    double b = t0 + (t1 - t0) * i / adim;
    const double hb = yukseklik(b);
    if ((ha < 0) != (hb < 0)) {
      double x = a, y = b;
      for (int k = 0; k < YARILAMA; ++k) {
        const double m = (x + y) / 2;
        ((yukseklik(m) < 0) == (ha < 0) ? x : y) = m;
      }
      kokler.push_back((x + y) / 2);
    }
    a = b;
    ha = hb;
  }
  // As many crossings found as the poles allow: each is the one crossing between its samples.
  if (static_cast<int>(kokler.size()) != degisim) return false;
  for (const double t : kokler) sonuc.push_back(yeni_kesisim(egri.Value(t), pay));
  return true;
}

bool YanKesiti::eslestir(std::vector<Yer>& yerler,
                         const std::function<std::pair<double, bool>(const Yer&, const Yer&)>& parca) {
  if (yerler.size() % 2 != 0) return false;
  std::ranges::sort(yerler, {}, &Yer::s);
  for (std::size_t i = 0; i + 1 < yerler.size(); i += 2) {
    const Yer& a = yerler[i];
    const Yer& b = yerler[i + 1];
    // Two crossings at one place, or a piece of no length, are where the kernel would merge or drop.
    if (b.s - a.s <= Precision::Confusion() ||
        (i + 2 < yerler.size() && yerler[i + 2].s - b.s <= Precision::Confusion()))
      return false;
    ++kesisimler_[a.kenar - 1]->kullanim;
    ++kesisimler_[b.kenar - 1]->kullanim;
    baglar_.emplace_back(a.kenar, b.kenar);
    const auto [katki, solda] = parca(a, b);
    katkilar_.push_back(katki);
    celik_solda_.push_back(solda);
  }
  return true;
}

bool YanKesiti::duzlem(const TopoDS_Face& yuz, const gp_Pln& duzlem) {
  const gp_Dir n = duzlem.Axis().Direction();
  gp_Dir disa = duzlem.Position().XDirection().Crossed(duzlem.Position().YDirection());
  if (yuz.Orientation() == TopAbs_REVERSED) disa.Reverse();
  const gp_Vec boyunca(-n.Y(), n.X(), 0);
  if (boyunca.Magnitude() <= Precision::Confusion()) return false;
  std::vector<Yer> yerler;
  for (TopExp_Explorer gezgin(yuz, TopAbs_EDGE); gezgin.More(); gezgin.Next()) {
    const TopoDS_Edge& kenar = TopoDS::Edge(gezgin.Current());
    if (BRep_Tool::Degenerated(kenar)) continue;
    const std::vector<int>* gecisler = kesisim(kenar);
    if (!gecisler) return false;
    for (const int sira : *gecisler) {
      // An edge met twice on one face is a seam that no plane has.
      if (std::ranges::any_of(yerler, [&](const Yer& y) { return y.kenar == sira; })) return false;
      yerler.push_back({gp_Vec(kesisimler_[sira - 1]->nokta.XYZ()).Dot(boyunca), sira});
    }
  }
  return eslestir(yerler, [&](const Yer& a, const Yer& b) {
    const gp_Pnt& p = kesisimler_[a.kenar - 1]->nokta;
    const gp_Pnt& q = kesisimler_[b.kenar - 1]->nokta;
    Bnd_Box kutu;
    kutu.Add(p);
    kutu.Add(q);
    kutular_.emplace_back(a.kenar, kutu);
    // The steel lies behind the face's outer normal: on the left of Z × n.
    const double solda = (q.X() - p.X()) * -disa.Y() + (q.Y() - p.Y()) * disa.X();
    return std::pair{p.X() * q.Y() - q.X() * p.Y(), solda > 0};
  });
}

bool YanKesiti::silindir(const TopoDS_Face& yuz, const gp_Cylinder& silindir) {
  const gp_Dir eksen = silindir.Axis().Direction();
  if (std::hypot(eksen.X(), eksen.Y()) > Precision::Angular()) return false;
  double u0, u1, v0, v1;
  BRepTools::UVBounds(yuz, u0, u1, v0, v1);
  const bool tam = std::abs(u1 - u0 - TAM_TUR) <= Precision::PConfusion();
  if (u1 - u0 > TAM_TUR + Precision::PConfusion()) return false;
  std::vector<Yer> yerler;
  for (TopExp_Explorer gezgin(yuz, TopAbs_EDGE); gezgin.More(); gezgin.Next()) {
    const TopoDS_Edge& kenar = TopoDS::Edge(gezgin.Current());
    if (BRep_Tool::Degenerated(kenar)) continue;
    const std::vector<int>* gecisler = kesisim(kenar);
    if (!gecisler) return false;
    // A whole round's seam bounds it at both ends of its turn; a partial round may keep the seam as one end.
    const bool dikis = tam && BRep_Tool::IsClosed(kenar, yuz);
    if (dikis && gecisler->size() > 1) return false;
    for (const int sira : *gecisler) {
      if (std::ranges::any_of(yerler, [&](const Yer& y) { return y.kenar == sira; })) {
        if (dikis) continue;  // the seam, met again from its other side
        return false;
      }
      if (dikis) {
        yerler.push_back({u0, sira});
        yerler.push_back({u1, sira});
        continue;
      }
      double u = 0;
      double v = 0;
      ElSLib::Parameters(silindir, kesisimler_[sira - 1]->nokta, u, v);
      // Into the face's own turn: a partial round's ends lie at its bounds, a whole one's seam alone does.
      const double ac = Precision::PConfusion();
      u = u0 + std::fmod(std::fmod(u - u0, TAM_TUR) + TAM_TUR, TAM_TUR);
      if (u > u1 + ac && u - TAM_TUR >= u0 - ac) u -= TAM_TUR;
      if (u > u1 + ac || (tam && (u - u0 <= ac || u1 - u <= ac))) return false;
      yerler.push_back({u, sira});
    }
  }
  const double v = (z_ - silindir.Location().Z()) / eksen.Z();
  // The surface's normal is D1u × D1v, out of the axis where the frame is right-handed; a reversed face turns it.
  const gp_Ax3& konum = silindir.Position();
  double disa = konum.XDirection().Crossed(konum.YDirection()).Dot(konum.Direction()) > 0 ? 1 : -1;
  if (yuz.Orientation() == TopAbs_REVERSED) disa = -disa;
  // The turns at which the circle is farthest along X and along Y.
  const gp_Dir X = silindir.Position().XDirection();
  const gp_Dir Y = silindir.Position().YDirection();
  const std::array<double, 2> donumler = {std::atan2(Y.X(), X.X()), std::atan2(Y.Y(), X.Y())};
  return eslestir(yerler, [&](const Yer& a, const Yer& b) {
    Bnd_Box kutu;
    kutu.Add(kesisimler_[a.kenar - 1]->nokta);
    kutu.Add(kesisimler_[b.kenar - 1]->nokta);
    for (const double donum : donumler) {
      for (const double aci : {donum, donum + std::numbers::pi}) {
        const double u = a.s + std::fmod(std::fmod(aci - a.s, TAM_TUR) + TAM_TUR, TAM_TUR);
        if (u < b.s) kutu.Add(ElSLib::Value(u, v, silindir));
      }
    }
    kutular_.emplace_back(a.kenar, kutu);
    // Along the circle c + r (cos u X + sin u Y): r² (X × Y)·Z du, and c × dp.
    const gp_Pnt& p = kesisimler_[a.kenar - 1]->nokta;
    const gp_Pnt& q = kesisimler_[b.kenar - 1]->nokta;
    const gp_Pnt c = silindir.Location();
    const double el = X.X() * Y.Y() - X.Y() * Y.X();
    const double r = silindir.Radius();
    return std::pair{r * r * el * (b.s - a.s) + c.X() * (q.Y() - p.Y()) - c.Y() * (q.X() - p.X()), disa * el > 0};
  });
}

std::optional<double> YanKesiti::alan(const std::vector<std::size_t>& egriler) const {
  std::map<int, std::vector<std::size_t>> uclar;
  for (const std::size_t e : egriler) {
    uclar[baglar_[e].first].push_back(e);
    uclar[baglar_[e].second].push_back(e);
  }
  if (std::ranges::any_of(uclar, [](const auto& u) { return u.second.size() != 2; })) return std::nullopt;
  // Walked on from the crossing where the last curve stopped, each curve forwards or backwards, back to the start;
  // the steel lies on one side of the whole walk.
  std::size_t egri = egriler.front();
  const int bas = baglar_[egri].first;
  int yer = baglar_[egri].second;
  const bool solda = celik_solda_[egri];
  double toplam = katkilar_[egri];
  std::size_t gezilen = 1;
  while (yer != bas) {
    const std::vector<std::size_t>& iki = uclar.at(yer);
    egri = iki[0] == egri ? iki[1] : iki[0];
    const bool ileri = baglar_[egri].first == yer;
    if ((ileri ? celik_solda_[egri] : !celik_solda_[egri]) != solda) return std::nullopt;
    toplam += ileri ? katkilar_[egri] : -katkilar_[egri];
    yer = ileri ? baglar_[egri].second : baglar_[egri].first;
    if (++gezilen > egriler.size()) return std::nullopt;
  }
  if (gezilen != egriler.size()) return std::nullopt;
  return (solda ? toplam : -toplam) / 2;
}

std::optional<std::vector<KesitParcasi>> YanKesiti::parcalar() {
  const int n = static_cast<int>(kesisimler_.size());
  // Crossings of different edges at one point are joined by the kernel, and are not plain.
  std::vector<int> sirali;
  for (int i = 1; i <= n; ++i) {
    if (kesisimler_[i - 1]) sirali.push_back(i);
  }
  const auto x = [&](int i) { return kesisimler_[i - 1]->nokta.X(); };
  std::ranges::sort(sirali, {}, x);
  for (std::size_t i = 0; i < sirali.size(); ++i) {
    const Kesisim& a = *kesisimler_[sirali[i] - 1];
    for (std::size_t j = i + 1; j < sirali.size(); ++j) {
      const Kesisim& b = *kesisimler_[sirali[j] - 1];
      const double pay = AYRIK_PAYI * std::max(a.tol, b.tol);
      if (x(sirali[j]) - x(sirali[i]) > pay) break;
      if (a.nokta.Distance(b.nokta) <= pay) return std::nullopt;
    }
  }
  std::vector<int> ata(n + 1);
  std::iota(ata.begin(), ata.end(), 0);
  const auto kok = [&](int i) {
    while (ata[i] != i) i = ata[i] = ata[ata[i]];
    return i;
  };
  for (const auto& [a, b] : baglar_) ata[kok(a)] = kok(b);
  std::vector<KesitParcasi> parcalar(n + 1);
  std::vector<std::vector<std::size_t>> egriler(n + 1);
  for (std::size_t e = 0; e < kutular_.size(); ++e) {
    const int kok_e = kok(kutular_[e].first);
    parcalar[kok_e].kutu.Add(kutular_[e].second);
    egriler[kok_e].push_back(e);
  }
  // A crossing that ends one piece of the cut alone is where a face that is no side, or was left out, goes on.
  for (int i = 1; i <= n; ++i) {
    if (kesisimler_[i - 1] && kesisimler_[i - 1]->kullanim < 2) parcalar[kok(i)].kapali = false;
  }
  for (int i = 0; i <= n; ++i) {
    if (parcalar[i].kapali && !egriler[i].empty()) parcalar[i].alan = alan(egriler[i]);
  }
  std::erase_if(parcalar, [](const KesitParcasi& p) { return p.kutu.IsVoid(); });
  return parcalar;
}

}  // namespace

std::optional<std::vector<KesitParcasi>> yanlarin_kesiti(const std::vector<TopoDS_Face>& yanlar, double z, double tol) {
  YanKesiti kesit(z, tol);
  for (const TopoDS_Face& yuz : yanlar) {
    if (!kesit.ekle(yuz)) return std::nullopt;
  }
  return kesit.parcalar();
}

}  // namespace morvel::kovexbridge::iskelet
