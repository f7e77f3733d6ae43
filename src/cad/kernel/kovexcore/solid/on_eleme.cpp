// Sorting a body's pieces by their cached boxes.
#include "cad/kernel/kovexcore/solid/on_eleme.h"

#include <algorithm>

#include "cad/kernel/kovexbase/kati_olcusu.h"

namespace morvel::kovexcore {

Sekiller cok_parcali_govdenin_parcalari(const TopoDS_Shape& govde) {
  // Only direct children count, so a nested compound is one piece. 23 children give an empty list,
  // which callers read as "not piece by piece"; 24 give them all.
  if (govde.IsNull() || govde.ShapeType() != TopAbs_COMPOUND) return {};
  return static_cast<std::size_t>(govde.NbChildren()) >= ON_ELEME_KATI_SINIRI ? cocuklar(govde) : Sekiller();
}

std::optional<OnEleme> on_ele(const TopoDS_Shape& govde, std::span<const TopoDS_Shape> araclar) {
  const Sekiller parcalar = cok_parcali_govdenin_parcalari(govde);
  if (parcalar.empty()) return std::nullopt;

  std::vector<Bnd_Box> arac_kutulari;
  for (const TopoDS_Shape& arac : araclar) {
    Bnd_Box& sinir = arac_kutulari.emplace_back(kutu(arac, /*ucgenden=*/false));
    // A tool without a box could reach any piece, so one such tool turns the filter off for the
    // whole call.
    if (sinir.IsVoid()) return std::nullopt;
    sinir.Enlarge(ON_ELEME_PAY);
  }

  OnEleme eleme;
  KonumHavuzu havuz;
  for (const TopoDS_Shape& parca : parcalar) {
    const Bnd_Box sinir = kati_gkutu(parca, havuz);
    // A void box is out of every other, so without the first test a piece that cannot be measured
    // would be left out of the boolean.
    const bool dokunur =
        sinir.IsVoid() || std::ranges::any_of(arac_kutulari, [&](const Bnd_Box& arac) { return !sinir.IsOut(arac); });
    (dokunur ? eleme.dokunan : eleme.dokunmayan).push_back(parca);
  }
  return eleme;
}

TopoDS_Shape ele_birlestir(Sekiller dokunmayan, const TopoDS_Shape& sonuc) {
  // A compound is unpacked to keep the body flat: nested, the result would count as a single piece
  // the next time the body is filtered.
  if (!sonuc.IsNull() && sonuc.ShapeType() == TopAbs_COMPOUND) {
    std::ranges::copy(cocuklar(sonuc), std::back_inserter(dokunmayan));
  } else {
    dokunmayan.push_back(sonuc);
  }
  return kap(dokunmayan);
}

}  // namespace morvel::kovexcore
