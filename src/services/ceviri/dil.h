// The two languages of our documents, and a text that is written in both.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::ceviri {

enum class Dil { kTr, kEn };

/// English for exactly "en", Turkish for anything else.
constexpr Dil dil_sec(std::string_view kod) { return kod == "en" ? Dil::kEn : Dil::kTr; }

struct IkiDilli {
  std::string_view tr;
  std::string_view en;

  constexpr std::string_view operator[](Dil dil) const { return dil == Dil::kEn ? en : tr; }
};

/// A row of headings in one language.
inline std::vector<std::string> metinler(std::span<const IkiDilli> tablo, Dil dil) {
  std::vector<std::string> sonuc;
  for (const IkiDilli& metin : tablo) sonuc.emplace_back(metin[dil]);
  return sonuc;
}

/// For a page's `lang` attribute.
inline constexpr IkiDilli DIL_KODU{"tr", "en"};

}  // namespace morvel::ceviri
