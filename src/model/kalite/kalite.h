// Material grades: the family a grade text belongs to, and what a cubic decimetre of it weighs.
#pragma once

#include <string_view>

namespace morvel::kalite {

/// The grade under which structural steels are nested together.
inline constexpr char YAPI_CELIGI[] = "Yapı çeliği";

/// The density of steel in kg/dm³; a square metre of 1 mm sheet weighs as many kg.
inline constexpr double CELIK_YOGUNLUGU = 7.85;

/// Cubic millimetres in a cubic decimetre: a density in kg/dm³ divided by it is one in kg/mm³.
inline constexpr double DM3_BASINA_MM3 = 1e6;

enum class KaliteAilesi {
  kYapi,       ///< structural and mild steel
  kAsinma,     ///< wear-resistant steel
  kPaslanmaz,  ///< stainless steel
  kAluminyum,
  kBakir,  ///< copper and its alloys: brass, bronze
  kDiger,
};

/// The family of a grade text such as "S355JR", "1.4301" or "EN AW-6061". A part without a grade counts as
/// structural steel.
KaliteAilesi kalite_ailesi(std::string_view kalite);

/// What a grade weighs, in kg/dm³: from its family, and for brass and bronze from the alloy. Steels of no special
/// density, grades without a family and no grade at all weigh `varsayilan`, the shop's own figure for its steel.
double yogunluk_kg_dm3(std::string_view kalite, double varsayilan = CELIK_YOGUNLUGU);

/// Whether a document of grade `belge`, such as a certificate, can speak for material of grade `malzeme`: one grade,
/// the one perhaps written more fully ("S235" and "S235JR", "S235JR" and "S235JR+AR"), or any structural steel for
/// material nested as YAPI_CELIGI. A grade left empty claims nothing, and fits.
bool kalite_uyar(std::string_view belge, std::string_view malzeme);

}  // namespace morvel::kalite
