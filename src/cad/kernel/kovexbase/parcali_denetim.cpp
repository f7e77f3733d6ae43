// A body analysed solid by solid and face by face, and a face with many holes group by group.
//
// The kernel's analysis of a body is made of checks that each look at one piece: a solid, and its shells in the
// solid's context; a face with its wires, edges and vertices in the face's context; an edge with its vertices. Only the
// shell's check looks across faces, and it looks at nothing else. So a body of solids is valid when its solids and
// shells pass and each face passes on its own.
//
// Within a face the kernel tests its wires pair by pair: whether they cross, and which lies inside which. Two holes
// whose boxes in the face's parameters lie apart by more than the tolerances can neither cross nor nest. When the outer
// wire bounds the face, holds every hole's box well inside its own and every hole's first point inside its loop, the
// face passes when the outer wire passes with each group of holes whose boxes chain together: every pair of wires that
// could disagree is then met by the kernel in some group. Faces that are not of this kind are analysed whole.
#include "cad/kernel/kovexbase/parcali_denetim.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListIteratorOfListOfStatus.hxx>
#include <BRepCheck_Shell.hxx>
#include <BRepCheck_Solid.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <Bnd_Box2d.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom_Plane.hxx>
#include <OSD_Parallel.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

namespace morvel::kovexbase {
namespace {

/// Holes per group: the kernel's work on a face grows with the square of its wires.
constexpr std::size_t GRUP_DELIK_SAYISI = 32;

/// How far apart two boxes must lie to keep their holes apart: this many times the largest tolerance of the face, and
/// no less than the minimum, in mm. A plane's parameters are lengths in mm.
constexpr double KUTU_PAYI_TOLERANS_KATI = 10;
constexpr double EN_AZ_KUTU_PAYI_MM = 1e-4;
constexpr double OLCEK_TOLERANSI = 1e-12;

/// Deeper compounds are left to the whole analysis.
constexpr int EN_COK_IC_ICE = 64;

struct Kutu {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool ayri(const Kutu& diger) const { return diger.x0 > x1 || diger.x1 < x0 || diger.y0 > y1 || diger.y1 < y0; }
};

/// A wire of a face, placed and oriented as the face holds it, with its widened box.
struct Tel {
  TopoDS_Wire tel;
  Kutu kutu;
};

/// The solids of a body and their faces, in the order in which the whole analysis meets them.
struct Parcalar {
  std::vector<TopoDS_Shape> katilar;
  std::vector<TopoDS_Face> yuzler;
};

bool hatasiz(const BRepCheck_ListOfStatus& durumlar) {
  for (BRepCheck_ListIteratorOfListOfStatus durum(durumlar); durum.More(); durum.Next()) {
    if (durum.Value() != BRepCheck_NoError) return false;
  }
  return true;
}

std::size_t tel_sayisi(const TopoDS_Shape& yuz) {
  std::size_t sayi = 0;
  for (TopoDS_Iterator tel(yuz); tel.More(); tel.Next()) ++sayi;
  return sayi;
}

/// False when the body holds anything but solids of shells of faces, in compounds.
bool topla(const TopoDS_Shape& sekil, Parcalar& parcalar, int derinlik) {
  if (sekil.ShapeType() == TopAbs_COMPOUND) {
    if (derinlik >= EN_COK_IC_ICE) return false;
    for (TopoDS_Iterator cocuk(sekil); cocuk.More(); cocuk.Next()) {
      if (!topla(cocuk.Value(), parcalar, derinlik + 1)) return false;
    }
    return true;
  }
  if (sekil.ShapeType() != TopAbs_SOLID) return false;
  parcalar.katilar.push_back(sekil);
  for (TopoDS_Iterator kabuk(sekil); kabuk.More(); kabuk.Next()) {
    if (kabuk.Value().ShapeType() != TopAbs_SHELL) return false;
    for (TopoDS_Iterator yuz(kabuk.Value()); yuz.More(); yuz.Next()) {
      if (yuz.Value().ShapeType() != TopAbs_FACE) return false;
      parcalar.yuzler.push_back(TopoDS::Face(yuz.Value()));
    }
  }
  return true;
}

/// What the whole analysis checks of a solid beyond its faces: the solid itself, and its shells in its context.
bool kati_ve_kabuklari_gecerli(const TopoDS_Solid& kati) {
  const Handle(BRepCheck_Solid) kati_sonucu = new BRepCheck_Solid(kati);
  if (!hatasiz(kati_sonucu->Status())) return false;
  for (TopoDS_Iterator kabuk(kati); kabuk.More(); kabuk.Next()) {
    const Handle(BRepCheck_Shell) kabuk_sonucu = new BRepCheck_Shell(TopoDS::Shell(kabuk.Value()));
    if (!hatasiz(kabuk_sonucu->Status())) return false;
    kabuk_sonucu->InContext(kati);
    if (kabuk_sonucu->IsStatusOnShape(kati) && !hatasiz(kabuk_sonucu->StatusOnShape(kati))) return false;
  }
  return true;
}

/// Whether the face lies on a plane whose parameters are lengths.
bool duzlemde(const TopoDS_Face& yuz) {
  TopLoc_Location konum;
  const Handle(Geom_Surface)& yuzey = BRep_Tool::Surface(yuz, konum);
  return !Handle(Geom_Plane)::DownCast(yuzey).IsNull() &&
         std::abs(std::abs(konum.Transformation().ScaleFactor()) - 1) < OLCEK_TOLERANSI;
}

double kutu_payi(const TopoDS_Face& yuz) {
  double tolerans = BRep_Tool::Tolerance(yuz);
  for (TopExp_Explorer kenar(yuz, TopAbs_EDGE); kenar.More(); kenar.Next()) {
    tolerans = std::max(tolerans, BRep_Tool::Tolerance(TopoDS::Edge(kenar.Current())));
  }
  for (TopExp_Explorer kose(yuz, TopAbs_VERTEX); kose.More(); kose.Next()) {
    tolerans = std::max(tolerans, BRep_Tool::Tolerance(TopoDS::Vertex(kose.Current())));
  }
  return std::max(EN_AZ_KUTU_PAYI_MM, KUTU_PAYI_TOLERANS_KATI * tolerans);
}

/// The box of a wire's curves in the face's parameters, widened by `pay`; nothing when an edge has no finite curve.
std::optional<Kutu> kutusu(const TopoDS_Wire& tel, const TopoDS_Face& yuz, double pay) {
  Bnd_Box2d kutu;
  for (TopExp_Explorer kenar(tel, TopAbs_EDGE); kenar.More(); kenar.Next()) {
    double bas = 0, son = 0;
    const Handle(Geom2d_Curve) egri = BRep_Tool::CurveOnSurface(TopoDS::Edge(kenar.Current()), yuz, bas, son);
    if (egri.IsNull() || Precision::IsInfinite(bas) || Precision::IsInfinite(son)) return std::nullopt;
    BndLib_Add2dCurve::Add(Geom2dAdaptor_Curve(egri, bas, son), 0, kutu);
  }
  if (kutu.IsVoid()) return std::nullopt;
  Kutu sonuc;
  kutu.Get(sonuc.x0, sonuc.y0, sonuc.x1, sonuc.y1);
  return Kutu{sonuc.x0 - pay, sonuc.y0 - pay, sonuc.x1 + pay, sonuc.y1 + pay};
}

bool sinir_teli(const TopoDS_Shape& cocuk) {
  return cocuk.ShapeType() == TopAbs_WIRE &&
         (cocuk.Orientation() == TopAbs_FORWARD || cocuk.Orientation() == TopAbs_REVERSED);
}

/// Nothing when a wire is met twice, or the face holds anything but bounding wires: that is the kernel's to judge.
std::optional<std::vector<Tel>> teller(const TopoDS_Face& yuz, double pay) {
  std::vector<Tel> sonuc;
  TopTools_MapOfShape gorulen;
  for (TopoDS_Iterator cocuk(yuz); cocuk.More(); cocuk.Next()) {
    if (!sinir_teli(cocuk.Value()) || !gorulen.Add(cocuk.Value())) return std::nullopt;
    const TopoDS_Wire tel = TopoDS::Wire(cocuk.Value());
    const std::optional<Kutu> kutu = kutusu(tel, yuz, pay);
    if (!kutu) return std::nullopt;
    sonuc.push_back({tel, *kutu});
  }
  return sonuc;
}

double alan(const Kutu& kutu) { return (kutu.x1 - kutu.x0) * (kutu.y1 - kutu.y0); }

/// The wire whose box holds every other box with `pay` to spare on each side; nothing when there is none.
std::optional<std::size_t> dis_tel(const std::vector<Tel>& teller, double pay) {
  const auto en_buyuk = std::max_element(teller.begin(), teller.end(),
                                         [](const Tel& a, const Tel& b) { return alan(a.kutu) < alan(b.kutu); });
  const Kutu& dis = en_buyuk->kutu;
  for (const Tel& tel : teller) {
    if (&tel == &*en_buyuk) continue;
    const Kutu& ic = tel.kutu;
    if (ic.x0 - dis.x0 <= pay || ic.y0 - dis.y0 <= pay || dis.x1 - ic.x1 <= pay || dis.y1 - ic.y1 <= pay) {
      return std::nullopt;
    }
  }
  return static_cast<std::size_t>(en_buyuk - teller.begin());
}

/// Whether the outer wire alone bounds a region, and the first point of every hole lies inside it, beyond `pay`.
bool delikler_dis_telin_icinde(const TopoDS_Face& yuz, const std::vector<Tel>& teller, std::size_t dis, double pay) {
  // The builder stores a wire relative to its face's place and orientation, so that the face gives it back as added.
  // Turned forward, the face then holds the wire as stored, which is how the kernel classifies wires.
  TopoDS_Face yalniz = TopoDS::Face(yuz.EmptyCopied());
  BRep_Builder().Add(yalniz, teller[dis].tel);
  yalniz.Orientation(TopAbs_FORWARD);
  BRepTopAdaptor_FClass2d siniflayici(yalniz, pay);
  if (siniflayici.PerformInfinitePoint() != TopAbs_OUT) return false;
  for (std::size_t sira = 0; sira < teller.size(); ++sira) {
    if (sira == dis) continue;
    const TopExp_Explorer kenar(teller[sira].tel, TopAbs_EDGE);
    if (!kenar.More()) return false;
    double bas = 0, son = 0;
    const Handle(Geom2d_Curve) egri = BRep_Tool::CurveOnSurface(TopoDS::Edge(kenar.Current()), yalniz, bas, son);
    if (egri.IsNull() || siniflayici.Perform(egri->Value((bas + son) / 2)) != TopAbs_IN) return false;
  }
  return true;
}

std::size_t koku(std::vector<std::size_t>& ust, std::size_t sira) {
  while (ust[sira] != sira) sira = ust[sira] = ust[ust[sira]];
  return sira;
}

/// The holes in groups of about `GRUP_DELIK_SAYISI`, each in the order of the face. Holes whose boxes overlap,
/// directly or through other holes, share a group; a sweep along u finds the overlaps.
std::vector<std::vector<std::size_t>> delik_gruplari(const std::vector<Tel>& teller, std::size_t dis) {
  std::vector<std::size_t> sirali;
  for (std::size_t sira = 0; sira < teller.size(); ++sira) {
    if (sira != dis) sirali.push_back(sira);
  }
  std::stable_sort(sirali.begin(), sirali.end(),
                   [&](std::size_t a, std::size_t b) { return teller[a].kutu.x0 < teller[b].kutu.x0; });

  std::vector<std::size_t> ust(teller.size());
  std::iota(ust.begin(), ust.end(), 0);
  std::vector<std::size_t> acik;
  for (const std::size_t sira : sirali) {
    const Kutu& kutu = teller[sira].kutu;
    std::erase_if(acik, [&](std::size_t onceki) { return teller[onceki].kutu.x1 < kutu.x0; });
    for (const std::size_t onceki : acik) {
      if (!teller[onceki].kutu.ayri(kutu)) ust[koku(ust, onceki)] = koku(ust, sira);
    }
    acik.push_back(sira);
  }

  // Components in the order of their first hole, packed into groups.
  std::vector<std::vector<std::size_t>> bilesenler(teller.size());
  for (std::size_t sira = 0; sira < teller.size(); ++sira) {
    if (sira != dis) bilesenler[koku(ust, sira)].push_back(sira);
  }
  std::stable_sort(bilesenler.begin(), bilesenler.end(),
                   [](const auto& a, const auto& b) { return !a.empty() && (b.empty() || a.front() < b.front()); });
  std::vector<std::vector<std::size_t>> gruplar;
  for (const std::vector<std::size_t>& bilesen : bilesenler) {
    if (bilesen.empty()) break;
    if (gruplar.empty() || gruplar.back().size() >= GRUP_DELIK_SAYISI) gruplar.emplace_back();
    gruplar.back().insert(gruplar.back().end(), bilesen.begin(), bilesen.end());
  }
  return gruplar;
}

/// A copy of the face, in its place and orientation, with its outer wire and one group of holes.
TopoDS_Face grup_yuzu(const TopoDS_Face& yuz, const std::vector<Tel>& teller, std::size_t dis,
                      std::vector<std::size_t> delikler) {
  delikler.push_back(dis);
  std::sort(delikler.begin(), delikler.end());
  TopoDS_Face sonuc = TopoDS::Face(yuz.EmptyCopied());
  const BRep_Builder kurucu;
  for (const std::size_t sira : delikler) kurucu.Add(sonuc, teller[sira].tel);
  return sonuc;
}

/// What the analysis of a face is split into: one face per group of holes, or the face itself.
std::vector<TopoDS_Shape> denetlenecekler(const TopoDS_Face& yuz, std::size_t tel_siniri) {
  if (tel_sayisi(yuz) < tel_siniri || !duzlemde(yuz)) return {yuz};
  const double pay = kutu_payi(yuz);
  const std::optional<std::vector<Tel>> tum = teller(yuz, pay);
  if (!tum) return {yuz};
  const std::optional<std::size_t> dis = dis_tel(*tum, pay);
  if (!dis || !delikler_dis_telin_icinde(yuz, *tum, *dis, pay)) return {yuz};
  const std::vector<std::vector<std::size_t>> gruplar = delik_gruplari(*tum, *dis);
  if (gruplar.empty()) return {yuz};
  std::vector<TopoDS_Shape> sonuc;
  for (const std::vector<std::size_t>& grup : gruplar) sonuc.push_back(grup_yuzu(yuz, *tum, *dis, grup));
  return sonuc;
}

/// Whether each piece passes: a solid with its shells, or a face with all it holds.
bool hepsi_gecerli(const std::vector<TopoDS_Shape>& parcalar) {
  std::atomic<bool> gecerli = true;
  OSD_Parallel::For(0, static_cast<int>(parcalar.size()), [&](int sira) {
    if (!gecerli.load(std::memory_order_relaxed)) return;
    const TopoDS_Shape& parca = parcalar[static_cast<std::size_t>(sira)];
    bool sonuc = false;
    try {
      sonuc = parca.ShapeType() == TopAbs_SOLID
                  ? kati_ve_kabuklari_gecerli(TopoDS::Solid(parca))
                  : BRepCheck_Analyzer(parca, /*GeomControls=*/true, /*theIsParallel=*/false).IsValid();
    } catch (...) {
      // Not proven; the whole analysis will tell.
    }
    if (!sonuc) gecerli.store(false, std::memory_order_relaxed);
  });
  return gecerli;
}

}  // namespace

bool cok_telli_yuzu_var(const TopoDS_Shape& sekil, std::size_t tel_siniri) {
  for (TopExp_Explorer yuz(sekil, TopAbs_FACE); yuz.More(); yuz.Next()) {
    if (tel_sayisi(yuz.Current()) >= tel_siniri) return true;
  }
  return false;
}

bool parcalarla_gecerli(const TopoDS_Shape& sekil, std::size_t tel_siniri) {
  if (sekil.IsNull()) return false;
  try {
    Parcalar parcalar;
    if (!topla(sekil, parcalar, 0)) return false;
    std::vector<TopoDS_Shape> isler = std::move(parcalar.katilar);
    for (const TopoDS_Face& yuz : parcalar.yuzler) {
      for (TopoDS_Shape& parca : denetlenecekler(yuz, tel_siniri)) isler.push_back(std::move(parca));
    }
    return hepsi_gecerli(isler);
  } catch (const Standard_Failure&) {
    return false;
  }
}

}  // namespace morvel::kovexbase
