// The boolean engine.
#include "cad/kernel/kovexcore/solid/birlestir.h"

#include <BRepAlgoAPI_BooleanOperation.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Precision.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>

#include "cad/kernel/kovexcore/solid/on_eleme.h"

namespace morvel::kovexcore {
namespace {

constexpr double EN_KUCUK_KESIM_MM3 = 1e-6;

/// The box of a solid bounded by planes alone, whose edges are then straight: that of its vertices. Nothing for a
/// shape with any other face.
std::optional<Box3> duzlemli_kutu(const TopoDS_Shape& sekil) {
  for (const TopoDS_Face& yuz : yuzler(sekil)) {
    if (GeomAdaptor_Surface(BRep_Tool::Surface(yuz)).GetType() != GeomAbs_Plane) return std::nullopt;
  }
  Box3 sinir;
  for (const TopoDS_Shape& kose : alt_sekiller(sekil, TopAbs_VERTEX))
    sinir.add(vec3(BRep_Tool::Pnt(TopoDS::Vertex(kose))));
  return sinir;
}

/// Whether a fuse may skip intersecting face with face. The solids must be bounded by planes, and no two boxes may
/// overlap by more than the kernel's tolerance on every axis: two such solids share no inner point, so where they meet
/// a face of one lies on a face of the other, or an edge or a vertex does, and the kernel finds all of these without
/// that step. A ladder's rungs only touch its rails, and so the kernel spares most of its search for intersections.
bool yalniz_degiyor(const TopoDS_Shape& govde, std::span<const TopoDS_Shape> katilar) {
  std::vector<Box3> kutular;
  for (const TopoDS_Shape& sekil : katilar) {
    const std::optional<Box3> sinir = duzlemli_kutu(sekil);
    if (!sinir) return false;
    kutular.push_back(sinir->grown(-Precision::Confusion() / 2));
  }
  const std::optional<Box3> govde_kutusu = duzlemli_kutu(govde);
  if (!govde_kutusu) return false;
  kutular.push_back(govde_kutusu->grown(-Precision::Confusion() / 2));
  for (std::size_t i = 0; i < kutular.size(); ++i) {
    for (std::size_t j = i + 1; j < kutular.size(); ++j) {
      if (kutular[i].intersects(kutular[j])) return false;
    }
  }
  return true;
}

/// The kernel's boolean as it comes; nothing when the kernel reports failure.
std::optional<TopoDS_Shape> cekirdek_islemi(const TopoDS_Shape& govde, std::span<const TopoDS_Shape> katilar,
                                            BOPAlgo_Operation islem, bool toplu = false) {
  TopTools_ListOfShape govdeler;
  govdeler.Append(govde);
  TopTools_ListOfShape araclar;
  for (const TopoDS_Shape& kati : katilar) araclar.Append(kati);

  BRepAlgoAPI_BooleanOperation cekirdek;
  cekirdek.SetOperation(islem);
  cekirdek.SetArguments(govdeler);
  cekirdek.SetTools(araclar);
  cekirdek.SetNonDestructive(true);
  cekirdek.SetToFillHistory(false);
  if (toplu) {
    // The kernel shares the intersections of many tools out among threads; one tool would not repay the start.
    cekirdek.SetRunParallel(true);
    if (islem == BOPAlgo_FUSE && yalniz_degiyor(govde, katilar)) cekirdek.SetGlue(BOPAlgo_GlueShift);
  }
  cekirdek.Build();
  if (!cekirdek.IsDone() || cekirdek.HasErrors()) return std::nullopt;
  return cekirdek.Shape();
}

std::optional<TopoDS_Shape> cekirdek_islemi(const TopoDS_Shape& govde, std::span<const TopoDS_Shape> katilar,
                                            Islem islem, bool toplu = false) {
  return cekirdek_islemi(govde, katilar, islem == Islem::kes ? BOPAlgo_CUT : BOPAlgo_FUSE, toplu);
}

TopoDS_Shape birlestir_ic(const TopoDS_Shape& govde, const TopoDS_Shape& kati, Islem islem, bool denetle) {
  if (govde.IsNull()) {
    if (islem == Islem::kes) throw KovexHata(std::string(KESILECEK_GOVDE_YOK));
    return kati;
  }
  const std::optional<TopoDS_Shape> sonuc = cekirdek_islemi(govde, {&kati, 1}, islem);
  if (!sonuc) throw KovexHata("Katı işlemi başarısız");
  if (islem == Islem::kes && denetle) kesildi_mi(govde, *sonuc);
  return sadelestir(*sonuc);
}

}  // namespace

TopoDS_Shape birlestir(const TopoDS_Shape& govde, const TopoDS_Shape& kati, Islem islem, bool denetle) {
  if (islem == Islem::bilesen) return bilesik(govde, kati);

  std::optional<OnEleme> eleme = on_ele(govde, {&kati, 1});
  if (!eleme) return birlestir_ic(govde, kati, islem, denetle);
  if (!eleme->dokunan.empty()) {
    return ele_birlestir(std::move(eleme->dokunmayan), birlestir_ic(kap(eleme->dokunan), kati, islem, denetle));
  }
  if (islem == Islem::ekle) return ele_birlestir(std::move(eleme->dokunmayan), kati);
  if (denetle) throw KovexHata(std::string(KESME_DEGMEDI));
  return govde;
}

TopoDS_Shape birer_birer_birlestir(TopoDS_Shape govde, std::span<const TopoDS_Shape> katilar, Islem islem) {
  for (const TopoDS_Shape& kati : katilar) govde = birlestir(govde, kati, islem, /*denetle=*/false);
  return govde;
}

std::optional<TopoDS_Shape> toplu_birlestir(const TopoDS_Shape& govde, std::span<const TopoDS_Shape> katilar,
                                            Islem islem) {
  return dene([&] { return sadelestir(cekirdek_islemi(govde, katilar, islem, /*toplu=*/true).value()); });
}

std::optional<TopoDS_Shape> fark(const TopoDS_Shape& sekil, const TopoDS_Shape& arac) {
  return cekirdek_islemi(sekil, {&arac, 1}, Islem::kes);
}

std::optional<TopoDS_Shape> kesisim(const TopoDS_Shape& a, const TopoDS_Shape& b) {
  const std::optional<TopoDS_Shape> ortak = cekirdek_islemi(a, {&b, 1}, BOPAlgo_COMMON);
  return ortak && !ortak->IsNull() ? ortak : std::nullopt;
}

TopoDS_Shape bilesik(const TopoDS_Shape& govde, const TopoDS_Shape& sekil) {
  return govde.IsNull() ? sekil : bilesik_cok(govde, {&sekil, 1});
}

TopoDS_Shape bilesik_cok(const TopoDS_Shape& govde, std::span<const TopoDS_Shape> sekiller) {
  Sekiller parcalar;
  const auto ekle = [&](const TopoDS_Shape& sekil) {
    const Sekiller icindekiler = katilar(sekil);
    if (icindekiler.empty()) parcalar.push_back(sekil);
    parcalar.insert(parcalar.end(), icindekiler.begin(), icindekiler.end());
  };
  ekle(govde);
  std::ranges::for_each(sekiller, ekle);
  return kap(parcalar);
}

TopoDS_Shape sadelestir(const TopoDS_Shape& sekil) {
  if (sekil.IsNull()) return sekil;
  const auto birles = [&] {
    ShapeUpgrade_UnifySameDomain cekirdek(sekil, /*UnifyEdges=*/true, /*UnifyFaces=*/true, /*ConcatBSplines=*/false);
    cekirdek.Build();
    return cekirdek.Shape();
  };
  return dene(birles).value_or(sekil);
}

void duzlem_egrilerini_sakla(const TopoDS_Shape& sekil) {
  for (const TopoDS_Face& yuz : yuzler(sekil)) {
    if (GeomAdaptor_Surface(BRep_Tool::Surface(yuz)).GetType() != GeomAbs_Plane) continue;
    TopTools_ListOfShape kenarlar;
    for (const TopoDS_Shape& kenar : alt_sekiller(yuz, TopAbs_EDGE)) kenarlar.Append(kenar);
    BRepLib::BuildPCurveForEdgesOnPlane(kenarlar, yuz);
  }
}

void kesildi_mi(const TopoDS_Shape& once, const TopoDS_Shape& sonra) {
  if (std::abs(hacim(once) - hacim(sonra)) < EN_KUCUK_KESIM_MM3) throw KovexHata(std::string(KESME_DEGMEDI));
}

}  // namespace morvel::kovexcore
