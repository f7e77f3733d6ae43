// Reading the texts and cells of a workbook's documents. Internal to this library.
#pragma once

#include <string>
#include <vector>

#include "formats/xlsx/notation.h"
#include "formats/xlsx/package.h"
#include "formats/xlsx/reader.h"

namespace morvel::xlsx {

/// What the cells of all sheets refer to.
struct SharedTables {
  std::vector<std::string> strings;
  /// By style number: whether its number format shows a date.
  std::vector<bool> date_styles;
  Epoch epoch = Epoch::k1900;
};

std::vector<std::string> read_shared_strings(Package& package, const std::string& entry);

/// Fills the cells and the merged ranges of `sheet`.
void read_cells(Package& package, const std::string& entry, const SharedTables& tables, Formulas formulas,
                Sheet& sheet);

}  // namespace morvel::xlsx
