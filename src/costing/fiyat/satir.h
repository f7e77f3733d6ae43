// How a raw-material row of the price list is read and matched, for the lookup and the upkeep alike.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/json.h"
#include "intake/malzeme/malzeme.h"

namespace morvel::fiyat {

/// The raw-material rows; none when the key is missing. Throws InvalidValue for a list of the wrong shape.
std::span<const Json> hammadde_satirlari(const Json& fiyatlar);

/// Missing, null, false and the empty text are 0.
inline double fiyat_oku(const Json& satir, std::string_view anahtar) {
  return json::if_truthy(satir, anahtar).real_or(0);
}

/// Whether the row holds exactly this text under the key. A missing key is not the empty text.
bool metni(const Json& satir, std::string_view anahtar, std::string_view metin);

inline bool kalitesiz(const Json& satir) { return !json::flag(satir, "kalite"); }
/// Whether the row's grade is this grade however either is written ("EN AW-7075" prices "7075"). A missing grade is
/// none, and the empty text is the grade of a material whose description names none.
bool kalitesi(const Json& satir, std::string_view kalite);
/// Missing, null or the empty text; 0 is a thickness.
bool kalinliksiz(const Json& satir);
/// False when either is missing or no number.
bool kalinlik_esit(const Json& satirdaki, std::optional<double> kalinlik);

/// A row without a section, of the material's type.
bool duz_satiri_mi(const Json& satir, const malzeme::Malzeme& m);
/// A row of the material's type and section, however the two spell it.
bool kesit_satiri_mi(const Json& satir, const malzeme::Malzeme& m);

}  // namespace morvel::fiyat
