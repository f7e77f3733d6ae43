// Flat plates held to their solids: every path of a plate's flat DXF, as it is cut, lies within 0.05 mm of an edge loop
// of one of the solid's two skins, evaluated on the kernel's curves, and that loop within 0.05 mm of the path. The
// flat of the reading without a kernel and the bridge's are held alike. Only flat plates are held: a bent part's flat
// is its unfolding, which a check would have to make again to know where the solid's edges go.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Elips.hxx>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ranges>

#include "base/geometry.h"
#include "base/geos.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "base/point_grid.h"
#include "base/point_tree.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"
#include "formats/dxffile/dxffile.h"
#include "formats/dxffile/geometry.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"

namespace morvel::kovexbridge {
namespace {

using geom::area;
using geom::mean;
using geom::nearest_on_segment;
using geom::smallest_box;
using geom::TurnedBox;

/// How far a flat's edge may lie from the solid's: what a laser holds to.
constexpr double SADAKAT_MM = 0.05;
/// The chords by which both the solid's curves and the flat's arcs are followed, far below what is measured.
constexpr double IZ_MM = 1e-4;
/// The most that two neighbouring points of either side lie apart, so that distances between them are not missed.
constexpr double ARALIK_MM = 0.1;
/// Beyond this a point has no near counterpart, and its distance is taken from the nearest point alone.
constexpr double ARAMA_MM = 2;

/// The closed paths, each point at most ARALIK_MM from the next.
std::vector<Points2> sik(const std::vector<Points2>& yollar) {
  std::vector<Points2> sonuc;
  for (const Points2& yol : yollar) {
    Points2& sikli = sonuc.emplace_back();
    for (std::size_t i = 0; i < yol.size(); ++i) {
      const Vec2 a = yol[i];
      const Vec2 b = yol[(i + 1) % yol.size()];
      const int parca = std::max(1, static_cast<int>(std::ceil(a.distance(b) / ARALIK_MM)));
      for (int k = 0; k < parca; ++k) sikli.push_back(a + (b - a) * (static_cast<double>(k) / parca));
    }
  }
  return sonuc;
}

/// The distance from a place to the nearest of some closed paths, along their edges.
class Yakinlik {
 public:
  explicit Yakinlik(const std::vector<Points2>& yollar) : yollar_(sik(yollar)), izgara_(ARAMA_MM / 2) {
    Points2 hepsi;
    for (std::size_t i = 0; i < yollar_.size(); ++i) {
      for (std::size_t j = 0; j < yollar_[i].size(); ++j) {
        izgara_.add(yollar_[i][j]);
        hepsi.push_back(yollar_[i][j]);
        sahip_.emplace_back(i, j);
      }
    }
    agac_.emplace(std::move(hepsi));
  }

  /// With the nearest point of the paths in `yakin`, where one lies within ARAMA_MM.
  double uzaklik(Vec2 p, Vec2* yakin = nullptr) const {
    const std::optional<std::size_t> en = izgara_.nearest(p, ARAMA_MM);
    if (!en) return agac_->distance(p);
    double sonuc = p.distance(izgara_[*en]);
    Vec2 nokta = izgara_[*en];
    for (const std::size_t k : izgara_.within(p, sonuc + ARALIK_MM)) {
      const auto [i, j] = sahip_[k];
      const Points2& yol = yollar_[i];
      for (const std::size_t komsu : {(j + 1) % yol.size(), (j + yol.size() - 1) % yol.size()}) {
        const Vec2 q = nearest_on_segment(p, yol[j], yol[komsu]);
        if (const double d = p.distance(q); d < sonuc) std::tie(sonuc, nokta) = std::pair(d, q);
      }
    }
    if (yakin) *yakin = nokta;
    return sonuc;
  }

  const std::vector<Points2>& yollar() const { return yollar_; }

 private:
  std::vector<Points2> yollar_;
  PointGrid<Vec2> izgara_;
  std::vector<std::pair<std::size_t, std::size_t>> sahip_;
  std::optional<PointTree> agac_;
};

/// A flat plate as the kernel has it: the edge loops of its largest plane face and of the face opposite, in the
/// frame of the largest, and the loops of their union as they lie over each other, which a laser cuts where an edge
/// is chamfered on either skin, a hole countersunk or a notch sunk into one skin only. Each loop is points on the
/// kernel's curves; the union's outer loop comes first.
struct Levha {
  std::vector<Points2> halkalar;  ///< Of the union.
  std::vector<Points2> yuzlerin;  ///< Of the two faces.
  double alan = 0;                ///< Of the union.
  /// The solid reaches past the union's box in the plane of its faces, as a plate whose sides are rounded out does:
  /// its shadow is no loop of its faces, and the plate is not held.
  bool tasiyor = false;
};

std::optional<std::pair<TopoDS_Face, gp_Pln>> duzlem(const TopoDS_Shape& yuz) {
  const TopoDS_Face f = TopoDS::Face(yuz);
  const BRepAdaptor_Surface yuzey(f);
  if (yuzey.GetType() != GeomAbs_Plane) return std::nullopt;
  return std::pair(f, yuzey.Plane());
}

double alani(const TopoDS_Shape& sekil) {
  GProp_GProps ozellik;
  BRepGProp::SurfaceProperties(sekil, ozellik);
  return ozellik.Mass();
}

std::vector<Points2> halkalari(const TopoDS_Face& yuz, const gp_Pln& cerceve) {
  const auto iki = [&](const gp_Pnt& p) {
    const gp_XYZ d = p.XYZ() - cerceve.Location().XYZ();
    return Vec2{d.Dot(cerceve.XAxis().Direction().XYZ()), d.Dot(cerceve.YAxis().Direction().XYZ())};
  };
  std::vector<Points2> sonuc;
  const TopoDS_Wire dis = BRepTools::OuterWire(yuz);
  std::vector<TopoDS_Wire> teller{dis};
  for (TopExp_Explorer tel(yuz, TopAbs_WIRE); tel.More(); tel.Next()) {
    if (!tel.Current().IsSame(dis)) teller.push_back(TopoDS::Wire(tel.Current()));
  }
  for (const TopoDS_Wire& tel : teller) {
    Points2& halka = sonuc.emplace_back();
    for (BRepTools_WireExplorer gezgin(tel, yuz); gezgin.More(); gezgin.Next()) {
      const BRepAdaptor_Curve egri(gezgin.Current());
      Points2 noktalar;
      if (egri.GetType() == GeomAbs_Line) {
        noktalar = {iki(egri.Value(egri.FirstParameter())), iki(egri.Value(egri.LastParameter()))};
      } else {
        const GCPnts_QuasiUniformDeflection ornek(egri, IZ_MM);
        for (int i = 1; i <= ornek.NbPoints(); ++i) noktalar.push_back(iki(ornek.Value(i)));
      }
      if (gezgin.Current().Orientation() == TopAbs_REVERSED) std::ranges::reverse(noktalar);
      halka.insert(halka.end(), noktalar.begin(), noktalar.end() - 1);
    }
  }
  return sonuc;
}

/// A ring of less area than this is a sliver of two skins that lie over each other, no hole, in mm².
constexpr double KIRINTI_MM2 = 0.01;

geos::Geometry yuzey(const std::vector<Points2>& halkalar) {
  return geos::Geometry::polygon(halkalar.front(), std::span(halkalar).subspan(1));
}

Levha kesit(const std::vector<Points2>& ust, const std::vector<Points2>& alt) {
  const std::array ikisi{yuzey(ust), yuzey(alt)};
  const geos::Geometry birlesim = geos::unary_union(ikisi);
  Levha levha{.yuzlerin = ust, .alan = birlesim.area()};
  levha.yuzlerin.insert(levha.yuzlerin.end(), alt.begin(), alt.end());
  std::vector<Points2> delikler;
  for (const geos::Geometry& parca : birlesim.parts()) {
    std::vector<Points2> halkalar{parca.exterior()};
    for (Points2& ic : parca.interiors()) halkalar.push_back(std::move(ic));
    for (Points2& halka : halkalar) {
      halka.pop_back();
      if (area(halka) < KIRINTI_MM2) continue;
      (levha.halkalar.empty() ? levha.halkalar : delikler).push_back(std::move(halka));
    }
  }
  std::ranges::stable_sort(levha.halkalar, std::greater{}, [](const Points2& h) { return area(h); });
  levha.halkalar.insert(levha.halkalar.end(), delikler.begin(), delikler.end());
  return levha;
}

bool tasiyor(const TopoDS_Shape& kati, const gp_Pln& pln, const Levha& levha) {
  gp_Trsf duzlemde;
  duzlemde.SetTransformation(pln.Position());
  Bnd_Box kutu;
  BRepBndLib::AddOptimal(BRepBuilderAPI_Transform(kati, duzlemde, true).Shape(), kutu, false, false);
  Box2 halkalarin;
  for (const Points2& halka : levha.halkalar) halkalarin.add(Box2::of(halka));
  const gp_Pnt alt = kutu.CornerMin();
  const gp_Pnt ust = kutu.CornerMax();
  return alt.X() < halkalarin.min.x - SADAKAT_MM || alt.Y() < halkalarin.min.y - SADAKAT_MM ||
         ust.X() > halkalarin.max.x + SADAKAT_MM || ust.Y() > halkalarin.max.y + SADAKAT_MM;
}

/// No value for a solid that is no flat plate: two parallel plane faces whose distance times the larger's area is
/// its volume, as the bridge takes it.
std::optional<Levha> levha_kenarlari(const TopoDS_Shape& kati) {
  GProp_GProps hacim;
  BRepGProp::VolumeProperties(kati, hacim);
  std::vector<std::tuple<double, TopoDS_Face, gp_Pln>> duzlemler;
  for (TopExp_Explorer yuz(kati, TopAbs_FACE); yuz.More(); yuz.Next()) {
    if (const auto d = duzlem(yuz.Current())) duzlemler.emplace_back(alani(d->first), d->first, d->second);
  }
  std::ranges::stable_sort(duzlemler, std::greater{}, [](const auto& d) { return std::get<0>(d); });
  if (duzlemler.size() < 2) return std::nullopt;
  const auto& [alan, yuz, pln] = duzlemler.front();
  for (std::size_t i = 1; i < duzlemler.size(); ++i) {
    const auto& [karsi_alan, karsi, karsi_pln] = duzlemler[i];
    const double t = pln.Distance(karsi_pln.Location());
    if (karsi_alan < 0.4 * alan || !pln.Axis().IsParallel(karsi_pln.Axis(), 0.03) || t < 0.3) continue;
    const double doluluk = std::abs(hacim.Mass()) / (alan * t);
    if (doluluk < 0.8 || doluluk > 1.02) return std::nullopt;
    Levha levha = kesit(halkalari(yuz, pln), halkalari(karsi, pln));
    levha.tasiyor = tasiyor(kati, pln, levha);
    return levha;
  }
  return std::nullopt;
}

/// The closed paths of a flat DXF as they are cut, without the point that closes each; `acik` counts the paths that
/// do not close, bend lines aside.
std::vector<Points2> acinim_yollari(const fs::path& dxf, int& acik) {
  const dxffile::Document belge = dxffile::read(dxf);
  std::vector<Points2> yollar;
  for (const dxffile::Entity& varlik : dxffile::placed_model_space(belge)) {
    Points2 noktalar = dxffile::flatten(varlik, IZ_MM);
    if (noktalar.size() < 2 || varlik.layer == "BUKUM") continue;
    if (noktalar.size() < 4 || noktalar.front().distance(noktalar.back()) > 1e-6) {
      ++acik;
      continue;
    }
    noktalar.pop_back();
    yollar.push_back(std::move(noktalar));
  }
  return yollar;
}

/// A rigid map of the plane, mirrored or not.
struct Yerlesim {
  bool ayna = false;
  double aci = 0;
  Vec2 kayma;

  Vec2 operator()(Vec2 p) const {
    if (ayna) p.x = -p.x;
    return Vec2{p.x * std::cos(aci) - p.y * std::sin(aci), p.x * std::sin(aci) + p.y * std::cos(aci)} + kayma;
  }
};

Points2 seyrek(const Points2& noktalar, std::size_t en_cok) {
  Points2 sonuc;
  const std::size_t adim = std::max<std::size_t>(1, noktalar.size() / en_cok);
  for (std::size_t i = 0; i < noktalar.size(); i += adim) sonuc.push_back(noktalar[i]);
  return sonuc;
}

double en_uzak(const Points2& noktalar, const Yerlesim& yer, const Yakinlik& hedef) {
  double sonuc = 0;
  for (const Vec2 p : noktalar) sonuc = std::max(sonuc, hedef.uzaklik(yer(p)));
  return sonuc;
}

Vec2 dondur(Vec2 p, double aci) {
  return {p.x * std::cos(aci) - p.y * std::sin(aci), p.x * std::sin(aci) + p.y * std::cos(aci)};
}

/// The centre of a smallest rectangle, in the frame of its points.
Vec2 merkezi(const TurnedBox& kutu) { return dondur(kutu.box.center(), kutu.angle); }

/// Brings the points nearer their nearest points on the outline by steps of the least squares (Procrustes).
Yerlesim yaklastir(Yerlesim yer, const Points2& ornek, const Yakinlik& hedef) {
  constexpr int ADIM = 30;
  for (int adim = 0; adim < ADIM; ++adim) {
    Points2 p;
    Points2 q;
    for (const Vec2 a : ornek) {
      Vec2 yakin;
      if (hedef.uzaklik(yer(a), &yakin) < ARAMA_MM) {
        p.push_back(yer(a));
        q.push_back(yakin);
      }
    }
    if (p.size() < 3) break;
    const Vec2 pm = mean(p);
    const Vec2 qm = mean(q);
    double c = 0;
    double s = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
      c += (p[k] - pm).dot(q[k] - qm);
      s += (p[k] - pm).cross(q[k] - qm);
    }
    const double donus = std::atan2(s, c);
    yer.aci += donus;
    yer.kayma = dondur(yer.kayma - pm, donus) + qm;
    if (std::abs(donus) < 1e-12 && (qm - pm).length() < 1e-9) break;
  }
  return yer;
}

/// Moves the flat onto the solid: from each way that the smallest rectangles of their outlines meet, and where none
/// comes near, from turns all round, as for a round part whose rectangle says little; the best three are brought
/// nearer. All paths count, so that the holes tell the turns of a symmetric outline apart.
Yerlesim yerlestir(const std::vector<Points2>& acinim, const Points2& acinim_dis, const Levha& levha) {
  const Yakinlik levha_dis(levha.halkalar);
  Points2 hepsi;
  for (const Points2& yol : sik(acinim)) hepsi.insert(hepsi.end(), yol.begin(), yol.end());
  const Points2 ornek = seyrek(hepsi, 800);
  const Points2 kaba = seyrek(ornek, 200);
  const TurnedBox hedef = smallest_box(levha.halkalar.front());
  const auto en_iyisi = [&](bool her_yone) {
    std::vector<std::pair<double, Yerlesim>> adaylar;
    for (const bool ayna : {false, true}) {
      Points2 aynali = acinim_dis;
      for (Vec2& p : aynali) p.x = ayna ? -p.x : p.x;
      const TurnedBox kutu = smallest_box(aynali);
      std::vector<double> acilar;
      for (int k = 0; k < (her_yone ? 36 : 4); ++k)
        acilar.push_back(her_yone ? k * std::numbers::pi / 18 : hedef.angle - kutu.angle + k * std::numbers::pi / 2);
      for (const double aci : acilar) {
        const Yerlesim yer{.ayna = ayna, .aci = aci, .kayma = merkezi(hedef) - dondur(merkezi(kutu), aci)};
        adaylar.emplace_back(en_uzak(kaba, yer, levha_dis), yer);
      }
    }
    std::ranges::stable_sort(adaylar, {}, &std::pair<double, Yerlesim>::first);
    std::pair<double, Yerlesim> sonuc{kInfinity, {}};
    for (std::size_t i = 0; i < std::min<std::size_t>(3, adaylar.size()); ++i) {
      const Yerlesim yer = yaklastir(adaylar[i].second, ornek, levha_dis);
      if (const double u = en_uzak(ornek, yer, levha_dis); u < sonuc.first) sonuc = {u, yer};
    }
    return sonuc;
  };
  const auto kutudan = en_iyisi(false);
  if (kutudan.first <= SADAKAT_MM) return kutudan.second;
  const auto her_yonden = en_iyisi(true);
  return her_yonden.first < kutudan.first ? her_yonden.second : kutudan.second;
}

/// How far a flat lies from the plate: over its paths, the larger of the distances from the path to the loop that it
/// is nearest to and back, of the union or of either face. Infinite where a path or a hole has no counterpart.
struct Sadakat {
  double uzaklik = 0;
  std::string neden;  ///< Empty where the paths and the loops match one to one.
  const Levha* levha = nullptr;
};

Sadakat sadakat(const std::vector<Points2>& acinim, const Levha& levha) {
  if (acinim.empty()) return {kInfinity, "açınımda yol yok"};
  const auto dis = std::ranges::max_element(acinim, {}, [](const Points2& yol) { return area(yol); });
  const Yerlesim yer = yerlestir(acinim, *dis, levha);
  Sadakat sonuc{.levha = &levha};
  if (acinim.size() != levha.halkalar.size())
    sonuc.neden = fmt::format("açınımda {} yol, katının kesitinde {} halka", acinim.size(), levha.halkalar.size());
  std::vector<Points2> halkalar = levha.halkalar;
  halkalar.insert(halkalar.end(), levha.yuzlerin.begin(), levha.yuzlerin.end());
  std::vector<Yakinlik> yakinliklar;
  std::vector<Box2> kutular;
  for (const Points2& halka : halkalar) {
    yakinliklar.emplace_back(std::vector<Points2>{halka});
    kutular.push_back(Box2::of(halka));
  }
  for (const Points2& yol : acinim) {
    Points2 yerinde = sik({yol}).front();
    for (Vec2& p : yerinde) p = yer(p);
    const Box2 kutu = Box2::of(yerinde);
    const Yakinlik yolun({yerinde});
    double en_iyi = kInfinity;
    for (std::size_t i = 0; i < halkalar.size(); ++i) {
      // A loop that a path follows has its box within a millimetre.
      if ((kutu.min - kutular[i].min).length() > 1 || (kutu.max - kutular[i].max).length() > 1) continue;
      double u = en_uzak(yerinde, {}, yakinliklar[i]);
      if (u >= en_iyi) continue;
      for (const Vec2 p : yakinliklar[i].yollar().front()) u = std::max(u, yolun.uzaklik(p));
      en_iyi = std::min(en_iyi, u);
    }
    sonuc.uzaklik = std::max(sonuc.uzaklik, en_iyi);
  }
  return sonuc;
}

/// A 1.6 mm plate 120 × 80 with an elliptic slot 70 × 20 about (60, 40), its half axes along x and y.
TopoDS_Shape elipsli_levha() {
  const TopoDS_Shape kutu = BRepPrimAPI_MakeBox(120, 80, 1.6).Shape();
  const gp_Elips elips(gp_Ax2(gp_Pnt(60, 40, -1), gp::DZ(), gp::DX()), 35, 10);
  const TopoDS_Wire tel = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(elips).Edge()).Wire();
  const TopoDS_Shape delik = BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(tel).Face(), gp_Vec(0, 0, 4)).Shape();
  return BRepAlgoAPI_Cut(kutu, delik).Shape();
}

/// The plate's outline and its slot, the slot as `dilim` chords of even angle, the whole turned by `aci` radians and
/// mirrored, as a flat DXF may lie.
std::vector<Points2> elipsli_acinim(int dilim, double aci) {
  const Yerlesim yer{.ayna = true, .aci = aci, .kayma = {7, -3}};
  std::vector<Points2> yollar{{{0, 0}, {120, 0}, {120, 80}, {0, 80}}, {}};
  for (int i = 0; i < dilim; ++i) {
    const double t = 2 * std::numbers::pi * i / dilim;
    yollar[1].push_back({60 + 35 * std::cos(t), 40 + 10 * std::sin(t)});
  }
  for (Points2& yol : yollar) {
    for (Vec2& p : yol) p = yer(p);
  }
  return yollar;
}

TEST(AcinimSadakati, HoldsAFlatToTheEdgesOfItsSolidWhereverTheFlatLies) {
  const std::optional<Levha> levha = levha_kenarlari(elipsli_levha());
  ASSERT_TRUE(levha);
  // Chords of 10° of angle stray most at the slot's tips, by 0.128 mm (about 35 (1 - cos 5°)); chords of half a
  // degree by 0.0003.
  const Sadakat kaba = sadakat(elipsli_acinim(36, 0.7), *levha);
  EXPECT_NEAR(kaba.uzaklik, 0.128, 0.002);
  const Sadakat ince = sadakat(elipsli_acinim(720, 2.1), *levha);
  EXPECT_LT(ince.uzaklik, 0.005);
  EXPECT_EQ(ince.neden, "");
  // A flat that leaves the slot out does not hold, nor one whose slot is elsewhere.
  EXPECT_EQ(sadakat({elipsli_acinim(720, 0).front()}, *levha).neden, "açınımda 1 yol, katının kesitinde 2 halka");
  std::vector<Points2> kaymis = elipsli_acinim(720, 0);
  for (Vec2& p : kaymis[1]) p.y += 0.2;
  EXPECT_GT(sadakat(kaymis, *levha).uzaklik, SADAKAT_MM);
}

TEST(AcinimSadakati, BothRoadsCutAnEllipticSlotWithinHalfATenth) {
  const os::TempDir dizin;
  const TopoDS_Shape kati = elipsli_levha();
  const std::optional<Levha> levha = levha_kenarlari(kati);
  ASSERT_TRUE(levha);
  int acik = 0;
  const std::optional<DuzLevha> kopru = duz_levha(kati);
  ASSERT_TRUE(kopru);
  // The bridge follows a curve within a hundredth, so that laying the faces flat has the rest of the cut's half tenth.
  EXPECT_LE(sadakat(acinim_yollari(levha_dxf(*kopru, dizin / "kopru.dxf"), acik), *levha).uzaklik, 0.02);
  // The reading without a kernel followed an ellipse in chords of 10°, and strayed 1.2 mm from this one.
  kovexcore::step_yaz(kati, dizin / "levha.step", "Levha");
  const sheetgeom::KatiOkumasi okuma = sheetgeom::katilari_oku(dizin / "levha.step", test::ATOLYE_K);
  ASSERT_EQ(okuma.katilar.size(), 1u);
  const std::optional<sheetgeom::SacGeometri>& sac = okuma.katilar.begin()->second;
  ASSERT_TRUE(sac);
  const Sadakat yuzler = sadakat(acinim_yollari(sheetgeom::dxf_yaz(*sac, dizin / "yuzler.dxf"), acik), *levha);
  EXPECT_LE(yuzler.uzaklik, SADAKAT_MM);
  EXPECT_EQ(yuzler.neden, "");
  EXPECT_EQ(acik, 0);
}

/// How near a plate's area comes to a flat's for the flat to be held to it.
constexpr double AYNI_ALAN = 0.02;

/// The largest distance of a road's flats from their solids, and what did not hold.
struct Yol {
  double en_buyuk = 0;
  int acinim = 0;
  std::vector<std::string> tutmayan;
  std::vector<std::string> tutulamayan;  ///< Flats of plates that reach past their faces.

  void tut(const std::string& ad, const std::vector<Points2>& yollar, int acik, std::span<const Levha> levhalar) {
    // Of the plates of the file whose area is the flat's, the flat is measured against the one it lies nearest to.
    double alan = 0;
    for (const Points2& yol : yollar) alan += area(yol);
    if (!yollar.empty()) alan = 2 * std::ranges::max(yollar | std::views::transform(area)) - alan;
    // Where none has, against all of them, to say what the flat lacks.
    const bool alani_tutan = std::ranges::any_of(
        levhalar, [&](const Levha& levha) { return std::abs(alan - levha.alan) <= AYNI_ALAN * levha.alan; });
    Sadakat en_iyi{kInfinity, "dosyada düz levha yok"};
    for (const Levha& levha : levhalar) {
      if (alani_tutan && std::abs(alan - levha.alan) > AYNI_ALAN * levha.alan) continue;
      const Sadakat s = sadakat(yollar, levha);
      if (s.uzaklik < en_iyi.uzaklik || (s.uzaklik == en_iyi.uzaklik && s.neden.empty())) en_iyi = s;
    }
    if (en_iyi.levha && en_iyi.levha->tasiyor) {
      tutulamayan.push_back(ad);
      return;
    }
    ++acinim;
    en_buyuk = std::max(en_buyuk, en_iyi.uzaklik);
    if (en_iyi.uzaklik > SADAKAT_MM || !en_iyi.neden.empty() || acik > 0) {
      tutmayan.push_back(fmt::format("{}: {:.4f} mm{}{}", ad, en_iyi.uzaklik,
                                     en_iyi.neden.empty() ? "" : ", " + en_iyi.neden,
                                     acik > 0 ? fmt::format(", {} açık yol", acik) : ""));
    }
  }
};

/// Of the sample files, every this many are held unless MORVEL_ACINIM_ADIMI says another step (1 holds every file).
constexpr int VARSAYILAN_ADIM = 4;

std::vector<fs::path> ornek_dosyalar() {
  const int adim = std::max(1, num::parse_int(os::env("MORVEL_ACINIM_ADIMI").value_or("")).value_or(VARSAYILAN_ADIM));
  std::vector<fs::path> secilen;
  std::size_t sira = 0;
  for (const char* klasor : {"shredder", "bent", "case", "assemblies", "hinges"}) {
    for (fs::path& step : test::sample_files(klasor, ".step")) {
      if (sira++ % static_cast<std::size_t>(adim) == 0) secilen.push_back(std::move(step));
    }
  }
  return secilen;
}

TEST(AcinimSadakati, EverySampleFlatPlateOnBothRoadsLiesWithinHalfATenthOfItsSolid) {
  SKIP_WITHOUT_SAMPLES();
  const os::TempDir dizin;
  Yol yuzler;  // The reading without a kernel, which a STEP file takes alone.
  Yol kopru;   // The bridge's plates.
  for (const fs::path& step : ornek_dosyalar()) {
    const std::string dosya = os::to_text(step.filename());
    const auto icerik = kovexcore::step_oku(step, {.acik = false});
    std::vector<Levha> levhalar;
    for (const kovexcore::AdliKati& kati : icerik->parcalar) {
      std::optional<Levha> levha = levha_kenarlari(kati.kati);
      if (!levha) continue;
      levhalar.push_back(std::move(*levha));
      const std::optional<DuzLevha> duz = duz_levha(kati.kati);
      if (!duz) continue;
      int acik = 0;
      const std::vector<Points2> yollar = acinim_yollari(levha_dxf(*duz, dizin / "kopru.dxf"), acik);
      kopru.tut(dosya + " " + kati.ad, yollar, acik, std::span(&levhalar.back(), 1));
    }
    // The analysis cuts a face-read flat where the reading vouches for it, or where only its volume is unknown.
    const sheetgeom::KatiOkumasi okuma = sheetgeom::katilari_oku(step, test::ATOLYE_K);
    for (const auto& [ad, sac] : okuma.katilar) {
      const sheetgeom::Kefilsiz* kefilsiz = okuma.kefilsiz.find(ad);
      if (!sac || sac->tur != sheetgeom::KatiTuru::sac || sac->bukum > 0 || (kefilsiz && !kefilsiz->yalniz_hacim) ||
          !sheetgeom::sac_degil(*sac, sac->hacim_mm3).empty())
        continue;
      const fs::path dxf = sheetgeom::dxf_yaz(*sac, dizin / "yuzler.dxf");
      int acik = 0;
      yuzler.tut(dosya + " " + ad, acinim_yollari(dxf, acik), acik, levhalar);
    }
  }
  std::printf("reading without a kernel: %d flat plates, at most %.4f mm from their solids\n", yuzler.acinim,
              yuzler.en_buyuk);
  std::printf("the bridge: %d flat plates, at most %.4f mm from their solids\n", kopru.acinim, kopru.en_buyuk);
  for (const Yol* yol : {&yuzler, &kopru}) {
    for (const std::string& ad : yol->tutulamayan)
      std::printf("not held, the solid reaching past its faces: %s\n", ad.c_str());
  }
  EXPECT_THAT(yuzler.tutmayan, testing::IsEmpty());
  EXPECT_THAT(kopru.tutmayan, testing::IsEmpty());
  EXPECT_GT(yuzler.acinim, 0);
  EXPECT_GT(kopru.acinim, 0);
}

}  // namespace
}  // namespace morvel::kovexbridge
