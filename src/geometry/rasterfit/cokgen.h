// Reduces the contours of a part's DXF to its one outer polygon.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "base/vec.h"
#include "model/bukumkayit/katman.h"

namespace morvel::rasterfit {

struct DisCokgen {
  Points2 cokgen;        ///< In the drawing's coordinates, curves flattened to 0.1 mm.
  bool zarf_mi = false;  ///< No outline closed, so this is the convex hull of the whole drawing.
};

/// The largest closed contour if it spans the drawing, else the largest chained ring that does, else the hull.
/// No value when the file gives no contours.
std::optional<DisCokgen> dis_cokgen_bilgi(const std::filesystem::path& dxf_yolu);
/// The polygon alone.
std::optional<Points2> dis_cokgen(const std::filesystem::path& dxf_yolu);

/// Joins open pieces whose ends are less than `tol` apart into rings, which do not repeat their first point. A chain
/// grows only at its tail, by the first piece that fits; one that never closes is dropped with all its pieces. By
/// default ends meet as they meet for the laser: a wider gap is one that it cuts.
std::vector<Points2> zincirle(std::span<const Points2> parcalar, double tol = bukumkayit::UC_PAYI_MM);

/// The convex hull of the points rounded to 0.01 mm, counter-clockwise from the one with the smallest x.
Points2 dis_bukey_zarf(std::span<const Vec2> noktalar);

}  // namespace morvel::rasterfit
