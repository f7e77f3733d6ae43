// Reading the texts and cells of a workbook's documents. Internal to this library.
#pragma once

#include <memory>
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

/// What a worksheet reader is given of its document.
enum class Stretch {
  kWhole,
  /// The first rows of the sheet's data, under copies of the start tags of the root and of <sheetData>.
  kFirstRows,
  /// Rows that follow others, likewise. A row that takes its number from the one before, or a shared formula
  /// given before, throws `NeedsWhatCameBefore`.
  kLaterRows,
  /// The document without the content of <sheetData>. A row or a cell outside it throws `NeedsWhatCameBefore`.
  kFrame,
};

/// Thrown where a stretch cannot be read apart from what comes before it.
struct NeedsWhatCameBefore {};

std::unique_ptr<xml::Handler> worksheet_reader(Budget& budget, const SharedTables& tables, Formulas formulas,
                                               Sheet& sheet, Stretch stretch);

enum class Road {
  kParts,
  kOnePiece,
  /// Nothing is read, and the package and the sheet are as they were: the document must be read again in one piece.
  kAgain,
};

/// Reads a large worksheet in parts side by side where it can, or else in one piece as it comes. Cells are left in the
/// document's order.
Road read_cells_in_parts(Package& package, const std::string& entry, const SharedTables& tables, Formulas formulas,
                         Sheet& sheet);

}  // namespace morvel::xlsx
