// The eight placements of an outline in a view, and the points by which they are compared.
#include "geometry/bendpdf/yerlesim.h"

#include "base/order.h"

namespace morvel::bendpdf {
namespace {

constexpr double DIS_KONTUR_ORANI = 0.3;  // Of the box's area; a smaller closed contour is a hole in an open outline.

Vec2 aynala(const Donusum& donusum, const Box2& kontur, Vec2 nokta) {
  const Vec2 ebat = donusum.cevir(kontur.size());
  return {donusum.ayna_x ? ebat.x - nokta.x : nokta.x, donusum.ayna_y ? ebat.y - nokta.y : nokta.y};
}

Points2 dis_noktalar(Konturlar konturlar) {
  const double kutu_alani = partsvg::bbox(konturlar).area();
  const partsvg::Kontur* dis = order::first_max(konturlar, partsvg::alan);
  if (dis && partsvg::alan(*dis) >= DIS_KONTUR_ORANI * (kutu_alani == 0 ? 1 : kutu_alani)) return dis->noktalar;
  Points2 hepsi;
  for (const partsvg::Kontur& kontur : konturlar)
    hepsi.insert(hepsi.end(), kontur.noktalar.begin(), kontur.noktalar.end());
  return hepsi;
}

}  // namespace

Vec2 Yerlesim::operator()(Vec2 nokta) const {
  const Vec2 yerel = aynala(donusum, kontur, donusum.cevir(nokta - kontur.min));
  return {gorunus.min.x + yerel.x * olcek, gorunus.max.y - yerel.y * olcek};
}

Vec2 Yerlesim::ters(Vec2 nokta) const {
  const Vec2 yerel = Vec2{nokta.x - gorunus.min.x, gorunus.max.y - nokta.y} / olcek;
  return kontur.min + donusum.cevir(aynala(donusum, kontur, yerel));
}

Points2 nokta_ornegi(Konturlar konturlar, std::size_t adet) {
  Points2 noktalar = dis_noktalar(konturlar);
  if (noktalar.size() <= adet) return noktalar;
  const double adim = static_cast<double>(noktalar.size()) / static_cast<double>(adet);
  Points2 ornek;
  for (std::size_t i = 0; i < adet; ++i)
    ornek.push_back(noktalar[static_cast<std::size_t>(static_cast<double>(i) * adim)]);
  return ornek;
}

}  // namespace morvel::bendpdf
