// Whether a certificate speaks for the material that it is linked to: its form, size and grade against the material's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvel::sertifikadepo {

/// What a certificate is linked to, as far as its record tells.
struct BagliMalzeme {
  /// A sheet has a thickness, a bar a section, a bought part neither; of another thing we know only the grade.
  enum class Bicim { kBilinmez, kSac, kCubuk, kParca };

  std::string ne = {};  ///< "stok levhası", "artık", "levha", "stok çubuğu", "sipariş kalemi", "kalem"
  std::string kalite = {};
  std::optional<double> kalinlik = {};  ///< mm, of a sheet.
  Bicim bicim = Bicim::kBilinmez;
  std::string kesit = {};  ///< Of a bar: "40x40x4", "Ø42.4x2.6", "NPU 80".
  std::string tanim = {};  ///< Of a bought part, for the message: its name.
};

/// Throws InvalidValue naming both unless the certificate `sid` fits the material. The grade must be the material's.
/// A certificate's size is the figures of its `kalinlik` text: one plain thickness is a sheet's, and a sheet takes
/// only that; a bar takes the figures of its own section, in any order; a bought part takes no certificate of sheet or
/// bar stock. A grade or size that either leaves empty is not held against it. Nothing is checked for an empty `sid`,
/// which unlinks.
void malzemeye_uyar(std::string_view sid, const BagliMalzeme& malzeme);

/// A plate weighs at most this much less than its nominal mass: the largest minus tolerance on thickness that the
/// plate standards allow, as EN 10029 class A's 0.3 mm on a 3 mm plate.
inline constexpr double KUTLE_ALT_PAYI = 0.10;

/// The nominal mass in kg of a plate of the grade; sizes in mm.
double levha_kg(double en, double boy, double kalinlik, std::string_view kalite);

/// Throws InvalidValue, naming both masses, where `kg` of nominal steel ("stok levhasını", "teslimatı") is more than
/// the certificate `sid` weighs, beyond KUTLE_ALT_PAYI: a certificate speaks for the steel that it weighs, and no more.
/// One that states no mass in kg speaks for any.
void kutleye_sigar(std::string_view sid, double kg, std::string_view ne);

}  // namespace morvel::sertifikadepo
