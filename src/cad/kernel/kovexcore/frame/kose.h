// The inner corner between two members, where gussets and welds go.
#pragma once

#include <string_view>

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// Two unit directions whose cosine exceeds this in size lie on one line: about 1.15°.
inline constexpr double AYNI_DOGRULTU_KOSINUSU = 0.9998;

struct IcKoseKaydi {
  Vec3 c;           ///< Where the members' facing sides meet, in the plane of their axes.
  Vec3 d1;          ///< From the corner into the first member,
  Vec3 d2;          ///< and into the second.
  Vec3 n;           ///< Along d1 × d2.
  double lo = 0;    ///< From here along `n`,
  double hi = 0;    ///< to here, both profiles are present. Less than `lo` when they pass each other.
  double boy1 = 0;  ///< How far the first member's axis runs from the node,
  double boy2 = 0;  ///< and the second's.
};

/// The corner that the feature `oz` names. Members of every frame built so far count, the earlier being the first.
/// Throws KovexHata with a message that begins with `ad`.
///   iskelet, nokta  a frame, and one of its nodes in the coordinates of its path sketch
///   yon2            negative to follow a member that runs through the node against its own direction
///   cizgiler        the positions of two of that frame's members, where more than two meet
IcKoseKaydi ic_kose(const Baglam& o, Deger oz, std::string_view ad);

}  // namespace morvel::kovexcore
