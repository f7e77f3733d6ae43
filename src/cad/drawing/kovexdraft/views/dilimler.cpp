// Cutting plane faces of many holes into tiles for hidden-line removal.
//
// A face is cut along lines of its plane's parameters that pass between the holes' boxes, so that no hole is cut and
// each tile holds about the same number of holes. The face without its holes is cut by the kernel, which gives tiles
// that share their cut edges, and pieces of the outline edges that the faces beside it then share too; each hole goes
// back into the tile that holds it.
//
// For one direction of view, the body is first cut into parts along planes that contain the direction and cross no
// curved face. Their projections meet only along the cuts, so no part can hide another, and each is removed alone:
// the kernel's removal keeps a table over all pairs of the edges that it is given, and a part has a bounded share.
#include "cad/drawing/kovexdraft/views/dilimler.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepTools.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Surface.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "cad/kernel/kovexbase/kovexbase.h"
#include "cad/kernel/kovexbase/parcali_denetim.h"

namespace morvel::kovexdraft {
namespace {

using namespace kovexbase;

/// Holes that a tile holds, on average: few enough that each edge meets few, enough that the cuts stay few.
constexpr double KARO_DELIGI = 16;
/// Curved faces that a part of the body holds, on average, when it is cut for one view.
constexpr double PARCA_YUZU = 256;
/// How far a cut keeps from every hole's box, and how far it reaches beyond the face, in mm.
constexpr double KESIM_PAYI_MM = 1e-3;

struct Aralik {
  double alt = 0, ust = 0;
};

struct Delik {
  TopoDS_Wire tel;
  Aralik u, v;
};

/// Positions that pass between the intervals and divide them into about `dilim` groups of equal count.
std::vector<double> kesimler(std::vector<Aralik> araliklar, std::size_t dilim) {
  std::ranges::sort(araliklar, {}, &Aralik::alt);
  struct Bosluk {
    double yer;
    std::size_t oncekiler;  ///< Intervals below it.
  };
  std::vector<Bosluk> bosluklar;
  double ust = -kInfinity;
  for (std::size_t i = 0; i < araliklar.size(); ++i) {
    if (i > 0 && araliklar[i].alt - KESIM_PAYI_MM > ust + KESIM_PAYI_MM) {
      bosluklar.push_back({(ust + araliklar[i].alt) / 2, i});
    }
    ust = std::max(ust, araliklar[i].ust);
  }

  std::vector<double> secilen;
  for (std::size_t i = 1; i < dilim && !bosluklar.empty(); ++i) {
    const double hedef = static_cast<double>(i * araliklar.size()) / static_cast<double>(dilim);
    const auto uzaklik = [&](const Bosluk& b) { return std::abs(static_cast<double>(b.oncekiler) - hedef); };
    const double yer = std::ranges::min(bosluklar, {}, uzaklik).yer;
    if (secilen.empty() || secilen.back() != yer) secilen.push_back(yer);
  }
  return secilen;
}

/// The cell of the grid of cuts that holds the point.
std::pair<std::size_t, std::size_t> hucre(const std::vector<double>& ku, const std::vector<double>& kv, double u,
                                          double v) {
  return {static_cast<std::size_t>(std::ranges::upper_bound(ku, u) - ku.begin()),
          static_cast<std::size_t>(std::ranges::upper_bound(kv, v) - kv.begin())};
}

class Dilimleyici {
 public:
  explicit Dilimleyici(const TopoDS_Face& yuz)
      : yuz_(TopoDS::Face(yuz.Oriented(TopAbs_FORWARD))),
        yuzey_(BRep_Tool::Surface(yuz_, yer_)),
        tolerans_(BRep_Tool::Tolerance(yuz_)) {}

  /// The tiles, or nothing when the face needs none or cannot be cut. `parcalari` then holds the pieces of each edge
  /// of the outline that a cut met, for the faces beside it.
  std::optional<Sekiller> dilimle(std::vector<std::pair<TopoDS_Edge, Sekiller>>& parcalari) {
    if (BRepAdaptor_Surface(yuz_, /*R=*/false).GetType() != GeomAbs_Plane) return std::nullopt;
    const TopoDS_Wire dis = BRepTools::OuterWire(yuz_);
    if (dis.IsNull() || !delikleri_topla(dis)) return std::nullopt;

    const auto dilim =
        static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(delikler_.size()) / KARO_DELIGI)));
    std::vector<Aralik> us, vs;
    for (const Delik& delik : delikler_) {
      us.push_back(delik.u);
      vs.push_back(delik.v);
    }
    ku_ = kesimler(us, dilim);
    kv_ = kesimler(vs, dilim);
    if (ku_.empty() && kv_.empty()) return std::nullopt;
    return karolar(dis, parcalari);
  }

 private:
  /// False when a wire is not a hole of the face.
  bool delikleri_topla(const TopoDS_Wire& dis) {
    for (TopoDS_Iterator cocuk(yuz_); cocuk.More(); cocuk.Next()) {
      if (cocuk.Value().ShapeType() != TopAbs_WIRE) return false;
      const TopoDS_Wire tel = TopoDS::Wire(cocuk.Value());
      if (tel.IsSame(dis)) continue;
      Delik delik{tel};
      BRepTools::UVBounds(yuz_, tel, delik.u.alt, delik.u.ust, delik.v.alt, delik.v.ust);
      delikler_.push_back(delik);
    }
    return delikler_.size() + 1 >= COK_TELLI_YUZ;
  }

  TopoDS_Edge kesim(bool u_sabit, double yer, const Aralik& boy) const {
    const auto nokta = [&](double t) {
      return yuzey_->Value(u_sabit ? yer : t, u_sabit ? t : yer).Transformed(yer_.Transformation());
    };
    return BRepBuilderAPI_MakeEdge(nokta(boy.alt - KESIM_PAYI_MM), nokta(boy.ust + KESIM_PAYI_MM)).Edge();
  }

  TopoDS_Face bos_yuz(const std::vector<TopoDS_Wire>& teller) const {
    BRep_Builder yapici;
    TopoDS_Face yuz;
    yapici.MakeFace(yuz, yuzey_, yer_, tolerans_);
    for (const TopoDS_Wire& tel : teller) yapici.Add(yuz, tel);
    return yuz;
  }

  std::optional<Sekiller> karolar(const TopoDS_Wire& dis, std::vector<std::pair<TopoDS_Edge, Sekiller>>& parcalari) {
    Aralik yuz_u, yuz_v;
    BRepTools::UVBounds(yuz_, yuz_u.alt, yuz_u.ust, yuz_v.alt, yuz_v.ust);
    TopTools_ListOfShape nesne, araclar;
    nesne.Append(bos_yuz({dis}));
    for (const double u : ku_) araclar.Append(kesim(true, u, yuz_v));
    for (const double v : kv_) araclar.Append(kesim(false, v, yuz_u));
    BRepAlgoAPI_Splitter bolucu;
    bolucu.SetArguments(nesne);
    bolucu.SetTools(araclar);
    bolucu.Build();
    if (bolucu.HasErrors()) return std::nullopt;

    std::vector<TopoDS_Face> parcalar = yuzler(bolucu.Shape());
    std::vector<std::vector<TopoDS_Wire>> teller(parcalar.size());
    for (std::size_t i = 0; i < parcalar.size(); ++i) {
      if (parcalar[i].Orientation() != TopAbs_FORWARD) return std::nullopt;
      for (TopoDS_Iterator tel(parcalar[i]); tel.More(); tel.Next()) teller[i].push_back(TopoDS::Wire(tel.Value()));
    }
    if (!delikleri_dagit(parcalar, teller)) return std::nullopt;
    for (const TopoDS_Edge& kenar : tekil_kenarlar(dis)) {
      Sekiller parca;
      for (const TopoDS_Shape& yeni : bolucu.Modified(kenar)) parca.push_back(yeni);
      if (!parca.empty()) parcalari.emplace_back(TopoDS::Edge(kenar.Oriented(TopAbs_FORWARD)), std::move(parca));
    }

    Sekiller karolar;
    for (const auto& karo : teller) karolar.push_back(bos_yuz(karo));
    return karolar;
  }

  /// Adds each hole to the wires of the tile that holds its middle. False for a hole that none holds.
  bool delikleri_dagit(const std::vector<TopoDS_Face>& parcalar, std::vector<std::vector<TopoDS_Wire>>& teller) const {
    std::map<std::pair<std::size_t, std::size_t>, std::vector<std::size_t>> hucreler;
    for (std::size_t i = 0; i < parcalar.size(); ++i) {
      Aralik u, v;
      BRepTools::UVBounds(parcalar[i], u.alt, u.ust, v.alt, v.ust);
      hucreler[hucre(ku_, kv_, (u.alt + u.ust) / 2, (v.alt + v.ust) / 2)].push_back(i);
    }
    for (const Delik& delik : delikler_) {
      const gp_Pnt2d orta((delik.u.alt + delik.u.ust) / 2, (delik.v.alt + delik.v.ust) / 2);
      const auto& adaylar = hucreler[hucre(ku_, kv_, orta.X(), orta.Y())];
      const auto tutan = std::ranges::find_if(adaylar, [&](std::size_t i) {
        return adaylar.size() == 1 || BRepClass_FaceClassifier(parcalar[i], orta, tolerans_).State() == TopAbs_IN;
      });
      if (tutan == adaylar.end()) return false;
      teller[*tutan].push_back(delik.tel);
    }
    return true;
  }

  TopoDS_Face yuz_;
  TopLoc_Location yer_;
  Handle(Geom_Surface) yuzey_;
  double tolerans_;
  std::vector<Delik> delikler_;
  std::vector<double> ku_, kv_;
};

/// Adds the edges that two tiles share to the cuts.
void kesimleri_topla(const TopoDS_Compound& karolar, std::vector<TopoDS_Edge>& kesimler) {
  TopTools_IndexedDataMapOfShapeListOfShape kenar_yuzleri;
  TopExp::MapShapesAndAncestors(karolar, TopAbs_EDGE, TopAbs_FACE, kenar_yuzleri);
  for (int i = 1; i <= kenar_yuzleri.Extent(); ++i) {
    const TopTools_ListOfShape& yuzleri = kenar_yuzleri(i);
    if (yuzleri.Extent() == 2 && !yuzleri.First().IsSame(yuzleri.Last())) {
      kesimler.push_back(TopoDS::Edge(kenar_yuzleri.FindKey(i)));
    }
  }
}

/// The intervals along X and along Y that the body's curved faces take.
std::pair<std::vector<Aralik>, std::vector<Aralik>> egri_yuz_araliklari(const TopoDS_Shape& govde) {
  std::vector<Aralik> xs, ys;
  for (const TopoDS_Face& yuz : yuzler(govde)) {
    if (BRepAdaptor_Surface(yuz, /*R=*/false).GetType() == GeomAbs_Plane) continue;
    Bnd_Box kutu;
    BRepBndLib::AddOptimal(yuz, kutu, /*useTriangulation=*/false, /*useShapeTolerance=*/true);
    if (kutu.IsVoid()) continue;
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    kutu.Get(x0, y0, z0, x1, y1, z1);
    xs.push_back({x0, x1});
    ys.push_back({y0, y1});
  }
  return {xs, ys};
}

/// A square face on the plane X = yer (or Y = yer) that reaches beyond the box on every side.
TopoDS_Face kesim_duzlemi(bool x_sabit, double yer, const Bnd_Box& kutu) {
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  kutu.Get(x0, y0, z0, x1, y1, z1);
  const auto nokta = [&](double t, double z) { return x_sabit ? gp_Pnt(yer, t, z) : gp_Pnt(t, yer, z); };
  const double t0 = x_sabit ? y0 : x0, t1 = x_sabit ? y1 : x1;
  BRepBuilderAPI_MakePolygon cevre(nokta(t0, z0), nokta(t1, z0), nokta(t1, z1), nokta(t0, z1), /*Close=*/true);
  return BRepBuilderAPI_MakeFace(cevre.Wire(), /*OnlyPlane=*/true).Face();
}

/// The cuts along each axis that leave about `PARCA_YUZU` curved faces in each part.
std::pair<std::vector<double>, std::vector<double>> parca_kesimleri(const TopoDS_Shape& govde) {
  const auto [xs, ys] = egri_yuz_araliklari(govde);
  const double parca = static_cast<double>(xs.size()) / PARCA_YUZU;
  if (parca <= 1) return {};
  const bool ikisi = !kesimler(xs, 2).empty() && !kesimler(ys, 2).empty();
  const auto dilim = static_cast<std::size_t>(std::ceil(ikisi ? std::sqrt(parca) : parca));
  return {kesimler(xs, dilim), kesimler(ys, dilim)};
}

HlrGirdisi karolara_bol(const HlrGirdisi& girdi) {
  const TopoDS_Shape& govde = girdi.govde;
  if (!cok_telli_yuzu_var(govde)) return girdi;
  try {
    std::vector<TopoDS_Edge> kesimler;
    TopTools_IndexedMapOfShape tum_yuzler;
    TopExp::MapShapes(govde, TopAbs_FACE, tum_yuzler);
    const Handle(BRepTools_ReShape) degisim = new BRepTools_ReShape;
    bool degisti = false;
    for (int i = 1; i <= tum_yuzler.Extent(); ++i) {
      const TopoDS_Face& yuz = TopoDS::Face(tum_yuzler(i));
      std::vector<std::pair<TopoDS_Edge, Sekiller>> parcalari;
      std::optional<Sekiller> karolar = Dilimleyici(yuz).dilimle(parcalari);
      if (!karolar) continue;
      const TopoDS_Compound kaplari = kap(*karolar);
      kesimleri_topla(kaplari, kesimler);
      degisim->Replace(yuz.Oriented(TopAbs_FORWARD), kaplari);
      // The faces beside the tiles take the same pieces of their common edges, or those would be drawn twice.
      for (const auto& [kenar, parca] : parcalari) degisim->Replace(kenar, kap(parca));
      degisti = true;
    }
    if (!degisti) return girdi;
    // A cut given with the body may have been cut again where it meets a tile.
    for (const TopoDS_Edge& kesim : girdi.kesimler) {
      for (TopExp_Explorer yeni(degisim->Value(kesim), TopAbs_EDGE); yeni.More(); yeni.Next()) {
        kesimler.push_back(TopoDS::Edge(yeni.Current()));
      }
    }
    return {degisim->Apply(govde), std::move(kesimler)};
  } catch (const Standard_Failure&) {
    return girdi;
  }
}

}  // namespace

HlrGirdisi hlr_girdisi(const TopoDS_Shape& govde) { return karolara_bol({govde}); }

std::vector<HlrGirdisi> hlr_parcalari(const TopoDS_Shape& govde) {
  if (!cok_telli_yuzu_var(govde)) return {{govde}};
  try {
    const auto [xler, yler] = parca_kesimleri(govde);
    if (xler.empty() && yler.empty()) return {hlr_girdisi(govde)};
    Bnd_Box kutu;
    BRepBndLib::Add(govde, kutu);
    kutu.Enlarge(1);
    TopTools_ListOfShape nesne, araclar;
    nesne.Append(govde);
    for (const double x : xler) araclar.Append(kesim_duzlemi(true, x, kutu));
    for (const double y : yler) araclar.Append(kesim_duzlemi(false, y, kutu));
    BRepAlgoAPI_Splitter bolucu;
    bolucu.SetArguments(nesne);
    bolucu.SetTools(araclar);
    bolucu.Build();
    if (bolucu.HasErrors()) return {hlr_girdisi(govde)};

    TopTools_IndexedMapOfShape kesim_kenarlari;
    for (const TopoDS_Shape& arac : araclar) {
      for (const TopoDS_Shape& parca : bolucu.Modified(arac)) TopExp::MapShapes(parca, TopAbs_EDGE, kesim_kenarlari);
    }
    std::vector<HlrGirdisi> parcalar;
    for (const TopoDS_Shape& kati : katilar(bolucu.Shape())) {
      HlrGirdisi parca{kati};
      for (const TopoDS_Shape& kenar : alt_sekiller(kati, TopAbs_EDGE)) {
        if (kesim_kenarlari.Contains(kenar)) parca.kesimler.push_back(TopoDS::Edge(kenar));
      }
      parcalar.push_back(karolara_bol(parca));
    }
    if (parcalar.empty()) return {hlr_girdisi(govde)};
    return parcalar;
  } catch (const Standard_Failure&) {
    return {hlr_girdisi(govde)};
  }
}

}  // namespace morvel::kovexdraft
