// Placement by bounding box, on shelves across the sheet. Internal to this library.
#pragma once

#include "cutting/rasterfit/yerlestirici.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel::nesting {

using rasterfit::Parcalar;
using rasterfit::SekilParca;

/// Whether the part fits a sheet of that size within its margin, turned if it may be.
bool sigar(const KutuParca& parca, LevhaEbadi ebat, const NestingAyari& ayar);

/// Puts each piece on the first shelf of the empty sheet that takes it, or else on a new one, and gives back the rest
/// in their order.
Parcalar raf_yerlestir(Levha& levha, const Parcalar& parcalar, const NestingAyari& ayar);

}  // namespace morvel::nesting
