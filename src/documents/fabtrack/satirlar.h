// The rows of the weld log from units already chosen, for a writer that also needs the units.
#pragma once

#include <vector>

#include "documents/fabtrack/fabtrack.h"
#include "documents/fabtrack/unite.h"

namespace morvel::fabtrack {

/// What fabtrack_satirlari gives for the units of `dizin`, which must be those of `bom`.
std::vector<FabtrackSatiri> fabtrack_satirlari(const Bom& bom, const UniteDizini& dizin,
                                               const analiz::HammaddeAnalizi* ha, const Json& durumlar);

}  // namespace morvel::fabtrack
