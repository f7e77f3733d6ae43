// The closed loops and the free ends of a sketch.
// Loops are found, not repaired: pieces meet only at their ends, and nothing is intersected or split.
#pragma once

#include <span>
#include <vector>

#include "cad/kernel/kovexcore/sketch/eskiz_sekli.h"

namespace morvel::kovexcore {

/// One closed loop.
struct CevrimKaydi {
  EskizSekilleri parcalar;  ///< One shape that is closed by itself, or pieces that follow each other end to start.
  Points2 pol;              ///< The sampled outline. A rectangle or closed spline may run either way round.
  Vec2 ic;                  ///< A point just inside `pol`.
};

/// Rectangles, circles and ellipses in sketch order, then closed splines, then the regions that lines, arcs and open
/// splines enclose. Construction elements and shapes of no size are left out.
std::vector<CevrimKaydi> cevrimler(std::span<const EskizSekli> sekiller);

/// Throws KovexHata for a rectangle, circle or ellipse that is drawn, not construction, yet has no size: left out of
/// the loops, it would silently turn the profile into another one.
void olcusuz_sekilleri_reddet(std::span<const EskizSekli> sekiller);

/// A point inside the polygon and close to its outline, so that it lies in none of the loops nested within. The first
/// vertex when the polygon is too thin to have one. The polygon must not be empty.
Vec2 ic_nokta(std::span<const Vec2> pol);

/// The lines, arcs and open splines that shape something: no construction elements, and none of no length.
EskizSekilleri acik_parcalar(std::span<const EskizSekli> sekiller);

/// The ends of open pieces that meet no other end, in sketch order.
Points2 acik_uclar(std::span<const EskizSekli> sekiller);

}  // namespace morvel::kovexcore
