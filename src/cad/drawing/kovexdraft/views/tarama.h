// The hatching of cut material.
#pragma once

#include <span>
#include <vector>

#include "base/geos.h"

namespace morvel::kovexdraft {

/// The two ends of each stroke that fills the polygons, rising at 45° and `adim` apart.
std::vector<Points2> tarama(std::span<const geos::Geometry> alanlar, double adim);

}  // namespace morvel::kovexdraft
