// Material grades: the family a grade text belongs to, its one name, and what a cubic decimetre of it weighs.
//
// Every road that weighs, nests, buys or prices a part asks `kalite_bilgisi`, so that one part gives one weight
// whether it came from a parts list, a STEP model or a CAD model.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace morvel::kalite {

/// The grade under which structural steels are nested together.
inline constexpr char YAPI_CELIGI[] = "Yapı çeliği";

/// The density of steel in kg/dm³ where the shop's settings name none; a square metre of 1 mm sheet weighs as many kg.
inline constexpr double CELIK_YOGUNLUGU = 7.85;

/// kg/dm³: the range of a density that the shop sets or a grade is written as. No material a shop cuts is lighter
/// than half of water, nor heavier than 25 (osmium, the densest metal, is 22.6).
inline constexpr double EN_AZ_YOGUNLUK = 0.5;
inline constexpr double EN_COK_YOGUNLUK = 25;

/// Cubic millimetres in a cubic decimetre: a density in kg/dm³ divided by it is one in kg/mm³.
inline constexpr double DM3_BASINA_MM3 = 1e6;

enum class KaliteAilesi {
  kYapi,       ///< structural and mild steel, merged on one sheet
  kCelik,      ///< other steels (quality, alloy and tool steels by EN 10027 or SAE), each nested by its own grade
  kAsinma,     ///< wear-resistant steel
  kPaslanmaz,  ///< stainless steel
  kAluminyum,
  kBakir,  ///< copper and its alloys: brass, bronze
  kDiger,  ///< a grade of no family we know
};

/// What the engine knows of one grade.
struct KaliteBilgisi {
  KaliteAilesi aile = KaliteAilesi::kYapi;
  /// kg/dm³: the part's own density where it has one, else its grade's, else the shop's steel.
  double yogunluk_kg_dm3 = CELIK_YOGUNLUGU;
  /// The one name of the grade, under which it is nested, stocked, bought and priced: "EN AW-6061" for "6061",
  /// "AA6061" and "EN AW 6061"; "1.4301" for "AISI 304" and "X5CrNi18-10". A grade of no known other name keeps
  /// its text as written.
  std::string anahtar;
  /// False for a grade that names no family and is not written as a density: it is weighed as the shop's steel, and
  /// the caller names it.
  bool tanindi = true;

  /// A steel of any kind: what a price row without a grade, the shop's steel price, may serve.
  bool celik() const;
};

/// The shop's steel density in kg/dm³ from its raw-material settings (`yogunluk_kg_dm3`, 7.85 where missing,
/// empty or zero).
double celik_yogunlugu(const Json& hammadde_ayari);

/// The family, the one name and the density of a grade text such as "S355JR", "1.4301", "7075-T6" or "C11000".
/// `kendi_yogunlugu` is the part's or model's own density in kg/dm³, which wins over the grade's; steels weigh the
/// shop's steel density of `hammadde_ayari`, other families their own. A part without a grade is structural steel,
/// unless its own density is not steel's: then it is the material of that density (`malzeme_kalitesi`).
KaliteBilgisi kalite_bilgisi(std::string_view kalite, std::optional<double> kendi_yogunlugu,
                             const Json& hammadde_ayari);

/// The grade under which a part goes on: the grade it names; for a part that names none but has a density of its own
/// that is not steel's (a CAD model of aluminium weighs 2.7 kg/dm³ and names no grade), that density as a grade,
/// "2.7 kg/dm³". Such a part is weighed at its density wherever its grade is weighed, nested and bought apart from
/// steel and from other densities, and priced by no steel row: a row of its own, or none, and the job names it.
std::string malzeme_kalitesi(std::string_view kalite, std::optional<double> kendi_yogunlugu,
                             const Json& hammadde_ayari);

/// The density that a grade written as a density gives ("2.7 kg/dm³", "2,7 kg/dm3"); none for any other text, and
/// for a density outside `EN_AZ_YOGUNLUK` to `EN_COK_YOGUNLUK`, which is then a grade of no family that the caller
/// names.
std::optional<double> yazili_yogunluk(std::string_view kalite);

/// The family alone, which needs no settings.
KaliteAilesi kalite_ailesi(std::string_view kalite);

/// The grade's one name, as `KaliteBilgisi::anahtar`.
std::string kalite_anahtari(std::string_view kalite);

/// The grade under which parts are grouped, nested and bought together: its one name, so that "6061" and
/// "EN AW-6061" are one material; a structural steel keeps its text as written, or is YAPI_CELIGI where structural
/// steels are merged (`yapi_birlestir`).
std::string grup_kalitesi(std::string_view kalite, bool yapi_birlestir);

/// The form in which two texts of one grade are equal: its one name in capitals without blanks ("ENAW-7075" for
/// "7075", "S235JR" for "1.0038" and for "s235 jr").
std::string kalite_kimligi(std::string_view kalite);

/// Whether two grade texts name one grade, however each is written: "7075" and "EN AW-7075", "1.4301" and "AISI 304",
/// "1.0038" and "S235JR". Every place that matches a grade to a grade asks this: price rows, their upkeep, stock and
/// remnants, certificates. Two empty texts are one (no grade); an empty text and a grade are not.
bool ayni_kalite(std::string_view a, std::string_view b);

/// Whether a document of grade `belge`, such as a certificate, can speak for material of grade `malzeme`: one grade,
/// the one perhaps written more fully ("S235" and "S235JR", "S235JR" and "S235JR+AR"), or any structural steel for
/// material nested as YAPI_CELIGI. A grade left empty claims nothing, and fits.
bool kalite_uyar(std::string_view belge, std::string_view malzeme);

}  // namespace morvel::kalite
