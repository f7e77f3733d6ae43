// Sheets as a PDF file: one page for each, in vectors and at paper size.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "cad/drawing/kovexdraft/sheet/kayit.h"
#include "formats/font/font.h"

namespace morvel::kovexdraft {

/// Replaces the file, and makes its folder if need be.
void pdf_yaz(std::span<const PaftaSozlugu> sayfalar, const std::filesystem::path& yol);

/// DejaVu Sans reduced to the sheets' characters and "?"; nothing when the font cannot be had. It is embedded because
/// the standard PDF fonts do not show Ş, ğ and İ reliably.
std::optional<font::Subset> yazi_tipi(std::span<const PaftaSozlugu> sayfalar);

/// The bytes of the file. Without a subset the texts are set in Helvetica, with estimated widths.
std::string pdf_baytlari(std::span<const PaftaSozlugu> sayfalar, const std::optional<font::Subset>& alt_kume);

}  // namespace morvel::kovexdraft
