// Measures, sub-shape lists and simple constructions over the kernel's own tools.
#include "cad/kernel/kovexbase/sekil.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <algorithm>
#include <cmath>

#include "cad/kernel/kovexbase/parcali_denetim.h"

namespace morvel::kovexbase {
namespace {

// A body with a void box has no diagonal to scale from, so it gets this fixed deflection.
constexpr double BOS_GOVDE_SAPMASI_MM = 0.08;
constexpr double EN_KUCUK_SAPMA_MM = 0.05;
// Share of the box diagonal taken as deflection. The floor above takes over below a diagonal of
// 0.05 / 0.0004 = 125 mm.
constexpr double KOSEGEN_BASINA_SAPMA = 0.0004;

// Counts what the walk meets, not distinct shapes: a face shared by two solids counts twice. A
// null shape gives 0.
std::size_t say(const TopoDS_Shape& sekil, TopAbs_ShapeEnum tur) {
  std::size_t sayi = 0;
  for (TopExp_Explorer gezgin(sekil, tur); gezgin.More(); gezgin.Next()) ++sayi;
  return sayi;
}

}  // namespace

GProp_GProps hacim_ozellikleri(const TopoDS_Shape& sekil) {
  GProp_GProps ozellikler;
  // Without a shape the properties stay as constructed, with a mass of 0, so the volume of "no
  // body" is 0 rather than an error.
  if (!sekil.IsNull()) BRepGProp::VolumeProperties(sekil, ozellikler, OLCU_DUYARLIGI);
  return ozellikler;
}

GProp_GProps yuzey_ozellikleri(const TopoDS_Shape& sekil) {
  GProp_GProps ozellikler;
  if (!sekil.IsNull()) BRepGProp::SurfaceProperties(sekil, ozellikler, OLCU_DUYARLIGI);
  return ozellikler;
}

// The kernel integrates at unit density, so the mass it reports is the volume itself; a weight
// still needs the density applied.
double isaretli_hacim(const TopoDS_Shape& sekil) { return hacim_ozellikleri(sekil).Mass(); }

double hacim(const TopoDS_Shape& sekil) { return std::abs(isaretli_hacim(sekil)); }

double yuzey_alani(const TopoDS_Shape& sekil) { return std::abs(yuzey_ozellikleri(sekil).Mass()); }

// Each face is checked on a thread of its own. The kernel compares each wire of a face with every other, so that a
// plate with thousands of holes would take longer to check than to cut: such a body is checked in pieces, and whatever
// the pieces cannot vouch for is left to the whole analysis.
bool gecerli(const TopoDS_Shape& sekil) {
  if (sekil.IsNull()) return false;
  // The wire count goes first, so a body whose faces all have fewer than 64 wires goes straight to
  // the whole analysis. Only a true from the pieces ends the check; a many-holed body that fails
  // in pieces pays for both analyses.
  if (cok_telli_yuzu_var(sekil) && parcalarla_gecerli(sekil)) return true;
  return BRepCheck_Analyzer(sekil, /*GeomControls=*/true, /*theIsParallel=*/true).IsValid();
}

Bnd_Box kutu(const TopoDS_Shape& sekil, bool ucgenden) {
  Bnd_Box sonuc;
  BRepBndLib::Add(sekil, sonuc, ucgenden);
  return sonuc;
}

Bnd_Box eniyi_kutu(const TopoDS_Shape& sekil) {
  Bnd_Box sonuc;
  BRepBndLib::AddOptimal(sekil, sonuc, /*useTriangulation=*/false, /*useShapeTolerance=*/false);
  return sonuc;
}

// The corners include the box's gap, so an enlarged box has a longer diagonal. The kernel throws
// when asked for the corners of a void box, hence the test in ag_sapmasi.
double kosegen(const Bnd_Box& kutu) { return kutu.CornerMin().Distance(kutu.CornerMax()); }

Sekiller alt_sekiller(const TopoDS_Shape& sekil, TopAbs_ShapeEnum tur) {
  Sekiller sonuc;
  for (TopExp_Explorer gezgin(sekil, tur); gezgin.More(); gezgin.Next()) sonuc.push_back(gezgin.Current());
  return sonuc;
}

Sekiller katilar(const TopoDS_Shape& sekil) { return alt_sekiller(sekil, TopAbs_SOLID); }

std::vector<TopoDS_Face> yuzler(const TopoDS_Shape& sekil) {
  std::vector<TopoDS_Face> sonuc;
  for (TopExp_Explorer gezgin(sekil, TopAbs_FACE); gezgin.More(); gezgin.Next()) {
    sonuc.push_back(TopoDS::Face(gezgin.Current()));
  }
  return sonuc;
}

Sekiller cocuklar(const TopoDS_Shape& sekil) {
  Sekiller sonuc;
  if (sekil.IsNull()) return sonuc;
  // The iterator applies the parent's location and orientation to each child, so members of a
  // moved compound come out where they really lie.
  for (TopoDS_Iterator cocuk(sekil); cocuk.More(); cocuk.Next()) sonuc.push_back(cocuk.Value());
  return sonuc;
}

// Stops at the first match, which is cheaper than counting when only presence matters.
bool icerir(const TopoDS_Shape& sekil, TopAbs_ShapeEnum tur) { return TopExp_Explorer(sekil, tur).More(); }

std::size_t kati_sayisi(const TopoDS_Shape& sekil) { return say(sekil, TopAbs_SOLID); }

std::size_t yuz_sayisi(const TopoDS_Shape& sekil) { return say(sekil, TopAbs_FACE); }

std::vector<TopoDS_Edge> tekil_kenarlar(const TopoDS_Shape& govde) {
  // The map compares by identity regardless of orientation, so an edge between two faces is held
  // once, as first met. A plain box gives 12 edges here, but 24 through alt_sekiller.
  TopTools_IndexedMapOfShape kenarlar;
  TopExp::MapShapes(govde, TopAbs_EDGE, kenarlar);
  std::vector<TopoDS_Edge> sonuc;
  sonuc.reserve(static_cast<std::size_t>(kenarlar.Extent()));
  // The kernel's indexed maps count from 1 to Extent() inclusive.
  for (int sira = 1; sira <= kenarlar.Extent(); ++sira) sonuc.push_back(TopoDS::Edge(kenarlar(sira)));
  return sonuc;
}

gp_Pnt kenar_ortasi(const TopoDS_Edge& kenar) {
  const BRepAdaptor_Curve egri(kenar);
  // This is the middle by parameter, not by length: on a full circle it lies opposite the start,
  // but on a spline it can be off the halfway point.
  return egri.Value((egri.FirstParameter() + egri.LastParameter()) / 2);
}

TopoDS_Compound kap(std::span<const TopoDS_Shape> parcalar) {
  const BRep_Builder kurucu;
  TopoDS_Compound sonuc;
  // The compound must be made before anything is added. An empty span therefore gives an empty
  // compound, not a null shape.
  kurucu.MakeCompound(sonuc);
  for (const TopoDS_Shape& parca : parcalar) {
    // The kernel would dereference the missing geometry.
    if (!parca.IsNull()) kurucu.Add(sonuc, parca);
  }
  return sonuc;
}

TopoDS_Shape donustur(const TopoDS_Shape& sekil, const gp_Trsf& donusum) {
  // Without the copy, a rigid motion would merely put a new location on the same underlying
  // geometry.
  return BRepBuilderAPI_Transform(sekil, donusum, /*Copy=*/true).Shape();
}

double ag_sapmasi(const TopoDS_Shape& govde, bool ucgenden) {
  const Bnd_Box sinir = kutu(govde, ucgenden);
  if (sinir.IsVoid()) return BOS_GOVDE_SAPMASI_MM;
  // A diagonal of 500 mm gives 0.2 mm; one of 50 mm would give 0.02 mm and is raised to 0.05 mm.
  return std::max(KOSEGEN_BASINA_SAPMA * kosegen(sinir), EN_KUCUK_SAPMA_MM);
}

}  // namespace morvel::kovexbase
