// What the laser's time depends on: the length of a part's contour, its holes, and the speed for its thickness.
#pragma once

#include <filesystem>
#include <optional>

#include "base/json.h"

namespace morvel::operasyon {

struct KonturBilgisi {
  double uzunluk_mm = 0;
  int delik = 0;          ///< Circles.
  int kapali_kontur = 0;  ///< Closed light polylines.

  bool operator==(const KonturBilgisi&) const = default;
};

/// Measures the lines, circles, arcs, light polylines and splines of a DXF, on every layer. It is an estimate for
/// pricing: a bulge counts as its chord, a spline as its control polygon, and any other entity as nothing. A path that
/// only runs along paths before it is not counted again.
/// No value for a file that cannot be read.
std::optional<KonturBilgisi> dxf_kontur(const std::filesystem::path& dosya);

/// The speed in mm/min from a table of thickness texts and speeds: that of the thinnest row at least as thick as the
/// part, else of the thickest row; 1500 without a table. Throws InvalidValue for a thickness that is no number.
double kesim_hizi(const Json& tablo, double kalinlik);

}  // namespace morvel::operasyon
