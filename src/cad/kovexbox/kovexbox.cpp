// The size tables of hollow sections and tubes, and their areas and outlines.
#include "cad/kovexbox/kovexbox.h"

#include <cmath>
#include <numbers>

#include "base/number.h"
#include "base/vec.h"
#include "model/kalite/kalite.h"

namespace morvel::kovexbox {
namespace {

using std::numbers::pi;

// Square boxes as side and wall, both in whole millimetres; aileler passes the side as width and
// height alike.
struct KareOlcusu {
  int a, t;
};
struct KutuOlcusu {
  int b, h, t;
};
// Tube diameters and walls are not whole millimetres, hence the reals.
struct BoruOlcusu {
  double d, t;
};

// The corner radii set a lower bound on the sizes: outside, two corners take 4t of a side, so t
// has to stay at or below a quarter of it. 40x4 uses 16 of 40.
constexpr KareOlcusu KARE[] = {{20, 2}, {25, 2},  {30, 2},  {30, 3},  {40, 2},  {40, 3},  {40, 4},
                               {50, 3}, {50, 4},  {60, 3},  {60, 4},  {70, 4},  {80, 4},  {80, 5},
                               {90, 4}, {100, 4}, {100, 5}, {100, 6}, {120, 5}, {120, 6}, {150, 6}};
constexpr KutuOlcusu DIKDORTGEN[] = {{40, 20, 2},  {50, 30, 2},  {50, 30, 3},  {60, 40, 3},   {60, 40, 4},
                                     {80, 40, 3},  {80, 40, 4},  {80, 60, 4},  {100, 50, 4},  {100, 60, 4},
                                     {120, 60, 4}, {120, 60, 5}, {120, 80, 5}, {150, 100, 5}, {200, 100, 6}};
constexpr BoruOlcusu BORU[] = {{21.3, 2.6}, {26.9, 2.6}, {33.7, 3.2},  {42.4, 3.2},  {48.3, 3.2}, {60.3, 3.6},
                               {76.1, 3.6}, {88.9, 4.0}, {114.3, 4.5}, {139.7, 5.0}, {168.3, 5.6}};

/// Millimetres in a metre: a section of one mm² a metre long holds this many mm³.
constexpr double MM_BASINA_M = 1000;
// Applies only to the drawn coordinates; areas are worked out from unrounded sizes.
constexpr int KOORDINAT_BASAMAGI = 4;
constexpr double EN_KISA_KENAR_MM = 1e-9;

Json nokta(Vec2 p) { return {num::round(p.x, KOORDINAT_BASAMAGI), num::round(p.y, KOORDINAT_BASAMAGI)}; }

/// A b × h rectangle about the origin with corners of radius r.
struct YuvarlakDikdortgen {
  double b, h, r;

  // Each corner loses a square of r² but keeps a quarter circle of πr²/4, so four corners lose (4
  // − π)r² together. For 60x40 with r = 6 that is 2400 − 30.90 = 2369.10.
  double alan() const { return b * h - (4 - pi) * r * r; }

  /// Counter-clockwise from the bottom edge.
  void ciz(Json& sekiller) const {
    const Vec2 koseler[] = {{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}};
    // The arc's middle lies r·√½ from its centre along each axis, and the centre lies r from both
    // edges, which leaves about 0.293r to the corner.
    const double yay_payi = r * (1 - std::sqrt(0.5));  // From a corner to the middle of its arc, along each axis.
    Vec2 yon{1, 0};
    // The direction turns in step with the corners: edge i runs from koseler[i] to the next one
    // along yon.
    for (int i = 0; i < 4; ++i, yon = yon.perpendicular()) {
      const Vec2 kose = koseler[(i + 1) % 4];
      const Vec2 bas = koseler[i] + yon * r;
      const Vec2 son = kose - yon * r;
      const Vec2 sonraki_yon = yon.perpendicular();
      // Where the radius takes up the whole side, the arcs meet and a line of no length is left
      // out.
      if (bas.distance(son) > EN_KISA_KENAR_MM)
        sekiller.push_back({{"t", "cizgi"}, {"a", nokta(bas)}, {"b", nokta(son)}});
      if (r <= EN_KISA_KENAR_MM) continue;
      // The arc ends exactly where the next pass starts its edge, so the loop closes without a
      // gap.
      sekiller.push_back({{"t", "yay"},
                          {"a", nokta(son)},
                          {"b", nokta(kose + sonraki_yon * r)},
                          {"m", nokta(kose + (sonraki_yon - yon) * yay_payi)}});
    }
  }
};

// The mass per metre comes from the unrounded area, so that the two roundings do not add up.
ProfilKaydi profil(std::string ad, Json olcu, Vec2 dis, double alan, Json sekiller) {
  return {std::move(ad),
          std::move(olcu),
          dis.x,
          dis.y,
          num::round(alan, 2),
          num::round(alan * MM_BASINA_M * kalite::CELIK_YOGUNLUGU / kalite::DM3_BASINA_MM3, 2),
          std::move(sekiller)};
}

/// Corners after EN 10219: twice the wall outside, the wall inside.
ProfilKaydi kutu(int b, int h, double t) {
  // With radii 2t outside and t inside, both arcs share a centre and the wall stays t thick round
  // the corner. KUTU 60x40x3 has radius 6 outside, and 54x34 with radius 3 inside.
  const YuvarlakDikdortgen dis{static_cast<double>(b), static_cast<double>(h), 2 * t};
  const YuvarlakDikdortgen ic{b - 2 * t, h - 2 * t, t};
  Json sekiller;
  dis.ciz(sekiller);
  ic.ciz(sekiller);
  return profil(fmt::format("KUTU {}x{}x{:g}", b, h, t), b, {dis.b, dis.h}, dis.alan() - ic.alan(), sekiller);
}

ProfilKaydi boru(double d, double t) {
  const auto daire = [](double r) {
    return Json{{"t", "daire"}, {"c", {0, 0}}, {"r", num::round(r, KOORDINAT_BASAMAGI)}};
  };
  // BORU 48.3x3.2 has a bore of 41.9, which gives a ring of 453.39 mm².
  const double ic_cap = d - 2 * t;
  return profil(fmt::format("BORU {:g}x{:g}", d, t), d, {d, d}, pi / 4 * (d * d - ic_cap * ic_cap),
                {daire(d / 2), daire(d / 2 - t)});
}

}  // namespace

void to_json(Json& json, const ProfilKaydi& profil) {
  json = {{"ad", profil.ad},   {"olcu", profil.olcu},         {"b", profil.b},
          {"h", profil.h},     {"alan_mm2", profil.alan_mm2}, {"kg_m", profil.kg_m},
          {"kaynak", "hesap"}, {"sekiller", profil.sekiller}};
}

void to_json(Json& json, const ProfilAilesi& aile) {
  json = {
      {"kod", aile.kod}, {"ad", aile.ad}, {"ad_en", aile.ad_en}, {"sira", aile.sira}, {"profiller", aile.profiller}};
}

std::vector<ProfilAilesi> aileler() {
  ProfilAilesi kutular{"KUTU", "KUTU · Kare ve dikdörtgen kutu profil", "BOX · Square and rectangular hollow section",
                       90};
  // The profiles keep the order of the tables, the squares ahead of the rectangles.
  for (const auto [a, t] : KARE) kutular.profiller.push_back(kutu(a, a, t));
  for (const auto [b, h, t] : DIKDORTGEN) kutular.profiller.push_back(kutu(b, h, t));

  ProfilAilesi borular{"BORU", "BORU · Yuvarlak boru", "TUBE · Round tube", 91};
  for (const auto [d, t] : BORU) borular.profiller.push_back(boru(d, t));
  return {std::move(kutular), std::move(borular)};
}

}  // namespace morvel::kovexbox
