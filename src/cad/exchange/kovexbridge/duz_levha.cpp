// Flat plates: the largest plane face, the face opposite it, and a volume that their distance accounts for. The cut
// contour is taken in the frame of that face's plane: the face itself where every side stands square to it, else the
// shadow of the whole solid, from its sections between the skins.
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <ProjLib.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Vec.hxx>
#include <numbers>
#include <optional>

#include "base/geometry.h"
#include "base/geos.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/exchange/kovexbridge/yandan.h"
#include "cad/exchange/kovexbridge/yuzler.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "formats/dxffile/dxffile.h"
#include "geometry/sheetgeom/levha_olculeri.h"
#include "geometry/sheetgeom/sheetgeom.h"

namespace morvel::kovexbridge {
namespace {

constexpr double EN_AZ_HACIM = 1.0;  // mm³
/// The faces of a STEP text find a pocket or a step by its floor and take such a plate for no sheet part; the
/// kernel's reading has no such eye, and refuses a solid whose steel falls a fifth short of its blank. Chamfers and
/// weld preparations take less.
constexpr double DOLULUK_ALT = 0.8;
constexpr double KALINLIK_PAYI = 0.11;  // mm, against a known thickness
constexpr double SAPMA = 0.01;          // mm, for curved edges: the cut holds 0.05
constexpr double DUZLEMDE = 1 - 1e-9;   // of a circle's axis along the plate's normal
constexpr double TASMA = 0.01;          // mm: a blank's outline and holes are held to each other within it
/// The sections that one plate's blank is looked for in; a plate with more levels of faces between its skins is cut
/// by its skins and its middle alone.
constexpr std::size_t EN_COK_KESIT = 32;

using DuzlemYuz = DuzlemYuzu;

/// The path as it is cut: with arcs where one is known, else the polygon of its points.
dxffile::Polyline cizilen_yol(const std::vector<LevhaKosesi>& yol, const Points2& noktalar) {
  dxffile::Polyline cizgi{.closed = true};
  if (yol.size() < 2) {
    for (const Vec2 nokta : noktalar) cizgi.vertices.push_back({nokta});
  } else {
    for (const LevhaKosesi& kose : yol) cizgi.vertices.push_back({kose.nokta, kose.bukey});
  }
  return cizgi;
}

/// The box of the path as it is cut: an arc reaches past the points along it.
Box2 cizilen_kutu(const std::vector<LevhaKosesi>& yol, const Points2& noktalar) {
  const dxffile::Entity cizilen = dxffile::make_entity(cizilen_yol(yol, noktalar));
  return dxffile::bounding_box({}, std::span(&cizilen, 1)).value_or(Box2::of(noktalar));
}

/// Largest first; faces of equal area in the explorer's order.
std::vector<DuzlemYuz> duzlem_yuzler(const KatiOlculeri& olculer) {
  std::vector<DuzlemYuz> yuzler = olculer.duzlemler();
  std::ranges::stable_sort(yuzler, std::greater{}, &DuzlemYuz::alan);
  return yuzler;
}

/// The plate's thickness on the face, as the faces of a STEP text give it (sheetgeom::levha_kalinligi); 0 where the
/// face is no plate's skin.
double karsi_uzaklik(const std::vector<DuzlemYuz>& yuzler, std::size_t sira) {
  const DuzlemYuz& ref = yuzler[sira];
  std::vector<sheetgeom::KarsiAday> digerleri;
  for (std::size_t j = 0; j < yuzler.size(); ++j) {
    if (j == sira) continue;
    digerleri.push_back(
        {yuzler[j].alan, ref.normal.Dot(yuzler[j].normal), ref.duzlem.Distance(yuzler[j].duzlem.Location())});
  }
  return sheetgeom::levha_kalinligi(ref.alan, digerleri).value_or(0.0);
}

/// A square of the plane `derinlik` below the skin `ref` about a corner of the solid's box, as wide as its diagonal
/// every way: it holds the box.
TopoDS_Face kesit_karesi(const TopoDS_Shape& kati, const DuzlemYuz& ref, double derinlik) {
  gp_Pln duzlem = ref.duzlem;
  duzlem.Translate(gp_Vec(ref.normal) * (-derinlik));
  Bnd_Box kutu;
  BRepBndLib::Add(kati, kutu);
  const double yari = std::sqrt(kutu.SquareExtent()) + 1;
  const gp_Pnt2d merkez = ProjLib::Project(duzlem, kutu.CornerMin());
  return BRepBuilderAPI_MakeFace(duzlem, merkez.X() - yari, merkez.X() + yari, merkez.Y() - yari, merkez.Y() + yari);
}

/// The faces in which the solid meets the plane `derinlik` below the skin `ref`.
std::vector<TopoDS_Face> kesit_yuzleri(const TopoDS_Shape& kati, const DuzlemYuz& ref, double derinlik) {
  BRepAlgoAPI_Common kesit(kati, kesit_karesi(kati, ref, derinlik));
  std::vector<TopoDS_Face> yuzler;
  if (!kesit.IsDone()) return yuzler;
  for (TopExp_Explorer gezgin(kesit.Shape(), TopAbs_FACE); gezgin.More(); gezgin.Next())
    yuzler.push_back(TopoDS::Face(gezgin.Current()));
  return yuzler;
}

/// The same at each depth. Planes that lie apart beyond the file's tolerance are cut at once, as the kernel then meets
/// the whole solid once; each face of the cut goes to the depth of its plane.
std::vector<std::vector<TopoDS_Face>> kesitlerin_yuzleri(const TopoDS_Shape& kati, const DuzlemYuz& ref,
                                                         std::span<const double> derinlikler) {
  std::vector<std::vector<TopoDS_Face>> sonuc(derinlikler.size());
  const double ayrik = 2 * kati_toleransi(kati);
  const bool ayri =
      std::ranges::is_sorted(derinlikler) &&
      std::ranges::adjacent_find(derinlikler, [&](double a, double b) { return b - a <= ayrik; }) == derinlikler.end();
  const auto birer_birer = [&] {
    for (std::size_t i = 0; i < derinlikler.size(); ++i) sonuc[i] = kesit_yuzleri(kati, ref, derinlikler[i]);
    return sonuc;
  };
  if (!ayri) return birer_birer();
  TopTools_ListOfShape nesneler;
  nesneler.Append(kati);
  TopTools_ListOfShape kareler;
  for (const double derinlik : derinlikler) kareler.Append(kesit_karesi(kati, ref, derinlik));
  BRepAlgoAPI_Common kesit;
  kesit.SetArguments(nesneler);
  kesit.SetTools(kareler);
  kesit.Build();
  if (!kesit.IsDone()) return birer_birer();
  for (TopExp_Explorer gezgin(kesit.Shape(), TopAbs_FACE); gezgin.More(); gezgin.Next()) {
    const TopoDS_Face yuz = TopoDS::Face(gezgin.Current());
    const BRepAdaptor_Surface yuzey(yuz, false);
    if (yuzey.GetType() != GeomAbs_Plane) continue;
    const double derinlik = ref.duzlem.Distance(yuzey.Plane().Location());
    const auto en_yakin = std::ranges::min_element(derinlikler, {}, [&](double d) { return std::abs(d - derinlik); });
    sonuc[static_cast<std::size_t>(en_yakin - derinlikler.begin())].push_back(yuz);
  }
  return sonuc;
}

/// The one face in which the solid meets the plane midway between the skins; none where it meets it in several.
std::optional<TopoDS_Face> orta_kesit(const TopoDS_Shape& kati, const DuzlemYuz& ref, double t) {
  std::vector<TopoDS_Face> yuzler = kesit_yuzleri(kati, ref, t / 2);
  if (yuzler.size() != 1) return std::nullopt;
  return yuzler.front();
}

/// Whether the solid's volume is the steel of a plate of thickness `t` on the face: no more than its area times `t`,
/// as the faces of a STEP text judge an unbent plate (sheetgeom::celigi_tutar), and not much less, besides what holes
/// drilled in from its sides take. Where the plate's sides stand outside the face, as where its edges are rounded on
/// both skins, the area is its section at mid-thickness.
bool doluluk_uygun(const TopoDS_Shape& kati, double hacim, const DuzlemYuz& yuz, double t) {
  const auto tutar = [&](double alan) { return sheetgeom::celigi_tutar(alan, t, hacim, 0, /*bukulu=*/false); };
  std::optional<double> yandan;
  const auto dolu = [&](double alan) {
    if (hacim >= DOLULUK_ALT * alan * t) return true;
    if (!yandan) yandan = delik_celigi(kati, yuz, t, [](const gp_Pnt&) { return false; });
    return hacim + *yandan >= DOLULUK_ALT * alan * t;
  };
  const auto uygun = [&](double alan) { return dolu(alan) && tutar(alan); };
  if (uygun(yuz.alan)) return true;
  if (tutar(yuz.alan)) return false;  // Short of steel: a wider section would hold still less.
  const std::optional<TopoDS_Face> orta = orta_kesit(kati, yuz, t);
  if (!orta) return false;
  return uygun(kovexbase::yuzey_alani(*orta));
}

struct Secim {
  std::size_t sira = 0;
  double t = 0;
};

std::optional<Secim> referans_sec(const TopoDS_Shape& kati, const std::vector<DuzlemYuz>& yuzler, double hacim,
                                  std::span<const double> kalinliklar) {
  if (kalinliklar.empty()) {
    const double t = karsi_uzaklik(yuzler, 0);
    if (t == 0 || !doluluk_uygun(kati, hacim, yuzler[0], t)) return std::nullopt;
    return Secim{0, t};
  }
  std::optional<Secim> secim;
  for (std::size_t sira = 0; sira < yuzler.size(); ++sira) {
    const double u = karsi_uzaklik(yuzler, sira);
    if (u == 0) continue;
    const bool bilinen = std::ranges::any_of(kalinliklar, [&](double k) { return std::abs(u - k) <= KALINLIK_PAYI; });
    if (!bilinen || !doluluk_uygun(kati, hacim, yuzler[sira], u)) continue;
    if (!secim || u > secim->t) secim = Secim{sira, u};
  }
  return secim;
}

class Cerceve {
 public:
  Cerceve(const TopoDS_Face& yuz, const gp_Pln& duzlem)
      : yuz_(yuz),
        kok_(duzlem.Position().Location()),
        ex_(duzlem.Position().XDirection()),
        ey_(duzlem.Position().YDirection()) {}

  Vec2 iki(const gp_Pnt& p) const {
    const gp_XYZ d = p.XYZ() - kok_.XYZ();
    return {d.Dot(ex_.XYZ()), d.Dot(ey_.XYZ())};
  }

  struct Tel {
    Points2 noktalar;
    std::optional<LevhaDairesi> daire;
    std::vector<LevhaKosesi> yol;  ///< With arcs of circles whole.
  };

  /// The bulge of a circle's edge in this frame, from its start as the wire runs it.
  double bukey(const BRepAdaptor_Curve& egri, bool ters) const {
    const gp_Dir eksen = egri.Circle().Axis().Direction();
    const bool sola = eksen.Dot(ex_.Crossed(ey_)) > 0;
    const double donus = (egri.LastParameter() - egri.FirstParameter()) * (sola == ters ? -1 : 1);
    return std::tan(donus / 4);
  }

  /// No value when a curved edge cannot be sampled.
  std::optional<Tel> tel_noktalari(const TopoDS_Wire& tel) const {
    Tel sonuc;
    int kenar_sayisi = 0;
    for (BRepTools_WireExplorer gezgin(tel, yuz_); gezgin.More(); gezgin.Next()) {
      ++kenar_sayisi;
      const TopoDS_Edge& kenar = gezgin.Current();
      const BRepAdaptor_Curve egri(kenar);
      std::vector<gp_Pnt> noktalar;
      if (egri.GetType() == GeomAbs_Line) {
        noktalar = {egri.Value(egri.FirstParameter()), egri.Value(egri.LastParameter())};
      } else {
        GCPnts_QuasiUniformDeflection ornek(egri, SAPMA);
        if (!ornek.IsDone() || ornek.NbPoints() < 2) return std::nullopt;
        for (int i = 1; i <= ornek.NbPoints(); ++i) noktalar.push_back(ornek.Value(i));
        if (egri.GetType() == GeomAbs_Circle && egri.IsClosed()) {
          const gp_Circ cember = egri.Circle();
          sonuc.daire = LevhaDairesi{iki(cember.Location()), cember.Radius()};
        }
      }
      const bool ters = kenar.Orientation() == TopAbs_REVERSED;
      if (ters) std::ranges::reverse(noktalar);
      for (std::size_t i = 0; i + 1 < noktalar.size(); ++i) sonuc.noktalar.push_back(iki(noktalar[i]));
      // An arc in the plate's plane is cut as one; a spline as its points.
      const bool yay = egri.GetType() == GeomAbs_Circle &&
                       std::abs(egri.Circle().Axis().Direction().Dot(ex_.Crossed(ey_))) > DUZLEMDE;
      if (yay) {
        sonuc.yol.push_back({iki(noktalar.front()), bukey(egri, ters)});
      } else {
        for (std::size_t i = 0; i + 1 < noktalar.size(); ++i) sonuc.yol.push_back({iki(noktalar[i])});
      }
    }
    if (kenar_sayisi != 1) sonuc.daire.reset();
    return sonuc;
  }

 private:
  TopoDS_Face yuz_;
  gp_Pnt kok_;
  gp_Dir ex_;
  gp_Dir ey_;
};

/// Whether every face of the solid stands square to the plate or lies in one of its skins: a plate cut by a laser and
/// drilled straight through. Its skin is then its blank, and no section need be taken.
bool dik_kenarli(const TopoDS_Shape& kati, const DuzlemYuz& ref, double t) {
  const double pay = std::max(TASMA, kati_toleransi(kati));
  for (TopExp_Explorer gezgin(kati, TopAbs_FACE); gezgin.More(); gezgin.Next()) {
    const BRepAdaptor_Surface yuzey(TopoDS::Face(gezgin.Current()));
    if (yuzey.GetType() == GeomAbs_Plane) {
      const gp_Pln duzlem = yuzey.Plane();
      const double yon = std::abs(duzlem.Axis().Direction().Dot(ref.normal));
      if (yon < 1 - DUZLEMDE) continue;
      const double derinlik = ref.duzlem.Distance(duzlem.Location());
      if (yon > DUZLEMDE && (derinlik <= pay || std::abs(derinlik - t) <= pay)) continue;
      return false;
    }
    if (yuzey.GetType() == GeomAbs_Cylinder && std::abs(yuzey.Cylinder().Axis().Direction().Dot(ref.normal)) > DUZLEMDE)
      continue;
    return false;
  }
  return true;
}

/// The depths below the skin `ref` at which the solid is cut to find its blank: a hair inside each skin, the middle,
/// and a hair either side of every face that lies parallel between the skins, as a ledge's floor. Between two such
/// depths a side of the plate either stands square, so that any section there gives it, or is a rounded or bevelled
/// edge, whose widest point lies at one of its ends or, rounded on both skins, in the middle.
std::vector<double> kesit_derinlikleri(const std::vector<DuzlemYuz>& yuzler, const DuzlemYuz& ref, double t,
                                       double kenar) {
  std::vector<double> derinlikler{kenar, t / 2, t - kenar};
  for (const DuzlemYuz& yuz : yuzler) {
    if (std::abs(yuz.normal.Dot(ref.normal)) < DUZLEMDE) continue;
    const double d = ref.duzlem.Distance(yuz.duzlem.Location());
    if (d <= 2 * kenar || d >= t - 2 * kenar) continue;
    derinlikler.push_back(d - kenar);
    derinlikler.push_back(d + kenar);
  }
  std::ranges::sort(derinlikler);
  const auto [bas, son] = std::ranges::unique(derinlikler, [&](double a, double b) { return b - a < kenar / 2; });
  derinlikler.erase(bas, son);
  if (derinlikler.size() > EN_COK_KESIT) derinlikler = {kenar, t / 2, t - kenar};
  return derinlikler;
}

/// One face of a section, its outline and holes in the plate's frame.
struct KesitYuzu {
  TopoDS_Face yuz;
  Points2 dis;
  std::vector<std::pair<TopoDS_Wire, Points2>> delikler;
};

/// The section of the solid in its faces at one depth; none where a wire of it cannot be sampled.
std::optional<std::vector<KesitYuzu>> kesit(const std::vector<TopoDS_Face>& yuzler, const DuzlemYuz& ref) {
  std::vector<KesitYuzu> sonuc;
  for (const TopoDS_Face& yuz : yuzler) {
    const Cerceve cerceve(yuz, ref.duzlem);
    const TopoDS_Wire dis_tel = BRepTools::OuterWire(yuz);
    KesitYuzu parca{yuz, {}, {}};
    for (TopExp_Explorer gezgin(yuz, TopAbs_WIRE); gezgin.More(); gezgin.Next()) {
      const TopoDS_Wire tel = TopoDS::Wire(gezgin.Current());
      const std::optional<Cerceve::Tel> noktalar = cerceve.tel_noktalari(tel);
      if (!noktalar) return std::nullopt;
      if (tel.IsSame(dis_tel)) {
        parca.dis = noktalar->noktalar;
      } else if (noktalar->noktalar.size() >= 3) {
        parca.delikler.emplace_back(tel, noktalar->noktalar);
      }
    }
    if (parca.dis.size() >= 3) sonuc.push_back(std::move(parca));
  }
  return sonuc;
}

geos::Geometry cokgen(const Points2& dis, std::span<const Points2> delikler = {}) {
  const geos::Geometry sekil = geos::Geometry::polygon(dis, delikler);
  return sekil.valid() ? sekil : sekil.buffer(0);
}

/// The blank of a plate: its outline, the shadow of the whole solid on the skins' plane, and its holes, the openings
/// that go through it at their narrowest. Where one face of a section holds every other's outline, the outline is
/// that face's, with its arcs; else the union of them all, as points.
struct Bos {
  std::optional<TopoDS_Face> dis_yuzu;
  Points2 dis;
  std::vector<std::pair<TopoDS_Face, TopoDS_Wire>> delikler;
};

/// Whether a hole of one section is open at another: no steel of that section lies within it, short of the cut's
/// tolerance at its rim.
bool acik_mi(const Points2& delik, const std::vector<KesitYuzu>& kesit) {
  const Box2 kutu = Box2::of(delik);
  const geos::Geometry ic = cokgen(delik).buffer(-TASMA);
  for (const KesitYuzu& yuz : kesit) {
    const Box2 yuzun = Box2::of(yuz.dis);
    if (kutu.max.x < yuzun.min.x || kutu.min.x > yuzun.max.x || kutu.max.y < yuzun.min.y || kutu.min.y > yuzun.max.y)
      continue;
    if (!cokgen(yuz.dis).intersects(ic)) continue;
    const bool icinde = std::ranges::any_of(yuz.delikler, [&](const auto& diger) {
      const Box2 digerinin = Box2::of(diger.second);
      return digerinin.min.x <= kutu.min.x + TASMA && digerinin.min.y <= kutu.min.y + TASMA &&
             digerinin.max.x >= kutu.max.x - TASMA && digerinin.max.y >= kutu.max.y - TASMA &&
             cokgen(diger.second).buffer(TASMA).contains(ic);
    });
    if (!icinde) return false;
  }
  return true;
}

std::optional<Bos> bos_kesitlerden(const TopoDS_Shape& kati, const std::vector<DuzlemYuz>& yuzler, const DuzlemYuz& ref,
                                   double t) {
  const double kenar = std::min(std::max(TASMA, 2 * kati_toleransi(kati)), t / 8);
  std::vector<std::vector<KesitYuzu>> kesitler;
  const std::vector<double> derinlikler = kesit_derinlikleri(yuzler, ref, t, kenar);
  for (const std::vector<TopoDS_Face>& kesit_yuzu : kesitlerin_yuzleri(kati, ref, derinlikler)) {
    std::optional<std::vector<KesitYuzu>> bulunan = kesit(kesit_yuzu, ref);
    if (!bulunan) return std::nullopt;
    if (!bulunan->empty()) kesitler.push_back(std::move(*bulunan));
  }
  const KesitYuzu* en_genis = nullptr;
  std::vector<geos::Geometry> hatlar;
  for (const std::vector<KesitYuzu>& kesit : kesitler) {
    for (const KesitYuzu& yuz : kesit) {
      hatlar.push_back(cokgen(yuz.dis));
      if (!en_genis || geom::area(yuz.dis) > geom::area(en_genis->dis)) en_genis = &yuz;
    }
  }
  if (!en_genis) return std::nullopt;
  Bos bos;
  const geos::Geometry genis = cokgen(en_genis->dis).buffer(TASMA);
  if (std::ranges::all_of(hatlar, [&](const geos::Geometry& hat) { return genis.contains(hat); })) {
    bos.dis_yuzu = en_genis->yuz;
    bos.dis = en_genis->dis;
  } else {
    const std::vector<geos::Geometry> parcalar = geos::unary_union(hatlar).parts();
    if (parcalar.empty()) return std::nullopt;
    bos.dis = order::first_max(parcalar, &geos::Geometry::area)->exterior();
    if (!bos.dis.empty()) bos.dis.pop_back();
  }
  // Each opening once, at its narrowest: the one hole of it that is open at every depth.
  std::vector<Points2> alinan;
  for (const std::vector<KesitYuzu>& kesit : kesitler) {
    for (const KesitYuzu& yuz : kesit) {
      for (const auto& [tel, delik] : yuz.delikler) {
        const bool her_yerde = std::ranges::all_of(kesitler, [&](const auto& diger) { return acik_mi(delik, diger); });
        const geos::Geometry ic = cokgen(delik).buffer(-TASMA);
        const bool alindi = std::ranges::any_of(
            alinan, [&](const Points2& onceki) { return cokgen(onceki).buffer(TASMA).contains(ic); });
        if (!her_yerde || alindi) continue;
        alinan.push_back(delik);
        bos.delikler.emplace_back(yuz.yuz, tel);
      }
    }
  }
  return bos;
}

/// The faces that lie parallel between the skins, beyond the file's tolerance, and rim no hole of the blank: the
/// floors of pockets, rebates and marks, with the steel over each to the skin that it faces (sheetgeom::kor_yuzler).
/// A counterbore's floor rims its bore, within half the plate's thickness.
struct DelikYeri {
  Box2 kutu;
  Vec2 orta;
};

/// A face's loops in the frame of `duzlem`, the outer first; none where a curved edge cannot be sampled.
std::optional<std::vector<Points2>> halkalari(const DuzlemYuz& yuz, const gp_Pln& duzlem) {
  const Cerceve cerceve(yuz.yuz, duzlem);
  const TopoDS_Wire dis = BRepTools::OuterWire(yuz.yuz);
  std::vector<Points2> sonuc(1);
  for (TopExp_Explorer gezgin(yuz.yuz, TopAbs_WIRE); gezgin.More(); gezgin.Next()) {
    const TopoDS_Wire tel = TopoDS::Wire(gezgin.Current());
    std::optional<Cerceve::Tel> noktalar = cerceve.tel_noktalari(tel);
    if (!noktalar) return std::nullopt;
    if (tel.IsSame(dis)) {
      sonuc[0] = std::move(noktalar->noktalar);
    } else {
      sonuc.push_back(std::move(noktalar->noktalar));
    }
  }
  return sonuc;
}

bool celikte(Vec2 p, const std::vector<Points2>& halkalar) {
  return geom::inside(p, halkalar[0]) &&
         std::none_of(halkalar.begin() + 1, halkalar.end(), [&](const Points2& ic) { return geom::inside(p, ic); });
}

/// Whether nothing of the solid stands between a floor and the skin that it faces: a counterbore's floor is seen
/// from its skin through the counterbore, where the inner face of a channel's flange, the channel lying flat about an
/// opening, looks at the other flange and the other skin. The floor is probed halfway from a corner of its outline to
/// the nearest point of its holes' loops.
bool ustu_acik(const std::vector<DuzlemYuz>& yuzler, const DuzlemYuz& ref, const DuzlemYuz& taban, double derinlik,
               bool ustten, double t, double pay) {
  const std::optional<std::vector<Points2>> tabanin = halkalari(taban, ref.duzlem);
  if (!tabanin || tabanin->size() < 2) return false;
  std::optional<Vec2> nokta;
  for (const Vec2 kose : (*tabanin)[0]) {
    std::optional<Vec2> yakin;
    for (auto ic = tabanin->begin() + 1; ic != tabanin->end(); ++ic) {
      for (const Vec2 q : *ic) {
        if (!yakin || (q - kose).length() < (*yakin - kose).length()) yakin = q;
      }
    }
    const Vec2 orta = (kose + *yakin) * 0.5;
    if (celikte(orta, *tabanin)) {
      nokta = orta;
      break;
    }
  }
  if (!nokta) return false;
  for (const DuzlemYuz& yuz : yuzler) {
    if (yuz.yuz.IsSame(taban.yuz) || std::abs(yuz.normal.Dot(ref.normal)) < DUZLEMDE) continue;
    const double d = gp_Vec(yuz.duzlem.Location(), ref.duzlem.Location()).Dot(gp_Vec(ref.normal));
    const bool arada = ustten ? d >= -pay && d <= derinlik - pay : d >= derinlik + pay && d <= t + pay;
    if (!arada) continue;
    const std::optional<std::vector<Points2>> halkalar = halkalari(yuz, ref.duzlem);
    if (!halkalar || celikte(*nokta, *halkalar)) return false;
  }
  return true;
}

sheetgeom::KorYuzler kor_yuzler(const TopoDS_Shape& kati, const std::vector<DuzlemYuz>& yuzler, const DuzlemYuz& ref,
                                double t, std::span<const DelikYeri> delikler) {
  sheetgeom::KorYuzler kor;
  const double pay = std::max(TASMA, kati_toleransi(kati));
  for (const DuzlemYuz& yuz : yuzler) {
    const double yonu = yuz.normal.Dot(ref.normal);
    if (std::abs(yonu) < DUZLEMDE) continue;
    const double derinlik = ref.duzlem.Distance(yuz.duzlem.Location());
    if (derinlik <= pay || derinlik >= t - pay) continue;
    const Cerceve cerceve(yuz.yuz, ref.duzlem);
    const TopoDS_Wire dis_tel = BRepTools::OuterWire(yuz.yuz);
    bool delik_tabani = false;
    for (TopExp_Explorer gezgin(yuz.yuz, TopAbs_WIRE); gezgin.More() && !delik_tabani; gezgin.Next()) {
      const TopoDS_Wire tel = TopoDS::Wire(gezgin.Current());
      if (tel.IsSame(dis_tel)) continue;
      const std::optional<Cerceve::Tel> agiz = cerceve.tel_noktalari(tel);
      if (!agiz || agiz->noktalar.size() < 3) continue;
      const Box2 agzin = Box2::of(agiz->noktalar);
      delik_tabani = std::ranges::any_of(delikler, [&](const DelikYeri& delik) {
        const Box2& deligin = delik.kutu;
        return geom::inside(delik.orta, agiz->noktalar) && agzin.min.x >= deligin.min.x - t / 2 &&
               agzin.min.y >= deligin.min.y - t / 2 && agzin.max.x <= deligin.max.x + t / 2 &&
               agzin.max.y <= deligin.max.y + t / 2;
      });
    }
    // A floor facing the skin `ref` lies `derinlik` below it; one facing the other skin, `t − derinlik` above that.
    const double ustu = yonu > 0 ? derinlik : t - derinlik;
    if (delik_tabani) {
      // A floor about a hole that its skin does not see is no counterbore's: it is passed over, as the plate's own
      // steel, and the volume tells.
      if (ustu_acik(yuzler, ref, yuz, derinlik, yonu > 0, t, pay)) kor.agiz_mm3 += yuz.alan * ustu;
    } else {
      kor.ekle(yuz.alan, ustu);
    }
  }
  return kor;
}

/// The blank of the plate whose skin is `ref`: the skin itself where every side stands square to it, else what the
/// sections of the solid give, whatever its edges do between the skins (a ledge, a chamfer, a fillet on one skin
/// only). Cut by its skin or by its middle, a plate stepped on one skin came short by the step on every side.
std::optional<Bos> bos(const TopoDS_Shape& kati, const std::vector<DuzlemYuz>& yuzler, const DuzlemYuz& ref, double t) {
  if (!dik_kenarli(kati, ref, t)) return bos_kesitlerden(kati, yuzler, ref, t);
  Bos sonuc{ref.yuz, {}, {}};
  const TopoDS_Wire dis_tel = BRepTools::OuterWire(ref.yuz);
  for (TopExp_Explorer gezgin(ref.yuz, TopAbs_WIRE); gezgin.More(); gezgin.Next()) {
    const TopoDS_Wire tel = TopoDS::Wire(gezgin.Current());
    if (!tel.IsSame(dis_tel)) sonuc.delikler.emplace_back(ref.yuz, tel);
  }
  return sonuc;
}

}  // namespace

double levha_net_alani(const DuzLevha& levha) {
  double alan = geom::area(levha.dis);
  for (const LevhaDeligi& delik : levha.delikler) {
    if (const auto* daire = std::get_if<LevhaDairesi>(&delik)) {
      alan -= std::numbers::pi * daire->r * daire->r;
    } else {
      alan -= geom::area(std::get<Points2>(delik));
    }
  }
  return alan;
}

std::optional<DuzLevha> duz_levha(const TopoDS_Shape& kati, std::span<const double> kalinliklar) {
  return duz_levha(KatiOlculeri(kati), kalinliklar);
}

std::optional<DuzLevha> duz_levha(const KatiOlculeri& olculer, std::span<const double> kalinliklar) {
  const TopoDS_Shape& kati = olculer.kati();
  const double hacim = olculer.hacim();
  if (hacim < EN_AZ_HACIM) return std::nullopt;
  const std::vector<DuzlemYuz> yuzler = duzlem_yuzler(olculer);
  if (yuzler.size() < 2) return std::nullopt;
  const std::optional<Secim> secim = referans_sec(kati, yuzler, hacim, kalinliklar);
  if (!secim) return std::nullopt;

  const DuzlemYuz& ref = yuzler[secim->sira];
  const std::optional<Bos> blank = bos(kati, yuzler, ref, secim->t);
  if (!blank) return std::nullopt;
  std::optional<Cerceve::Tel> dis;
  if (blank->dis_yuzu) {
    dis = Cerceve(*blank->dis_yuzu, ref.duzlem).tel_noktalari(BRepTools::OuterWire(*blank->dis_yuzu));
  } else {
    dis = Cerceve::Tel{blank->dis, std::nullopt, {}};
  }
  if (!dis || dis->noktalar.size() < 3) return std::nullopt;

  std::vector<LevhaDeligi> delikler;
  std::vector<std::vector<LevhaKosesi>> delik_yollari;
  for (const auto& [yuz, tel] : blank->delikler) {
    const std::optional<Cerceve::Tel> delik = Cerceve(yuz, ref.duzlem).tel_noktalari(tel);
    if (!delik) return std::nullopt;
    if (delik->daire) {
      delikler.emplace_back(*delik->daire);
      delik_yollari.emplace_back();
    } else if (delik->noktalar.size() >= 3) {
      delikler.emplace_back(delik->noktalar);
      delik_yollari.push_back(delik->yol);
    }
  }

  // The holes' boxes and middles in the frame of the skin, for the floors that rim them.
  std::vector<DelikYeri> delik_yerleri;
  for (const LevhaDeligi& delik : delikler) {
    if (const auto* daire = std::get_if<LevhaDairesi>(&delik)) {
      const Vec2 r{daire->r, daire->r};
      delik_yerleri.push_back({Box2{daire->merkez - r, daire->merkez + r}, daire->merkez});
    } else {
      const Points2& noktalar = std::get<Points2>(delik);
      delik_yerleri.push_back({Box2::of(noktalar), geom::mean(noktalar)});
    }
  }

  const Box2 sinir = cizilen_kutu(dis->yol, dis->noktalar);
  const Vec2 kayma = sinir.min;
  const auto kaydir = [&](Points2 noktalar) {
    for (Vec2& nokta : noktalar) nokta = nokta - kayma;
    return noktalar;
  };
  DuzLevha levha{.kalinlik = num::round(secim->t, 2),
                 .en = num::round(std::min(sinir.width(), sinir.height()), 1),
                 .boy = num::round(std::max(sinir.width(), sinir.height()), 1),
                 .alan_mm2 = num::round(hacim / secim->t, 1),
                 .hacim_mm3 = num::round(hacim, 3),
                 .dis = kaydir(dis->noktalar)};
  for (LevhaDeligi& delik : delikler) {
    if (auto* daire = std::get_if<LevhaDairesi>(&delik)) {
      daire->merkez = daire->merkez - kayma;
    } else {
      delik = kaydir(std::get<Points2>(delik));
    }
  }
  levha.delikler = std::move(delikler);
  const auto kaydir_yol = [&](std::vector<LevhaKosesi> yol) {
    for (LevhaKosesi& kose : yol) kose.nokta = kose.nokta - kayma;
    return yol;
  };
  levha.dis_yolu = kaydir_yol(dis->yol);
  for (std::vector<LevhaKosesi>& yol : delik_yollari) levha.delik_yollari.push_back(kaydir_yol(std::move(yol)));
  const sheetgeom::KorYuzler kor = kor_yuzler(kati, yuzler, ref, secim->t, delik_yerleri);
  sheetgeom::CepKarari cep = sheetgeom::cep_karari(kor, levha.kalinlik, levha_net_alani(levha));
  levha.cep = std::move(cep.neden);
  levha.cep_notu = std::move(cep.not_);
  const Cerceve cerceve(ref.yuz, ref.duzlem);
  const auto deliklerde = [&](const gp_Pnt& p) {
    const Vec2 nokta = cerceve.iki(p) - kayma;
    return std::ranges::any_of(levha.delikler, [&](const LevhaDeligi& delik) {
      if (const auto* daire = std::get_if<LevhaDairesi>(&delik)) return nokta.distance(daire->merkez) < daire->r;
      return geom::inside(nokta, std::get<Points2>(delik));
    });
  };
  levha.delik_celigi_mm3 = kor.agiz_mm3 + delik_celigi(kati, ref, secim->t, deliklerde);
  return levha;
}

namespace {

/// A path with arcs where one is known, else the polygon of its points.
void yol_ciz(dxffile::Document& belge, const std::vector<LevhaKosesi>& yol, const Points2& noktalar) {
  belge.add(cizilen_yol(yol, noktalar));
}

}  // namespace

std::filesystem::path levha_dxf(const DuzLevha& levha, const std::filesystem::path& hedef) {
  dxffile::Document belge;
  belge.layers = {{.name = "BUKUM", .color = 6}};
  yol_ciz(belge, levha.dis_yolu, levha.dis);
  for (std::size_t i = 0; i < levha.delikler.size(); ++i) {
    const LevhaDeligi& delik = levha.delikler[i];
    if (const auto* daire = std::get_if<LevhaDairesi>(&delik)) {
      belge.add(dxffile::Circle{daire->merkez, daire->r});
    } else {
      yol_ciz(belge, i < levha.delik_yollari.size() ? levha.delik_yollari[i] : std::vector<LevhaKosesi>{},
              std::get<Points2>(delik));
    }
  }
  os::make_dirs(hedef.parent_path());
  dxffile::save(belge, hedef);
  return hedef;
}

}  // namespace morvel::kovexbridge
