// The holes and cuts of a build as planar profiles in space, gathered from the feature records alone.
// Which sheet they meet, and where, is left to the flat pattern.
#pragma once

#include <memory>
#include <vector>

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// A profile whose point (u, v) lies at o + u·x + v·y. The frame of a mirror copy is left-handed.
struct SacKesimi {
  Vec3 o;
  Vec3 x;
  Vec3 y;
  std::shared_ptr<const EskizSekilleri> sekiller;  ///< Shared with its pattern copies.

  Vec3 nokta(Vec2 uv) const { return o + x * uv.x + y * uv.y; }
};

/// What one feature cuts.
struct KesimKaydi {
  std::vector<SacKesimi> hep;   ///< With the profiles of a pattern's source: what a later pattern repeats.
  std::vector<SacKesimi> yeni;  ///< What the feature itself adds.
};

/// By feature.
using Kesimler = KimlikTablosu<KesimKaydi>;

/// Records a feature that has just been built, if it is a hole, a cutting extrusion or a pattern of a recorded one.
/// A hole's record must have its diameter resolved.
void sac_kesim_topla(Deger oz, const Eskizler& eskizler, Kesimler& kesimler);

/// Every profile once, in build order.
std::vector<SacKesimi> butun_kesimler(const Kesimler& kesimler);

}  // namespace morvel::kovexcore
