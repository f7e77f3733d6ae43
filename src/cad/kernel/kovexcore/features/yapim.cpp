// Guards around the kernel's builders.
#include "cad/kernel/kovexcore/features/yapim.h"

#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <cmath>

namespace morvel::kovexcore {

TopoDS_Shape yap(BRepBuilderAPI_MakeShape& kurucu) {
  const auto sonuc = [&] {
    kurucu.Build();
    return kurucu.IsDone() ? kurucu.Shape() : TopoDS_Shape();
  };
  // A throw and a builder that is not done end in the same null shape, so callers need only one
  // test.
  return dene(sonuc).value_or(TopoDS_Shape());
}

TopoDS_Shape boru_katisi(BRepOffsetAPI_MakePipeShell& boru, const TopoDS_Wire& profil) {
  const auto sonuc = [&] {
    boru.Add(profil, /*WithContact=*/false, /*WithCorrection=*/false);
    boru.Build();
    // `MakeSolid` needs a built shell and says false when it cannot close one, so an open sweep
    // never passes for a solid.
    return boru.IsDone() && boru.MakeSolid() ? boru.Shape() : TopoDS_Shape();
  };
  return dene(sonuc).value_or(TopoDS_Shape());
}

TopoDS_Shape disa_donuk(const TopoDS_Shape& kati) {
  const double isaretli = isaretli_hacim(kati);
  // The size is tested without its sign: -8 has volume and is reversed to 8.
  if (std::abs(isaretli) < EN_KUCUK_HACIM_MM3) return {};
  return isaretli < 0 ? kati.Reversed() : kati;
}

bool azaldi(double once, double sonra) { return EN_KUCUK_HACIM_MM3 < sonra && sonra < once - EN_KUCUK_HACIM_MM3; }

}  // namespace morvel::kovexcore
