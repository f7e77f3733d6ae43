// English for the report's sheet names, table titles and column headings. Cells are never translated.
#pragma once

#include <string>
#include <string_view>

namespace morvel::ceviri {

/// The English heading when `dil` is exactly "en" and the whole of `metin` is known; otherwise `metin`.
std::string cevir(std::string_view metin, std::string_view dil);

}  // namespace morvel::ceviri
