// The PDF block of a draft profile, and what tells a list's header from its rows. Internal to the wizard.
#pragma once

#include <string_view>

#include "intake/sihirbaz/sihirbaz.h"

namespace morvel::sihirbaz {

/// Digits, with points and commas among them.
bool duz_sayi(std::string_view metin);

/// Whether a line holds no plain number, as no row of a list does, which holds its quantity.
bool sayisiz(const OnizlemeSatiri& satir);

/// Gives each mapped field a band of the page, from the header words that the user picked.
Json pdf_kolonlari(const PdfOnizleme& onizleme, const Eslesme& eslesme, const Json& kurallar);

}  // namespace morvel::sihirbaz
