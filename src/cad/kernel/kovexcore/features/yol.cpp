// Chaining the pieces of a sketch end to end.
#include "cad/kernel/kovexcore/features/yol.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <algorithm>
#include <gp_Circ.hxx>

#include "cad/kernel/kovexcore/sketch/egri.h"
#include "cad/kernel/kovexcore/solid/tel.h"

namespace morvel::kovexcore {
namespace {

EskizSekilleri cizilen_sekiller(Deger eskiz, std::optional<std::size_t> haric) {
  EskizSekilleri sekiller = sekilleri_oku(eskiz.dolu("sekiller"));
  // `haric` counts positions in the sketch as stored, so the shape is marked here, before erasing
  // shifts the rest. `at` throws when the position is out of range.
  if (haric) sekiller.at(*haric).yapi = true;
  std::erase_if(sekiller, [](const EskizSekli& sekil) {
    return sekil.yapi || sekil.t == SekilTuru::nokta || sekil.t == SekilTuru::xline;
  });
  return sekiller;
}

// A line or arc whose ends meet within `TOL` has no length to follow and is dropped. Circles fail
// here too, so a circle drawn beside other shapes adds nothing to the path.
bool yol_parcasi(const EskizSekli& sekil) {
  if (sekil.t == SekilTuru::spline) return sekil.nok.size() >= 2;
  return (sekil.t == SekilTuru::cizgi || sekil.t == SekilTuru::yay) && !yakin(sekil.a, sekil.b, TOL);
}

EskizSekilleri yol_parcalari(const EskizSekilleri& sekiller) {
  EskizSekilleri parcalar;
  for (const EskizSekli& sekil : sekiller) {
    const EskizSekilleri acilan =
        sekil.t == SekilTuru::dikdortgen ? dikdortgen_kenarlari(sekil) : EskizSekilleri{sekil};
    std::ranges::copy_if(acilan, std::back_inserter(parcalar), yol_parcasi);
  }
  return parcalar;
}

/// The first free end in sketch order; for a closed path, the start of its first piece.
Vec2 baslangic(const EskizSekilleri& parcalar) {
  // `parcalar` must not be empty, since `front` is read when there is no free end; `yol_teli`
  // refuses an empty list before chaining.
  const Points2 serbest_uclar = acik_uclar(parcalar);
  return serbest_uclar.empty() ? parcalar.front().a : serbest_uclar.front();
}

/// The pieces in path order and direction, each starting exactly where the one before it ends.
EskizSekilleri zincirle(EskizSekilleri havuz) {
  // Takes the first piece that touches the current end and turns it round if it touches with its
  // `b`. With (0,0)-(10,0) and (10,5)-(10,0), the second is reversed to start at (10,0), and the
  // end moves on to (10,5).
  EskizSekilleri zincir;
  for (Vec2 uc = baslangic(havuz); !havuz.empty(); uc = zincir.back().b) {
    const auto siradaki =
        std::ranges::find_if(havuz, [&](const EskizSekli& parca) { return yakin(parca.a, uc) || yakin(parca.b, uc); });
    // Pieces that the chain cannot reach stay in the pool, so a gap ends here and not in a
    // shortened path.
    if (siradaki == havuz.end()) throw KovexHata("Yol tek parça değil: çizgiler uç uca değmeli");
    EskizSekli& parca = zincir.emplace_back(yakin(siradaki->a, uc) ? *siradaki : ters(*siradaki));
    havuz.erase(siradaki);
    // Closes the small gap that `yakin` let through. A spline also keeps its start in `nok`, so
    // both must move together.
    parca.a = uc;
    if (parca.t == SekilTuru::spline) parca.nok.front() = uc;
  }
  return zincir;
}

}  // namespace

TopoDS_Wire yol_teli(Deger eskiz, std::optional<std::size_t> haric) {
  const Duzlem duzlem(eskiz.dolu("duzlem"));
  const EskizSekilleri sekiller = cizilen_sekiller(eskiz, haric);
  if (sekiller.size() == 1 && sekiller[0].t == SekilTuru::daire && sekiller[0].r > TOL) {
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(duzlem.ax2(sekiller[0].c), sekiller[0].r)).Edge());
  }

  EskizSekilleri parcalar = yol_parcalari(sekiller);
  if (parcalar.empty()) throw KovexHata("Yol çiziminde çizgi, yay, eğri, dikdörtgen ya da tek bir çember olmalı");
  BRepBuilderAPI_MakeWire kurucu;
  for (const EskizSekli& parca : zincirle(std::move(parcalar))) {
    for (const TopoDS_Edge& kenar : parca_kenarlari(parca, duzlem)) {
      kurucu.Add(kenar);
      // Tested after each edge, because `Wire` throws the kernel's own error when the builder is
      // not done.
      if (!kurucu.IsDone()) throw KovexHata("Yol teli oluşturulamadı");
    }
  }
  return kurucu.Wire();
}

}  // namespace morvel::kovexcore
