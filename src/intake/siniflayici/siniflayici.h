// Decides what each item is: an assembly, a part to make, a part to buy, or raw material.
#pragma once

#include <filesystem>
#include <optional>

#include "model/kalem/kalem.h"

namespace morvel::siniflayici {

/// Sets `sinif` on every item; doubtful decisions leave "BIRIM" and "SINIF" warnings. `klasor` holds the part files:
/// an item that looks purchased but has a cut file there is made in the shop.
void sinifla(Bom& bom, const profil::Profil& profil, const std::optional<std::filesystem::path>& klasor = {});

}  // namespace morvel::siniflayici
