// Internal: laying a part's outline (millimetres, y upward) onto the page (points, y downward), and how well it fits.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "base/number.h"
#include "base/point_tree.h"
#include "geometry/partsvg/kontur.h"

namespace morvel::bendpdf {

inline constexpr double PT_MM = 72 / 25.4;

using Konturlar = std::span<const partsvg::Kontur>;

/// A quarter turn of the outline, or its mirror image.
struct Donusum {
  std::string_view ad;  ///< Stored with the results.
  bool dondur;          ///< x and y change places, before the mirrorings.
  bool ayna_x;
  bool ayna_y;

  /// Without the mirrorings.
  Vec2 cevir(Vec2 nokta) const { return dondur ? Vec2{nokta.y, nokta.x} : nokta; }
};

/// Of equally good ones, the first is taken.
inline constexpr std::array<Donusum, 8> DONUSUMLER{{
    {"0", false, false, false},
    {"0y", false, false, true},
    {"0x", false, true, false},
    {"0xy", false, true, true},
    {"90", true, false, false},
    {"90y", true, false, true},
    {"90x", true, true, false},
    {"90xy", true, true, true},
}};

/// The outline's box, turned and scaled, in the bottom left corner of a view's box.
struct Yerlesim {
  Donusum donusum;
  Box2 kontur;
  Box2 gorunus;
  double olcek;  ///< Points per millimetre.

  /// From the outline to the page.
  Vec2 operator()(Vec2 nokta) const;
  /// From the page to the outline.
  Vec2 ters(Vec2 nokta) const;
};

/// At most `adet` points of the outer contour, evenly by their number. When no closed contour is large enough to be
/// the outer one, they come from all contours.
Points2 nokta_ornegi(Konturlar konturlar, std::size_t adet);

/// The median distance, in points, from the samples as `yerlestir` places them to the nearest page point.
template <class Yerlestir>
double hizalama_hatasi(std::span<const Vec2> ornek, const Yerlestir& yerlestir, const PointTree& sayfa_noktalari) {
  std::vector<double> uzakliklar;
  for (const Vec2 nokta : ornek) uzakliklar.push_back(sayfa_noktalari.distance(yerlestir(nokta)));
  return num::median(std::move(uzakliklar));
}

}  // namespace morvel::bendpdf
