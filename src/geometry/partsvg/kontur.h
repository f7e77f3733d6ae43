// The cut geometry of a contour DXF as flattened contours.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "base/vec.h"

namespace morvel::partsvg {

/// One entity of the drawing, in the drawing's own coordinates, which are taken as mm.
struct Kontur {
  Points2 noktalar;  ///< At least two. A closed contour ends on its first point.
  bool kapali = false;
  double uzunluk = 0;
};

/// Shared by all who ask for the same file; never null. Keep it in a variable while looping over it.
using Konturlar = std::shared_ptr<const std::vector<Kontur>>;

/// One contour for each curve of model space that is not on a bend or an annotation layer, in file order and not
/// joined. Chords stray at most `hassasiyet` mm from curves. Empty for a file that cannot be read.
Konturlar dxf_konturlari(const std::filesystem::path& dosya, double hassasiyet = 0.4);

/// The points of the closed contours that have at least three, in order.
std::vector<Points2> kapali_cokgenler(std::span<const Kontur> konturlar);
/// The points of the open contours, in order.
std::vector<Points2> acik_parcalar(std::span<const Kontur> konturlar);

/// The area that a closed contour encloses; 0 for an open one.
double alan(const Kontur& kontur);

/// The box of all points; empty without contours.
Box2 bbox(std::span<const Kontur> konturlar);

}  // namespace morvel::partsvg
