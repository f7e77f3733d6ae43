// Internal: placing the outline by one long edge, for a view whose box is spoilt by its neighbours or by its slant.
#pragma once

#include <optional>

#include "geometry/bendpdf/parcalar.h"
#include "geometry/bendpdf/yerlesim.h"

namespace morvel::bendpdf {

/// A placement that lays a straight run of the outline onto a line of the page.
struct KenarEslesmesi {
  double hata = 0;   ///< Points.
  double aci = 0;    ///< Degrees, between -360 and 360.
  double olcek = 0;  ///< Points per millimetre.
  double ayna = 1;   ///< The factor of the outline's y: -1 shows the part as drawn, since the page's y grows downward.
  Vec2 kontur_basi;  ///< The run's start...
  Vec2 sayfa_basi;   ///< ...and where it lands.

  /// From the outline to the page.
  Vec2 operator()(Vec2 nokta) const;
};

/// The `n_en` longest straight runs of the contours, longest first.
std::vector<DuzParca> dxf_duz_kenarlar(Konturlar konturlar, std::size_t n_en = 4);

/// The best placement on the thick ones of `siyahlar` at the first few of the drawing scales `olcekler`. No value
/// unless it fits closely, or passably and far better than any other.
std::optional<KenarEslesmesi> kenar_eslestir(Konturlar konturlar, const Kume& siyahlar,
                                             std::span<const double> olcekler);

}  // namespace morvel::bendpdf
