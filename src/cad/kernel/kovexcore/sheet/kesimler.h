// The holes and cuts of a build as planar profiles in space, gathered from the feature records alone.
// Which sheet they meet, and where, is left to the flat pattern.
#pragma once

#include <vector>

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// Records a feature that has just been built, if it is a hole, a cutting extrusion or a pattern of a recorded one.
/// A hole's record must have its diameter resolved.
void sac_kesim_topla(Deger oz, const Eskizler& eskizler, Kesimler& kesimler);

/// Every profile once, in build order.
std::vector<SacKesimi> butun_kesimler(const Kesimler& kesimler);

}  // namespace morvel::kovexcore
