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

/// What `sinifla` says of an item that looks purchased but is made, since the folder holds its cut file.
inline constexpr std::string_view KESIM_DOSYALI_SATINALMA =
    "Satınalma deseni (malzeme/ad) ama klasörde kesim dosyası (DXF) var; üretim sayıldı";

/// Whether `klasor` holds a cut file (a contour or a DXF) of the item's own revision, by the profile's templates: what
/// makes an item made that its name or a purchase pattern marks as bought, unless a standard's number names it. Every
/// reader that decides an item's class before `sinifla` asks this, so that a part is made on every road alike.
bool kesim_dosyasi_var(const Kalem& kalem, const std::optional<std::filesystem::path>& klasor,
                       const profil::Profil& profil);

/// Whether a name says in plain words that the part is bought: electrics (a power supply, a switch, a display, a fan,
/// a heater, a sensor, a cable), machine elements (a belt, a pulley, a spring, a hinge, a seal, a knob, a caster),
/// fittings, and standard parts (a bearing, a screw or nut), in English, German or Turkish. A made part's word after
/// it ("bearing housing", "motor mounting plate", "fan guard") makes the part a made one. Every profile's purchase
/// patterns have these beside.
bool satinalma_adi_mi(std::string_view ad);

/// Whether such a name says what is steel through, a fastener or a bearing, so that its CAD solid weighs the part.
bool celik_satinalma_adi_mi(std::string_view ad);

/// Whether a text holds a standard's number: DIN, ISO, EN, ANSI or ASTM and at least two digits.
bool norm_kodu_var(std::string_view metin);

/// Whether a name names a part bought to a standard, a fastener, a bearing or a part with a standard's number, which
/// is bought whatever its solid looks like. Of any other bought part's word, a solid that is plainly a sheet part or a
/// tube says more than the word.
bool standart_parca_adi_mi(std::string_view ad);

}  // namespace morvel::siniflayici
