// Tolerances and limits shared by the whole CAD component.
#pragma once

#include "model/kalite/kalite.h"

namespace morvel::kovexbase {

/// Lengths, in mm, up to which a size counts as none.
inline constexpr double TOL = 1e-6;

/// The density of steel in kg/mm³, used wherever the caller names no other.
inline constexpr double YOGUNLUK = kalite::CELIK_YOGUNLUGU / kalite::DM3_BASINA_MM3;

/// The largest number a feature may hold, and the largest diagonal of a body in mm.
inline constexpr double SAYI_SINIRI = 1e6;

}  // namespace morvel::kovexbase
