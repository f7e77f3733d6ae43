// The one font of a drawing's PDF file: an embedded subset, or Helvetica re-encoded for Turkish.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/drawing/kovexdraft/sheet/tablolar.h"
#include "formats/font/font.h"

namespace morvel::kovexdraft {

struct PdfMetni {
  std::string dizgi;    ///< The string operand, with its brackets.
  double genislik = 0;  ///< At a height of 1.
};

/// A character that the font lacks becomes "?".
PdfMetni pdf_metni(std::string_view metin, const std::optional<font::Subset>& alt_kume);

/// The font's objects, to be numbered from `ilk` on. The first is the one that pages name.
std::vector<std::string> yazi_tipi_nesneleri(const std::optional<font::Subset>& alt_kume, std::size_t ilk);

}  // namespace morvel::kovexdraft
