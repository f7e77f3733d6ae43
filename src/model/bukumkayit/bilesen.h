// Internal: the cut paths of a contour drawing grouped as they hang together end to end.
#pragma once

#include <span>
#include <vector>

#include "base/vec.h"
#include "formats/dxffile/entity.h"

namespace morvel::bukumkayit {

/// Curves are flattened this finely where only their extent is asked.
inline constexpr double kHassasiyetMm = 0.1;

/// The cut paths that hang together end to end, with their box and whether they close.
struct Bilesen {
  std::vector<const dxffile::Entity*> yollar;
  Box2 kutu;
  bool kapali = true;
  bool dallanir = false;  ///< More than two ends meet somewhere, as where a title block's lines meet the frame.
};

/// The paths in groups that hang together, in the order of their first paths.
std::vector<Bilesen> bilesenler(std::span<const dxffile::Entity* const> yollar);

}  // namespace morvel::bukumkayit
