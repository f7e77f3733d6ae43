// What the prisms of a frame's candidate members are cut from: the solid, or one layer of it that many share.
#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <algorithm>
#include <cmath>

#include "cad/exchange/kovexbridge/iskelet_aday.h"
#include "cad/kernel/kovexbase/sekil.h"

namespace morvel::kovexbridge::iskelet {
namespace {

/// One layer is cut for so many candidates at least: it costs about one cut of the whole solid, and saves one for
/// each candidate.
constexpr std::size_t KATMAN_ADAYI = 3;

}  // namespace

Bnd_Box prizma_kutusu(const Aday& aday) {
  Bnd_Box kutu;
  kutu.Update(aday.x0, aday.y0, aday.alt, aday.x1, aday.y1, aday.ust);
  return kutu;
}

Katmanlar::Katmanlar(const TopoDS_Shape& govde, const std::vector<Aday>& adaylar, double tol)
    : govde_(&govde), adaylar_(&adaylar), tol_(tol), grup_(adaylar.size()) {
  BRepBndLib::Add(govde, kutu_, false);
  for (std::size_t i = 0; i < adaylar.size(); ++i) {
    const Aday& a = adaylar[i];
    const auto es = std::ranges::find_if(
        gruplar_, [&](const Grup& g) { return std::abs(g.alt - a.alt) <= tol && std::abs(g.ust - a.ust) <= tol; });
    grup_[i] = static_cast<std::size_t>(es - gruplar_.begin());
    if (es == gruplar_.end()) {
      gruplar_.push_back({.alt = a.alt, .ust = a.ust});
    } else {
      es->alt = std::min(es->alt, a.alt);
      es->ust = std::max(es->ust, a.ust);
    }
    ++gruplar_[grup_[i]].sayi;
  }
}

bool Katmanlar::katmanda(std::size_t i) const {
  const Grup& g = gruplar_[grup_[i]];
  return g.sayi >= KATMAN_ADAYI && (g.alt > kutu_.CornerMin().Z() + tol_ || g.ust < kutu_.CornerMax().Z() - tol_);
}

Tutan Katmanlar::tutan(std::size_t i) {
  if (!katmanda(i)) return {govde_};
  Grup& g = gruplar_[grup_[i]];
  if (!g.kesildi) kes(g);
  Bnd_Box prizma = prizma_kutusu((*adaylar_)[i]);
  prizma.Enlarge(tol_);
  const Parca* tek = nullptr;
  for (const Parca& p : g.parcalar) {
    if (p.kutu.IsOut(prizma)) continue;
    if (tek) return {govde_};
    tek = &p;
  }
  if (!tek) return {govde_};
  return {&tek->kati, !prizma.IsOut(tek->kutu.CornerMin()) && !prizma.IsOut(tek->kutu.CornerMax())};
}

/// The layer's pieces; none where the kernel fails, so that every prism is cut from the solid.
void Katmanlar::kes(Grup& g) {
  g.kesildi = true;
  const gp_Pnt a = kutu_.CornerMin();
  const gp_Pnt b = kutu_.CornerMax();
  const TopoDS_Shape katman =
      BRepPrimAPI_MakeBox(gp_Pnt(a.X() - 1, a.Y() - 1, g.alt), gp_Pnt(b.X() + 1, b.Y() + 1, g.ust));
  BRepAlgoAPI_Common ortak(*govde_, katman);
  if (!ortak.IsDone()) return;
  for (const TopoDS_Shape& parca : kovexbase::katilar(ortak.Shape())) {
    Parca p{.kati = parca};
    BRepBndLib::AddOptimal(parca, p.kutu, false, false);
    g.parcalar.push_back(std::move(p));
  }
}

}  // namespace morvel::kovexbridge::iskelet
