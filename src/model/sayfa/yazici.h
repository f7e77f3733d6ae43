// A table written as a worksheet in the house style of the report.
#pragma once

#include <array>
#include <span>
#include <string>

#include "formats/xlsx/style.h"
#include "formats/xlsx/workbook.h"
#include "model/sayfa/sayfa.h"

namespace morvel::sayfa {

/// Heading cells.
inline constexpr xlsx::Colour BASLIK_DOLGU = 0x0F172A;
inline constexpr xlsx::Font BASLIK_YAZI{.bold = true, .colour = 0xFFFFFF};
/// Highlighted rows.
inline constexpr xlsx::Colour VURGU_DOLGU = 0xFECACA;
/// The lanes of the Gantt chart.
inline constexpr std::array<xlsx::Colour, 8> HAT_RENKLERI{0x22D3EE, 0xF59E0B, 0x34D399, 0xA78BFA,
                                                          0xF472B6, 0x60A5FA, 0xFB923C, 0x4ADE80};

/// The colour of a lane, counted from 1. The ninth starts again with the first.
xlsx::Colour hat_rengi(int hat);

/// Adds a worksheet with the headings in row 1, styled and frozen, the rows below, a filter over both, and column
/// widths that fit them.
xlsx::Worksheet& yaz(xlsx::Workbook& kitap, std::string ad, std::span<const std::string> basliklar,
                     std::span<const Row> satirlar, const Bicimler& sayi_sutunlari = {});

/// Writes the main table of `sayfa` likewise, with its highlighted rows, and without the filter when it wants none.
/// The further tables and the chart are left to the caller.
xlsx::Worksheet& yaz(xlsx::Workbook& kitap, const Sayfa& sayfa);
/// The same into `yaprak`, a sheet added for it and still empty: the sheets of a workbook may be filled side by side.
xlsx::Worksheet& yaz(xlsx::Worksheet& yaprak, const Sayfa& sayfa);
/// The same, taking the cells of the main table's rows into the sheet, so that their texts are not held twice. The rows
/// are left with cells of no value.
xlsx::Worksheet& tasiyarak_yaz(xlsx::Worksheet& yaprak, Sayfa& sayfa);

}  // namespace morvel::sayfa
