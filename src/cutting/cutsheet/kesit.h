// The cross-section of a part that is bent along parallel lines. Its x runs across the bends as in the flat pattern,
// and its y is the height above the longest flat, which stays where it lay.
#pragma once

#include <compare>
#include <span>
#include <variant>
#include <vector>

#include "base/vec.h"
#include "formats/dxffile/entity.h"

namespace morvel::cutsheet {

struct KesitBukumu {
  double u = 0;  ///< The middle of the bend zone in the flat pattern.
  double aci_derece = 0;
  double r_ic = 0;
  int isaret = 1;  ///< 1 bends towards the viewer, -1 away.
  double ba = 0;   ///< The length of flat pattern that the bend takes.

  auto operator<=>(const KesitBukumu&) const = default;
};

using KesitParcasi = std::variant<dxffile::Line, dxffile::Arc>;

/// The outline of the sheet from `u_min` to `u_max`, `t` thick, flat by flat: its two faces, the cut edge of the first
/// and the last, and the inner and outer arc of the bend that follows. Empty without a bend or a thickness, and when
/// bend zones overlap or leave the sheet.
std::vector<KesitParcasi> yan_kesit(double u_min, double u_max, std::vector<KesitBukumu> bukumler, double t);

/// The ends of each line, and each arc in twelve steps.
Points2 kesit_noktalari(std::span<const KesitParcasi> parcalar);

}  // namespace morvel::cutsheet
