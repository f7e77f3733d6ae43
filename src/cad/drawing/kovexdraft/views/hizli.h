// Views of large assemblies, made from the edges of the display mesh without any hidden-line removal.
// It takes two steps, because a view is measured before its scale is known and thinned out afterwards.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "cad/drawing/kovexdraft/views/gorunus.h"

namespace morvel::kovexdraft {

/// On paper: the shortest piece that is kept, and the grid to which ends are snapped.
inline constexpr double HIZLI_KISA_MM = 0.2;
inline constexpr double HIZLI_ADIM_MM = 0.02;
/// The most pieces of one view.
inline constexpr std::size_t HIZLI_AZAMI = 60000;

struct Dogru {
  Vec2 a;
  Vec2 b;
};

/// Projects the section "kenar" of a mesh package, which has six coordinates for each segment.
std::vector<Dogru> hizli_kenarlar(std::span<const double> kenar, Gorunus ad);

/// The box around the segments; zero without any.
Box2 hizli_kutu(std::span<const Dogru> ham);

/// The segments worth drawing at `s` paper mm per model mm: snapped, each once, sorted by position, and no more than
/// the `azami` longest.
GorunusParcalari hizli_sec(std::span<const Dogru> ham, double s, std::size_t azami = HIZLI_AZAMI);

}  // namespace morvel::kovexdraft
