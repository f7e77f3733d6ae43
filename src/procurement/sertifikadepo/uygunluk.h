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

}  // namespace morvel::sertifikadepo
