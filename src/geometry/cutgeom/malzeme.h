// A part's material: what lies inside its outline and in none of its holes.
#pragma once

#include <span>

#include "base/vec.h"
#include "geometry/rasterfit/izgara.h"

namespace morvel::cutgeom {

bool nokta_malzemede(Vec2 nokta, std::span<const Vec2> dis, std::span<const Points2> delikler);

/// Whether the rectangle stays in the material: its sides are sampled about every millimetre, and no vertex may lie
/// within it.
bool dikdortgen_malzemede(const Box2& dikdortgen, std::span<const Vec2> dis, std::span<const Points2> delikler);

/// The material on a grid of pitch `cozunurluk`, shrunk by `pay_mm` and by at least one cell.
/// Throws rasterfit::IzgaraHatasi for a part that is not finite or larger than any sheet.
rasterfit::Raster malzeme_maskesi(std::span<const Vec2> dis, std::span<const Points2> delikler, double cozunurluk,
                                  double pay_mm);

}  // namespace morvel::cutgeom
