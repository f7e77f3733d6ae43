// A model of loose parts, for a parts list whose assembly has no geometry.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "visuals/glbview/kaynak.h"

namespace morvel::glbview {

/// Lays the parts flat on the floor Y = 0, in rows along X and largest first, and writes them in millimetres. The node
/// of `ciftler[i]` is named "P" and i; a part that cannot be converted is logged and left out. Gives the names in the
/// order of placing, and writes nothing when there is none.
std::vector<std::string> izgara_glb(std::span<const ParcaStepi> ciftler, const std::filesystem::path& hedef);

/// The part that a node of such a model stands for. Throws InvalidValue for a name that stands for none.
const ParcaStepi& dugumun_parcasi(std::span<const ParcaStepi> ciftler, std::string_view dugum);

}  // namespace morvel::glbview
