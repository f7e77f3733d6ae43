// Internal: page objects as straight segments, and what is built on those: cutting up, turning, the prevailing
// direction. Angles are degrees; since y grows downward, a positive one turns clockwise as seen.
#pragma once

#include <vector>

#include "base/number.h"
#include "geometry/bendpdf/nesneler.h"

namespace morvel::bendpdf {

struct DuzParca {
  Vec2 bas;
  Vec2 son;

  Vec2 yon() const { return son - bas; }
  double uzunluk() const { return yon().length(); }
  Vec2 orta() const { return (bas + son) / 2; }
  /// `bas` at 0 and `son` at 1.
  Vec2 nokta(double t) const { return bas + yon() * t; }

  bool operator==(const DuzParca&) const = default;
};

/// From the first point to the last; the diagonal of the box for an object without points.
DuzParca uclar(const SayfaNesnesi& nesne);
/// Of each object in turn: a rectangle's sides, a curve's chords or the line itself.
std::vector<DuzParca> kontur_parcalari(const Kume& nesneler);
/// The ends of all those segments.
Points2 uc_noktalari(const Kume& nesneler);

/// Copies, with each straight stroke of two steps or more cut into equal lines of at least `adim`. The box of a long
/// slanting line would otherwise reach into views that the line never comes near.
/// Throws InvalidValue when there would be absurdly many.
std::vector<SayfaNesnesi> parcala(const Kume& nesneler, double adim = 15.0);

/// A turn about a point.
class Dondurme {
 public:
  Dondurme(Vec2 merkez, double aci) : merkez_(merkez), birim_(Vec2::polar(1, num::radians(aci))) {}

  Vec2 operator()(Vec2 nokta) const {
    const Vec2 kol = nokta - merkez_;
    return merkez_ + birim_ * kol.x + birim_.perpendicular() * kol.y;
  }

 private:
  Vec2 merkez_;
  Vec2 birim_;
};

/// Turned copies. A rectangle becomes a closed curve.
std::vector<SayfaNesnesi> dondur_nesneler(const Kume& nesneler, const Dondurme& dondur);

/// The mean direction of the strokes by length, taking those at right angles for alike: -45 to 45.
double baskin_aci(const Kume& nesneler);

}  // namespace morvel::bendpdf
