// Applying a feature's tools to the body.
#include "cad/kernel/kovexcore/solid/uygula.h"

#include <algorithm>
#include <cmath>

#include "cad/kernel/kovexcore/solid/birlestir.h"

namespace morvel::kovexcore {
namespace {

/// By how much a through-all tool overshoots the body, in mm.
constexpr double BOYDAN_PAYI = 1;

/// One boolean is many times faster than one per tool. It can order the solids of its result differently, though, and
/// that order names the parts, so it is used only where one solid stays one solid.
std::optional<TopoDS_Shape> hepsini_birden(const TopoDS_Shape& govde, std::span<const TopoDS_Shape> araclar,
                                           Islem islem, Baglam& o) {
  if (araclar.empty() || islem == Islem::bilesen) return std::nullopt;
  if (govde.IsNull() && islem == Islem::ekle) return hepsini_birden(araclar.front(), araclar.subspan(1), islem, o);
  if (kati_sayisi(govde) != 1) return std::nullopt;
  const std::optional<TopoDS_Shape> sonuc = toplu_birlestir(govde, araclar, islem);
  return sonuc && kati_sayisi(*sonuc) == 1 && o.gecerlilik.gecerli(*sonuc) ? sonuc : std::nullopt;
}

}  // namespace

TopoDS_Shape uygula(const TopoDS_Shape& govde, const Sekiller& araclar, Islem islem, Deger oz, Baglam& o,
                    bool denetle) {
  o.araclar.set(oz["id"].kimlik(), {araclar, islem});
  if (araclar.size() == 1) return birlestir(govde, araclar.front(), islem, denetle);
  if (const std::optional<TopoDS_Shape> sonuc = hepsini_birden(govde, araclar, islem, o)) return *sonuc;
  return birer_birer_birlestir(govde, araclar, islem);
}

double boydan_uzunlugu(const TopoDS_Shape& govde, const Duzlem& duzlem) {
  const Bnd_Box sinir = kutu(govde);
  if (sinir.IsVoid()) throw KovexHata(std::string(KESILECEK_GOVDE_YOK));

  const Box3 koseler{vec3(sinir.CornerMin()), vec3(sinir.CornerMax())};
  const Vec3 normal = vec3(duzlem.n());
  double en_uzak_kose = std::abs((koseler.center() - vec3(duzlem.o())).dot(normal));
  for (std::size_t eksen = 0; eksen < 3; ++eksen) en_uzak_kose += std::abs(normal[eksen]) * koseler.size()[eksen] / 2;
  return std::max(kosegen(sinir), en_uzak_kose) + BOYDAN_PAYI;
}

}  // namespace morvel::kovexcore
