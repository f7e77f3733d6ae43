// The final flat pattern of a sheet, drawn from its records and not from the solid.
#pragma once

#include <span>

#include "cad/kernel/kovexcore/sheet/kesimler.h"

namespace morvel::kovexcore {

/// The base section's flat pattern with the wings, bend lines and reliefs of its flanges, and with those pieces of
/// `kesimler` that start on one of its flat regions. A piece that reaches over a bend is continued straight.
SacAcinimi sac_acinim(const SacKaydi& sac, std::span<const SacKesimi> kesimler);

}  // namespace morvel::kovexcore
