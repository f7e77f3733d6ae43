// Building the edges of a loop in the sense that its face needs.
#include "cad/kernel/kovexcore/solid/tel.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_BezierCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <algorithm>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <numbers>

#include "base/geometry.h"
#include "cad/kernel/kovexcore/sketch/egri.h"

namespace morvel::kovexcore {
namespace {

// A circle runs counter-clockwise about its axis, so the reversed normal passed for a hole is all
// that turns this edge round. The plane's x direction fixes where the circle starts and closes.
TopoDS_Edge daire_kenari(const EskizSekli& daire, const Duzlem& duzlem, const gp_Dir& normal) {
  return BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(duzlem.p(daire.c), normal, duzlem.x()), daire.r));
}

TopoDS_Edge elips_kenari(EskizSekli elips, const Duzlem& duzlem, const gp_Dir& normal) {
  // The kernel wants the major axis first.
  if (elips.ry > elips.rx) {
    // gp_Elips refuses a major radius below the minor one. Swapping the radii and adding a quarter
    // turn keeps the outline: rx 2, ry 5 at angle 0 becomes rx 5, ry 2 at π/2.
    std::swap(elips.rx, elips.ry);
    elips.aci += std::numbers::pi / 2;
  }
  const gp_Pnt merkez = duzlem.p(elips.c);
  const gp_Dir buyuk_eksen(gp_Vec(merkez, duzlem.p(elips.c + Vec2::polar(1, elips.aci))));
  return BRepBuilderAPI_MakeEdge(gp_Elips(gp_Ax2(merkez, normal, buyuk_eksen), elips.rx, elips.ry));
}

TopoDS_Edge bezier_kenari(const Bezier& bezier, const Duzlem& duzlem) {
  TColgp_Array1OfPnt kutuplar(1, static_cast<int>(bezier.size()));
  std::ranges::transform(bezier, kutuplar.begin(), [&](Vec2 kutup) { return duzlem.p(kutup); });
  const Handle(Geom_Curve) egri = new Geom_BezierCurve(kutuplar);
  return BRepBuilderAPI_MakeEdge(egri);
}

// The three points alone fix the arc and its sense, so no normal is passed. Points on one line
// give no circle, and the builder then reports that it is not done.
TopoDS_Edge yay_kenari(const EskizSekli& yay, const Duzlem& duzlem) {
  const GC_MakeArcOfCircle kurucu(duzlem.p(yay.a), duzlem.p(yay.m), duzlem.p(yay.b));
  if (!kurucu.IsDone()) throw KovexHata("Yay oluşturulamadı");
  return BRepBuilderAPI_MakeEdge(kurucu.Value());
}

EskizSekilleri yonlu_parcalar(const CevrimKaydi& cevrim, bool saat_tersi) {
  const bool dikdortgen = cevrim.parcalar.front().t == SekilTuru::dikdortgen;
  EskizSekilleri parcalar = dikdortgen ? dikdortgen_kenarlari(cevrim.parcalar.front()) : cevrim.parcalar;
  // A positive area means counter-clockwise. With area 12 and `saat_tersi` false the two sides
  // differ and the loop is turned; with area -12 they agree and it stays. Both the order and each
  // piece must turn, or ends would no longer meet starts.
  if ((geom::signed_area(cevrim.pol) > 0) != saat_tersi) {
    std::ranges::reverse(parcalar);
    std::ranges::transform(parcalar, parcalar.begin(), ters);
  }
  return parcalar;
}

std::vector<TopoDS_Edge> cevrim_kenarlari(const CevrimKaydi& cevrim, const Duzlem& duzlem, bool saat_tersi) {
  // `at` throws for a loop without pieces, before `yonlu_parcalar` calls `front()` on the same
  // list.
  const EskizSekli& ilk = cevrim.parcalar.at(0);
  const gp_Dir normal = saat_tersi ? duzlem.n() : duzlem.n().Reversed();
  if (ilk.t == SekilTuru::daire) return {daire_kenari(ilk, duzlem, normal)};
  if (ilk.t == SekilTuru::elips) return {elips_kenari(ilk, duzlem, normal)};

  std::vector<TopoDS_Edge> kenarlar;
  // The sense is settled first, because `uclari_oturt` ties each piece to the one before it in the
  // final order.
  for (const EskizSekli& parca : uclari_oturt(yonlu_parcalar(cevrim, saat_tersi))) {
    std::ranges::copy(parca_kenarlari(parca, duzlem), std::back_inserter(kenarlar));
  }
  return kenarlar;
}

}  // namespace

TopoDS_Wire tel(const CevrimKaydi& cevrim, const Duzlem& duzlem, bool saat_tersi) {
  BRepBuilderAPI_MakeWire kurucu;
  for (const TopoDS_Edge& kenar : cevrim_kenarlari(cevrim, duzlem, saat_tersi)) {
    kurucu.Add(kenar);
    // Asked after every edge, because the builder forgets a refused edge once a later one connects.
    if (!kurucu.IsDone()) throw KovexHata("Çizim çevrimi kapatılamadı");
  }
  return kurucu.Wire();
}

std::vector<TopoDS_Edge> parca_kenarlari(const EskizSekli& parca, const Duzlem& duzlem) {
  if (parca.t == SekilTuru::cizgi) return {BRepBuilderAPI_MakeEdge(duzlem.p(parca.a), duzlem.p(parca.b)).Edge()};
  // Whatever is neither a line nor a spline is built as an arc, so closed shapes must be dealt
  // with before this call.
  if (parca.t != SekilTuru::spline) return {yay_kenari(parca, duzlem)};
  std::vector<TopoDS_Edge> kenarlar;
  for (const Bezier& bezier : spline_bezier(parca.nok)) kenarlar.push_back(bezier_kenari(bezier, duzlem));
  return kenarlar;
}

EskizSekilleri uclari_oturt(EskizSekilleri parcalar) {
  for (std::size_t i = 0; i < parcalar.size(); ++i) {
    EskizSekli& parca = parcalar[i];
    // Only starts move, apart from the last end: after an end at (10, 0), a start at (10.001, 0)
    // becomes (10, 0). An arc keeps its middle point, so its radius may change slightly.
    if (i > 0) parca.a = parcalar[i - 1].b;
    if (i + 1 == parcalar.size()) parca.b = parcalar.front().a;
    if (parca.t == SekilTuru::spline) {
      // The edges of a spline are built from `nok`, not from `a` and `b`, so the moved ends must
      // be written there too. At least two points are needed for the front and back to be
      // separate.
      parca.nok.resize(std::max<std::size_t>(parca.nok.size(), 2));
      parca.nok.front() = parca.a;
      parca.nok.back() = parca.b;
    }
  }
  return parcalar;
}

}  // namespace morvel::kovexcore
