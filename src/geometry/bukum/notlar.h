// Internal: bend notes and keywords in a drawing's text.
#pragma once

#include <string_view>

#include "geometry/bukum/bukum.h"

namespace morvel::bukum {

/// Direction-first notes come first, then radius-first notes, then angle labels. No passage counts twice.
PdfBukumu notlari_bul(std::string_view metin);

}  // namespace morvel::bukum
