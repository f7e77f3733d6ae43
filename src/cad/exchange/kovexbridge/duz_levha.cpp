// Flat plates: the largest plane face, the face opposite it, and a volume that their distance accounts for. The cut
// contour is taken in the frame of that face's plane, from the face, or from the section at mid-thickness where the
// plate's sides stand outside its faces.
#include <BRepAdaptor_Curve.hxx>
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
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/os/files.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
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
constexpr double TASMA = 0.01;          // mm that a side must stand outside the faces for the blank to be wider

using DuzlemYuz = DuzlemYuzu;

/// Largest first; faces of equal area in the explorer's order.
std::vector<DuzlemYuz> duzlem_yuzler(const TopoDS_Shape& kati) {
  std::vector<DuzlemYuz> yuzler = duzlem_yuzleri(kati);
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

/// The one face in which the solid meets the plane midway between the skins; none where it meets it in several.
std::optional<TopoDS_Face> orta_kesit(const TopoDS_Shape& kati, const DuzlemYuz& ref, double t) {
  gp_Pln orta = ref.duzlem;
  orta.Translate(gp_Vec(ref.normal) * (-t / 2));
  // A square of the plane about a corner of the solid's box, as wide as its diagonal every way: it holds the box.
  Bnd_Box kutu;
  BRepBndLib::Add(kati, kutu);
  const double yari = std::sqrt(kutu.SquareExtent()) + 1;
  const gp_Pnt2d merkez = ProjLib::Project(orta, kutu.CornerMin());
  const TopoDS_Face duzlem =
      BRepBuilderAPI_MakeFace(orta, merkez.X() - yari, merkez.X() + yari, merkez.Y() - yari, merkez.Y() + yari);
  BRepAlgoAPI_Common kesit(kati, duzlem);
  if (!kesit.IsDone()) return std::nullopt;
  std::optional<TopoDS_Face> yuz;
  for (TopExp_Explorer gezgin(kesit.Shape(), TopAbs_FACE); gezgin.More(); gezgin.Next()) {
    if (yuz) return std::nullopt;
    yuz = TopoDS::Face(gezgin.Current());
  }
  return yuz;
}

/// Whether the solid's volume is the steel of a plate of thickness `t` on the face: no more than its area times `t`,
/// as the faces of a STEP text judge an unbent plate (sheetgeom::celigi_tutar), and not much less. Where the plate's
/// sides stand outside the face, as where its edges are rounded on both skins, the area is its section at
/// mid-thickness.
bool doluluk_uygun(const TopoDS_Shape& kati, double hacim, const DuzlemYuz& yuz, double t) {
  const auto tutar = [&](double alan) { return sheetgeom::celigi_tutar(alan, t, hacim, 0, /*bukulu=*/false); };
  const auto uygun = [&](double alan) { return hacim >= DOLULUK_ALT * alan * t && tutar(alan); };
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

/// The box of a wire's points in the frame.
std::optional<Box2> tel_kutusu(const Cerceve& cerceve, const TopoDS_Wire& tel) {
  const std::optional<Cerceve::Tel> noktalar = cerceve.tel_noktalari(tel);
  if (!noktalar || noktalar->noktalar.size() < 3) return std::nullopt;
  return Box2::of(noktalar->noktalar);
}

/// The face that the blank is cut by: the skin, unless the plate's sides stand outside it, as where its edges are
/// rounded or bevelled on both skins. Then the section at mid-thickness is the blank that was cut before the edges
/// were shaped; cut by the skin, the plate came short by the rounding on every side.
TopoDS_Face kesim_yuzu(const TopoDS_Shape& kati, const DuzlemYuz& ref, double t, const Cerceve& cerceve) {
  const std::optional<Box2> yuzun = tel_kutusu(cerceve, BRepTools::OuterWire(ref.yuz));
  const std::optional<TopoDS_Face> orta = orta_kesit(kati, ref, t);
  if (!yuzun || !orta) return ref.yuz;
  const std::optional<Box2> ortanin = tel_kutusu(Cerceve(*orta, ref.duzlem), BRepTools::OuterWire(*orta));
  if (!ortanin) return ref.yuz;
  const bool tasiyor = ortanin->min.x < yuzun->min.x - TASMA || ortanin->min.y < yuzun->min.y - TASMA ||
                       ortanin->max.x > yuzun->max.x + TASMA || ortanin->max.y > yuzun->max.y + TASMA;
  return tasiyor ? *orta : ref.yuz;
}

}  // namespace

std::optional<DuzLevha> duz_levha(const TopoDS_Shape& kati, std::span<const double> kalinliklar) {
  const double hacim = kovexbase::hacim(kati);
  if (hacim < EN_AZ_HACIM) return std::nullopt;
  const std::vector<DuzlemYuz> yuzler = duzlem_yuzler(kati);
  if (yuzler.size() < 2) return std::nullopt;
  const std::optional<Secim> secim = referans_sec(kati, yuzler, hacim, kalinliklar);
  if (!secim) return std::nullopt;

  const DuzlemYuz& ref = yuzler[secim->sira];
  const TopoDS_Face yuz = kesim_yuzu(kati, ref, secim->t, Cerceve(ref.yuz, ref.duzlem));
  const Cerceve cerceve(yuz, ref.duzlem);
  const TopoDS_Wire dis_tel = BRepTools::OuterWire(yuz);
  const std::optional<Cerceve::Tel> dis = cerceve.tel_noktalari(dis_tel);
  if (!dis || dis->noktalar.size() < 3) return std::nullopt;

  std::vector<LevhaDeligi> delikler;
  std::vector<std::vector<LevhaKosesi>> delik_yollari;
  for (TopExp_Explorer gezgin(yuz, TopAbs_WIRE); gezgin.More(); gezgin.Next()) {
    const TopoDS_Wire tel = TopoDS::Wire(gezgin.Current());
    if (tel.IsSame(dis_tel)) continue;
    const std::optional<Cerceve::Tel> delik = cerceve.tel_noktalari(tel);
    if (!delik) return std::nullopt;
    if (delik->daire) {
      delikler.emplace_back(*delik->daire);
      delik_yollari.emplace_back();
    } else if (delik->noktalar.size() >= 3) {
      delikler.emplace_back(delik->noktalar);
      delik_yollari.push_back(delik->yol);
    }
  }

  const Box2 sinir = Box2::of(dis->noktalar);
  const Vec2 kayma = sinir.min;
  const auto kaydir = [&](Points2 noktalar) {
    for (Vec2& nokta : noktalar) nokta = nokta - kayma;
    return noktalar;
  };
  DuzLevha levha{.kalinlik = num::round(secim->t, 2),
                 .en = num::round(std::min(sinir.width(), sinir.height()), 1),
                 .boy = num::round(std::max(sinir.width(), sinir.height()), 1),
                 .alan_mm2 = num::round(hacim / secim->t, 1),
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
  return levha;
}

namespace {

/// A path with arcs where one is known, else the polygon of its points.
void yol_ciz(dxffile::Document& belge, const std::vector<LevhaKosesi>& yol, const Points2& noktalar) {
  if (yol.size() < 2) {
    belge.add_polyline(noktalar, true);
    return;
  }
  dxffile::Polyline cizgi{.closed = true};
  for (const LevhaKosesi& kose : yol) cizgi.vertices.push_back({kose.nokta, kose.bukey});
  belge.add(std::move(cizgi));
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
