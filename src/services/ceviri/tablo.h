// The table of translations, for the one function that reads it.
#pragma once

#include <span>
#include <string_view>

namespace morvel::ceviri {

/// A Turkish text, whole or a sentence with places for its values ("{}" any text, "{#}" a figure), and its English.
/// Where the English has a word for each number, it writes both as "[singular|plural]" after the place whose figure
/// chooses: "{} [part|parts]".
/// A whole text may have another English where it stands: "Kaynak" is a source, but "Welding" among the operations.
/// Such a pair names its place (`baglam`), and is taken only there, before the pair of no place.
struct Karsilik {
  std::string_view turkce;
  std::string_view ingilizce;
  std::string_view baglam = {};
};

/// Every pair, in the order in which they are tried: the first sentence that takes a text whole wins.
std::span<const Karsilik> tablo();

}  // namespace morvel::ceviri
