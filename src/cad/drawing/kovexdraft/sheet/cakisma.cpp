// What a text covers of the sheet, and whether a place on it is free, so that no line runs through a text.
#include <algorithm>
#include <cmath>

#include "base/geometry.h"
#include "base/number.h"
#include "cad/drawing/kovexdraft/sheet/pafta.h"

namespace morvel::kovexdraft {
namespace {

/// Below the baseline, the descenders reach this far, and above it the accents and the stroke of "Ø" this high, both
/// in capital heights.
constexpr double INIS_ORANI = 0.3;
constexpr double CIKIS_ORANI = 1.15;

/// Whether a circle's line, not its inside, meets the box.
bool cember_kutuya_deger(Vec2 merkez, double r, const Box2& kutu) {
  const Vec2 yakin{std::clamp(merkez.x, kutu.min.x, kutu.max.x), std::clamp(merkez.y, kutu.min.y, kutu.max.y)};
  double uzak = 0;
  for (const Vec2 kose : kutu.corners()) uzak = std::max(uzak, merkez.distance(kose));
  return merkez.distance(yakin) <= r && r <= uzak;
}

}  // namespace

Box2 yazi_kutusu(const YaziKaydi& yazi) {
  const double en = yazi_eni(yazi.m) * yazi.h;
  const double bas = yazi.hiza == Hiza::sol ? 0 : yazi.hiza == Hiza::orta ? -en / 2 : -en;
  const Box2 duz{{bas, -INIS_ORANI * yazi.h}, {bas + en, CIKIS_ORANI * yazi.h}};
  const double aci = num::radians(yazi.aci);
  Box2 kutu;
  for (const Vec2 kose : duz.corners()) kutu.add(yazi.p + kose.rotated(aci));
  return kutu;
}

std::size_t Pafta::degenler(const Box2& kutu, const DelikNotu* haric) const {
  std::size_t sayi = 0;
  for (std::size_t i = 0; i < sozluk_.cizgi.size(); ++i) {
    if (haric && i >= haric->cizgi && i < haric->cizgi + 3) continue;
    const Points2& nok = sozluk_.cizgi[i].nok;
    if (nok.size() >= 2 && geom::polyline_meets_box(nok, false, kutu)) ++sayi;
  }
  for (const DaireKaydi& daire : sozluk_.daire) {
    if (cember_kutuya_deger(daire.c, daire.r, kutu)) ++sayi;
  }
  for (std::size_t i = 0; i < sozluk_.yazi.size(); ++i) {
    if ((!haric || i != haric->yazi) && yazi_kutusu(sozluk_.yazi[i]).intersects(kutu)) ++sayi;
  }
  return sayi;
}

std::size_t Pafta::kestigi_yazilar(std::span<const Vec2> cizgi, const DelikNotu* haric) const {
  std::size_t sayi = 0;
  for (std::size_t i = 0; i < sozluk_.yazi.size(); ++i) {
    if ((!haric || i != haric->yazi) && geom::polyline_meets_box(cizgi, false, yazi_kutusu(sozluk_.yazi[i]))) ++sayi;
  }
  return sayi;
}

}  // namespace morvel::kovexdraft
