// The raw tables of a parts list: a workbook's rows, and a PDF page's lines.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cell.h"
#include "base/ordered_map.h"
#include "formats/pdf/pdf.h"

namespace morvel::tablo {

/// From the sheet's first row on. A row ends at its last value.
using Satirlar = std::vector<Row>;
using Sayfalar = OrderedMap<std::string, Satirlar>;

/// The numbers (from 1) of the rows that each sheet hides, by the sheet's name.
using GizliSatirlar = OrderedMap<std::string, std::vector<int>>;

/// The sheets by name, in workbook order. An empty cell has no value, and a whole number is always an integer. The
/// rows that a sheet hides are among them, and also in `gizli` where it is given.
Sayfalar sayfalari_oku(const std::filesystem::path& yol, GizliSatirlar* gizli = nullptr);

/// The rows of the first sheet.
Satirlar satirlari_oku(const std::filesystem::path& yol);

using MetinSatiri = std::vector<std::string>;

/// Each cell as text; the empty text for an empty cell.
MetinSatiri metin_satiri(const Row& satir);
/// The same for the first `adet` rows, as far as there are any.
std::vector<MetinSatiri> metin_satirlari(const Satirlar& satirlar, std::size_t adet);

/// The widest gap in points inside one word of a parts list, whose columns stand close together.
inline constexpr double KELIME_ARALIGI = 1.5;

using PdfSatiri = std::vector<pdf::Word>;

/// The lines of a page from top to bottom, none empty, each from left to right.
std::vector<PdfSatiri> satirlara_bol(std::vector<pdf::Word> kelimeler);

}  // namespace morvel::tablo
