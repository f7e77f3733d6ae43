// Recognition: what a solid is, judged by its faces.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "geometry/sheetgeom/levha_olculeri.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "geometry/sheetgeom/yuzler.h"

namespace morvel::sheetgeom {

/// The facts of a round tube; no value for any other solid.
std::optional<SacGeometri> boru(const std::string& ad, const Yuzler& yuzler);

/// A sheet rolled to a radius, unbent: its blank is the arc at the neutral radius (K as for a bend) times its width;
/// no value for any other solid.
std::optional<SacGeometri> kabuk(const std::string& ad, const Yuzler& yuzler,
                                 std::optional<double> k_sabit = std::nullopt);

/// The flat pattern of a plate of constant thickness, flat or bent; no value for any other solid.
std::optional<SacGeometri> levha(const std::string& ad, const Yuzler& yuzler,
                                 std::optional<double> k_sabit = std::nullopt);

/// Widens the outline of an unbent plate to the shadow of all its faces, where bevels, rounded edges or shoulders
/// reach beyond its largest face, and notes that it did. The outline and the holes of `sac` are in the frame of
/// `taban`.
void duz_izdusum_birlesimi(const Yuz& taban, const Yuzler& yuzler, SacGeometri& sac);

/// The faces of an unbent plate lying wholly between its skins, `taban` and the one `kalinlik` behind it, that lie
/// parallel to them between them beyond the file's tolerance and rim none of the flat pattern's `delikler` (in the
/// frame of `taban`): the floors of blind pockets, rebates and sunk marks; a counterbore's floor rims its bore, which
/// goes through. None where the plate stands out of its skins (a pressed or embossed form), which its volume is left
/// to tell.
KorYuzler kor_yuzler(const Yuz& taban, const Yuzler& yuzler, double kalinlik, std::span<const Points2> delikler);

/// The steel in mm³ of an unbent plate that holes take beyond their cut, besides the floors of counterbores
/// (KorYuzler::agiz_mm3): those drilled in from its sides, whose walls are cylinders or cones with their axes along
/// the skins of `taban` and the one `kalinlik` behind it and which stay between them, and the cones of countersinks
/// about its `delikler` (in the frame of `taban`).
double delik_celigi(const Yuz& taban, const Yuzler& yuzler, double kalinlik, std::span<const Points2> delikler);

}  // namespace morvel::sheetgeom
