// What the laser's time depends on: the length of a part's contour, its holes, and the speed for its thickness.
#pragma once

#include <filesystem>
#include <optional>

#include "base/json.h"

namespace morvel::operasyon {

struct KonturBilgisi {
  double uzunluk_mm = 0;
  int delik = 0;  ///< Pierces: one for each closed path, the outline's among them, and each open cut.

  bool operator==(const KonturBilgisi&) const = default;
};

/// Measures what the cutting files cut of a contour DXF: the paths that `bukumkayit::kesim_yollari` chooses, along
/// their curves. Bend lines, annotations and open leader lines are not cut, so they cost nothing. A drawing whose
/// outline does not close is still cut, with one pierce. No value for a file that cannot be read.
std::optional<KonturBilgisi> dxf_kontur(const std::filesystem::path& dosya);

/// The speed in mm/min from a table of thickness texts and speeds: that of the thinnest row at least as thick as the
/// part, else of the thickest row; 1500 without a table. Throws InvalidValue for a thickness that is no number.
double kesim_hizi(const Json& tablo, double kalinlik);

}  // namespace morvel::operasyon
