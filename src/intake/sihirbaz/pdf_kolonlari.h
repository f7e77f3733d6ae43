// The PDF block of a draft profile. Internal to the wizard.
#pragma once

#include "intake/sihirbaz/sihirbaz.h"

namespace morvel::sihirbaz {

/// Gives each mapped field a band of the page, from the header words that the user picked.
Json pdf_kolonlari(const PdfOnizleme& onizleme, const Eslesme& eslesme, const Json& kurallar);

}  // namespace morvel::sihirbaz
