// Internal: the raw-material codes of part drawings, such as PLT_6MM, FLAT_40X8 or CHS_44.45X6.35.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace morvel::drawpack {

/// The raw material of one part.
struct Hammadde {
  std::string ad;       ///< "Sac 6 mm - S355J2"
  double miktar = 0;    ///< In `birim`, worked out from the part's weight; 0 without one.
  std::string birim;    ///< "M2", "M" or "KG".
  double birim_kg = 0;  ///< The weight of one `birim`.
};

/// What follows the last colon of a material such as "EN 10025:S355J2", untrimmed.
std::string_view malzeme_kalitesi(std::string_view malzeme);

/// No value for a code that is not known, or whose dimensions give no section. Weighed at the grade's density, steel
/// at the shop's of `hammadde_ayari`, the raw-material settings of the job.
std::optional<Hammadde> hammadde_tanimi(std::string_view aciklama, std::string_view malzeme, std::optional<double> kg,
                                        const Json& hammadde_ayari);

}  // namespace morvel::drawpack
