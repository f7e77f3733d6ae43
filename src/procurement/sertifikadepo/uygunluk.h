// Whether a certificate speaks for the material that it is linked to: its grade and thickness against the material's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvel::sertifikadepo {

/// What a certificate is linked to, as far as its record tells.
struct BagliMalzeme {
  std::string ne = {};  ///< "stok levhası", "artık", "levha", "stok çubuğu"
  std::string kalite = {};
  std::optional<double> kalinlik = {};  ///< mm; none for a bar, whose certificate may name a section.
};

/// Throws InvalidValue naming both unless the certificate `sid` is of the material's grade and thickness. A grade or
/// thickness that either leaves empty, or that the certificate gives in no plain millimetres, is not held against it.
/// Nothing is checked for an empty `sid`, which unlinks.
void malzemeye_uyar(std::string_view sid, const BagliMalzeme& malzeme);

}  // namespace morvel::sertifikadepo
