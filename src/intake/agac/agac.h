// From a flat list of levelled items to the item tree, and the quantities that the whole job needs.
#pragma once

#include <span>

#include "model/kalem/kalem.h"

namespace morvel::agac {

/// The deepest level of a tree. It bounds the recursion of every step that walks one.
inline constexpr int AZAMI_SEVIYE = 1000;

/// Links each item to the nearest earlier one a level above it, and returns the first item, the root.
/// Throws InvalidValue for an empty list, a root that is not on level 0, a second root, a skipped level and a level
/// beyond AZAMI_SEVIYE.
Kalem& agac_kur(std::span<Kalem* const> kalemler);

/// The most that one line of a job may need, in its unit, and weigh, in kg: no shop makes more, and a figure beyond
/// them is a damaged cell, not an order.
inline constexpr double AZAMI_MIKTAR = 1e7;
inline constexpr double AZAMI_KG = 1e7;

/// Sets `etkin_miktar` throughout: `kok_adet` on the root, and below it the item's `miktar` times its parent's figure.
/// Throws InvalidValue, naming the item, for a figure that is not finite or lies beyond AZAMI_MIKTAR, and for a weight
/// beyond AZAMI_KG.
void etkin_miktar_hesapla(Kalem& kok, double kok_adet = 1.0);

}  // namespace morvel::agac
