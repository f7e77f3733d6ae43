// English for the report's sheet names, table titles and column headings, and for the sentences that our summary and
// documents write. Data cells are never translated.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace morvel::ceviri {

/// The English text when `dil` is exactly "en" and `metin` is known; otherwise `metin`. A text is known when the whole
/// of it is in the table, or when it is a sentence of the table with its values in the places marked "{}" (any text)
/// or "{#}" (a figure): the values then stand in the English sentence, a figure with a decimal comma in the English
/// form ("3.022,5" → "3,022.5") and a text translated again, item by item where it is a list. A sentence whose places
/// are all "{}" is also a format: `cevir("{} levhada", "en")` is the English format string for the same values, its
/// words in the plural.
std::string cevir(std::string_view metin, std::string_view dil);

/// The same for a text that stands in `baglam`, such as "operasyon": a whole text of the table that names that place
/// is taken before one that names none.
std::string cevir(std::string_view metin, std::string_view dil, std::string_view baglam);

/// The sentence of the table whose Turkish format is `bicim`, made in `dil` with `degerler` in its places: a word of
/// the English that has two forms is singular after a figure of exactly 1 ("1 part", "2 parts"). Turkish has one form.
std::string cumle(std::string_view bicim, std::string_view dil, std::span<const std::string> degerler);

/// The same for a note that joins several with "; ", such as what the reading of a part noted of it: each that the
/// table knows is translated, and the rest stand as written.
std::string notu_cevir(std::string_view metin, std::string_view dil);

/// Every pair of the table, Turkish first and the place it belongs to last (empty for most), for checks over the whole
/// vocabulary.
std::vector<std::tuple<std::string_view, std::string_view, std::string_view>> karsiliklar();

}  // namespace morvel::ceviri
