// Chaining the open pieces of a sketch into loops.
#pragma once

#include <span>
#include <vector>

#include "cad/kernel/kovexcore/sketch/cevrim.h"

namespace morvel::kovexcore {

/// The regions that lines, arcs and open splines enclose, each counter-clockwise and with its pieces turned to run
/// along it. A piece drawn twice counts once, and dead ends are dropped. `ic` is left unset.
std::vector<CevrimKaydi> zincir_cevrimleri(std::span<const EskizSekli> acik);

}  // namespace morvel::kovexcore
