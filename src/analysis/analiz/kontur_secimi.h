// A contour drawing whose cut paths branch, settled by the flat pattern of the part's own model.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace morvel::analiz {

/// How far a size of the drawing may stray from the model's: ISO 2768's fine class for a nominal size in mm. Beyond
/// the table, its last step.
double genel_tolerans_mm(double olcu_mm);

/// The drawing with only the paths of the outline that the model matches.
struct ModelleSecilen {
  std::filesystem::path dxf;  ///< Written beside the other readings of the drawing.
  std::string not_;           ///< What was cut and what was left out, as the cutting check says it.
};

/// Where the cut paths of a contour drawing branch, the closed outlines that they allow are the union of the regions
/// that they bound and each of those regions alone. The one whose box and area (less the holes) the flat pattern of
/// the part's model matches within `genel_tolerans_mm` is cut, and the other paths of the branching strokes are left
/// out; both are measured by the one reading of a part's outline. None where the paths do not branch, where no outline
/// or more than one matches, or where the drawing or the flat pattern cannot be read.
std::optional<ModelleSecilen> modelle_sec(const std::filesystem::path& kontur, const std::filesystem::path& acinim);

}  // namespace morvel::analiz
