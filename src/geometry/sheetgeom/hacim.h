// The volume of a solid from its faces alone, by the divergence theorem: V = 1/3 ∮ (p − o)·n dA over its closed skin,
// for any point o, since ∮ n dA is nought there. Each face adds its flux, the integral of (p − o)·n over it, with n
// pointing out of the material. The point o is taken on the solid: a face's share rests on its edges sampled at steps,
// which another face's exact surface does not, and measured from a far origin the small difference between them grows
// with that distance, so that a part's weight would change with where the file placed it.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "geometry/sheetgeom/yuzler.h"

namespace morvel::sheetgeom {

/// The steps of a face's loops about `eksen`, in the order of the loops and their joints.
std::vector<DonelAdim> donel_adimlar(const Cerceve& eksen, std::span<const Halka> halkalar);

/// The signed area of a face's domain on a surface turned about an axis, in radians × mm: ∮ −s dθ along its loops, s
/// along the axis and θ about it, from the steps of its loops. It is positive where the loops run counter-clockwise
/// about the surface's own normal, which points away from the axis.
double donel_alan(std::span<const DonelAdim> adimlar);

/// A plane's (p − o)·n is the same everywhere on it.
double duzlem_akisi(const Yuz& yuz, Vec3 o);

/// Exact on a cylinder face bounded by lines along its axis, circles across it and sampled curves, from the steps of
/// its loops about `eksen`. `ters` is the face's sense: its material lies outside the cylinder.
double silindir_akisi(const Cerceve& eksen, double r, bool ters, std::span<const DonelAdim> adimlar, Vec3 o);

/// Exact on a cone face whose edges are circles about its axis, at two heights or more, and lines along it; no value
/// for any other. The cone is the one through those circles, so the file's angle and its unit are not needed.
/// `adimlar` are the steps of `halkalar` about `eksen`.
std::optional<double> koni_akisi(const Cerceve& eksen, bool ters, std::span<const Halka> halkalar,
                                 std::span<const DonelAdim> adimlar, Vec3 o);

/// A cone through the circles of a face's loops about `eksen`, as koni_akisi finds it: its radius r₀ where the axis's
/// height is nought and its slope e, the radius gained along the axis; none where they are no such circles.
struct KoniOlcusu {
  double r0 = 0;
  double e = 0;
};
std::optional<KoniOlcusu> koni_olcusu(const Cerceve& eksen, std::span<const Halka> halkalar);

/// ∫ ((p − o)·d)(n·d) dA over the face, for a unit direction `d` square to its axis: its share of the volume when the
/// volume is taken as ∮ z n_z dA with z along d. Exact where its flux is.
double dik_yonde_akis(const DonelYuz& yuz, Vec3 d, Vec3 o);

/// The same integral for a unit direction `d` along the face's axis: nought on a cylinder, whose normal stands square
/// to it, and a cone's share of the steel between it and a plane across the axis.
double eksen_yonunde_akis(const DonelYuz& yuz, Vec3 d, Vec3 o);

/// Exact on a face of a surface swept along the direction `yon` (a prism's wall: a hole or an outline cut square
/// through a sheet, whatever its curve), however its edges trim it, to the sampling of its curved edges, as a plane's
/// area is. Its loops run counter-clockwise about the face's outward normal. With the rulings along d, the flux is
/// −∮ (p·d) d·(p × dp) by Green's theorem on the surface, for either sense of d, with p measured from o.
double oteleme_akisi(Vec3 yon, std::span<const Halka> halkalar, Vec3 o);

}  // namespace morvel::sheetgeom
