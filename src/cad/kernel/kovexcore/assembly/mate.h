// The mate solver: places one component against fixed geometry. It needs no kernel and keeps no state.
//
// A mate relates an element `a` of the component, in its own coordinates, to a fixed element `b`. By its "g" an
// element is a "duzlem" {p, n}, an "eksen" {p, d, r}, a "nokta" {p}, or the two faces of a width, "duzlem2"
// {p1, n1, p2, n2}.
//   t            one of MATE_TURLERI, or "eksenustu" for a point on an axis
//   deger        the distance in mm or the angle in degrees
//   enaz, encok  limits in place of a fixed value; between them the mate does not pull
//   ayni         the directions agree; else they are opposed. A width keeps its facing when this is absent
//   ters         the distance, or the tangent cylinder, lies behind the plane
//   bastir       the mate is suppressed
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "cad/kernel/kovexcore/model/montaj_kayitlari.h"

namespace morvel::kovexcore {

/// Coincident, concentric, distance, angle, parallel, perpendicular, tangent, width.
inline constexpr std::array<std::string_view, 8> MATE_TURLERI = {"cakisik", "esmerkez", "mesafe", "aci",
                                                                 "paralel", "dik",      "teget",  "genislik"};

/// A turn is weighed against a shift by how far it moves a point at this radius, in mm.
inline constexpr double MATE_L = 100;

struct MateSonucu {
  bool ok = false;
  YerlesimListesi yerlesim = {};  ///< The start placement when the mates contradict each other.
  std::optional<int> serbestlik;  ///< The degrees of freedom left; absent without a solution.
  double artik = 0;               ///< The largest residual.
};

/// Writes the placement as the 4 × 4 matrix "T".
void to_json(Json& json, const MateSonucu& sonuc);

/// The placement near `baslangic` that meets a list of mates. Equal inputs give equal results, and solving again moves
/// nothing. A malformed mate throws InvalidValue, or MateGecersiz where the reason is worth showing.
MateSonucu mate_coz(const YerlesimListesi& baslangic, Deger iliskiler, double olcek = MATE_L);

}  // namespace morvel::kovexcore
