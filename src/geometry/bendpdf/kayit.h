// Internal: a result as the text of its cache file.
#pragma once

#include <string>
#include <string_view>

#include "geometry/bendpdf/bendpdf.h"

namespace morvel::bendpdf {

/// JSON in one line of ASCII.
std::string kayit_metni(const PdfBukumSonucu& sonuc);
/// Throws InvalidValue for a text that is not JSON, or not a result.
PdfBukumSonucu kayit_oku(std::string_view metin);

}  // namespace morvel::bendpdf
