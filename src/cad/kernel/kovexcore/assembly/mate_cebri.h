// The mate solver's uses of the singular value decomposition, kept apart because Eigen is slow to compile.
#pragma once

#include "cad/kernel/kovexcore/assembly/mate_kaydi.h"

namespace morvel::kovexcore {

/// A change of pose in the units of MateSatiri's derivatives.
struct MateAdimi {
  Vec3 donme;
  Vec3 oteleme;
};

/// The smallest change that best zeroes the linearised equations. It has no part in any motion that they leave free.
MateAdimi en_kucuk_adim(std::span<const MateSatiri> satirlar);

/// How many of the equations are independent.
int bagimsiz_denklem_sayisi(std::span<const MateSatiri> satirlar);

/// The pose with its axes made exactly square and of unit length.
Affine3 dik_birim_yap(const Affine3& poz);

}  // namespace morvel::kovexcore
