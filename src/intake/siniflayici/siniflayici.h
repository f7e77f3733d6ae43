// Decides what each item is: an assembly, a part to make, a part to buy, or raw material.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "model/kalem/kalem.h"

namespace morvel::siniflayici {

/// Sets `sinif` on every item; doubtful decisions leave "BIRIM" and "SINIF" warnings. `klasor` holds the part files:
/// an item that looks purchased but has a cut file there is made in the shop.
void sinifla(Bom& bom, const profil::Profil& profil, const std::optional<std::filesystem::path>& klasor = {});

/// Whether a name says in plain words that the part is bought: a power supply, a switch, a display, a bearing, a belt,
/// a motor, grease, a jack, a screw or nut, in English, German or Turkish. A made part's word after it ("bearing
/// housing", "motor mounting plate") makes the part a made one. Every profile's purchase patterns have these beside.
bool satinalma_adi_mi(std::string_view ad);

/// Whether such a name says what is steel through, a fastener or a bearing, so that its CAD solid weighs the part.
bool celik_satinalma_adi_mi(std::string_view ad);

}  // namespace morvel::siniflayici
