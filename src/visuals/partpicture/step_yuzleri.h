// The faces of a STEP model as flat polygons in the coordinates of its assembly, read without a modelling kernel.
#pragma once

#include <filesystem>
#include <vector>

#include "base/vec.h"

namespace morvel::partpicture {

/// The outer loop of a face, also of a curved one.
struct YuzCokgeni {
  Points3 noktalar;  ///< At least three; the first is not repeated.
  Vec3 normal;       ///< A unit vector that may point inwards; zero for a polygon without area.
};

/// Every face of every solid, once for each placement. Throws for a file that is unreadable or malformed, or whose
/// placements multiply beyond what any real assembly has.
std::vector<YuzCokgeni> step_yuzler(const std::filesystem::path& stp);

}  // namespace morvel::partpicture
