// Internal: the places on a page that have the size of the part's flat pattern.
#pragma once

#include <span>
#include <vector>

#include "geometry/bendpdf/nesneler.h"

namespace morvel::bendpdf {

/// A view that is turned by no more than this is taken as it stands.
inline constexpr double DIK_SAYILAN_ACI_DERECE = 1.5;
/// Fewer strokes make no outline.
inline constexpr std::size_t EN_AZ_KONTUR_NESNESI = 4;

/// A view that may be the flat pattern. Its strokes and its box are those of the page turned by -`aci` about `merkez`.
struct GorunusAdayi {
  double fark = 0;   ///< The relative misfits of width and height, added.
  double olcek = 0;  ///< Points per millimetre.
  std::vector<SayfaNesnesi> nesneler;
  Box2 kutu;
  double esik = 0;  ///< The stroke width from which a stroke was taken for outline.
  double aci = 0;   ///< Degrees; 0 for an upright view.
  Vec2 merkez;

  /// Whether an outline of that size in millimetres would fit the box clearly better turned by a quarter.
  bool aykiri(Vec2 kontur) const;
};

/// What views are looked for on, and for.
struct AdayOlcutu {
  Vec2 sayfa;                        ///< Its size in points.
  Vec2 kontur;                       ///< The outline's size in millimetres.
  std::span<const double> olcekler;  ///< Drawing scales, likeliest first.
  std::span<const Vec2> antet;       ///< Points of the title block, which no view holds.
};

/// The clusters of thick strokes whose box fits the outline's, best fit first. All come from the first stroke width,
/// clustering tolerance and scale that gives any.
std::vector<GorunusAdayi> gorunus_adaylari(const Kume& siyahlar, const AdayOlcutu& olcut);

}  // namespace morvel::bendpdf
