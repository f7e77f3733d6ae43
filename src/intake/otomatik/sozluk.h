// The vocabulary of the recognition, held in normal form. Internal to the library.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::otomatik {

/// The form in which headers are compared: lower case, without accents or a trailing colon, with single blanks, and
/// with a blank on each side of a slash.
std::string normal(std::string_view metin);

using Sozcukler = std::vector<std::string>;

struct AlanSozcukleri {
  std::string alan;
  Sozcukler sozcukler;
};

using Sozluk = std::vector<AlanSozcukleri>;

/// The header words of each item field. Earlier fields and earlier words win ties.
const Sozluk& esanlam();
/// Headers that are never mapped, though they hold a field's word: "unit cost", "total weight".
const Sozcukler& yok_say();
/// The labels that name the root's fields in the title area above the header.
const Sozluk& kok_etiket();

/// The fields that a usable list must have.
inline constexpr std::array<std::string_view, 4> ZORUNLU = {"seviye", "objekt_id", "ad", "miktar"};
/// The share of a guess's confidence that they earn together.
inline constexpr double ZORUNLU_GUVENI = 0.5;
/// Opens the note that names those without a column.
inline constexpr std::string_view ESLENEMEYEN_NOTU = "Eşlenemeyen zorunlu alanlar: ";

}  // namespace morvel::otomatik
