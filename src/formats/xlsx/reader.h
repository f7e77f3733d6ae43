// Reading a workbook that someone else wrote.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/cell.h"
#include "formats/xlsx/address.h"
#include "formats/xlsx/value.h"

namespace morvel::xlsx {

struct FilledCell {
  Address at;
  Value value;
};

/// A worksheet as it was read. It holds only the cells that have a value.
struct Sheet {
  std::string name;
  /// The workbook keeps it from the user's tabs.
  bool hidden = false;
  /// Row by row, left to right.
  std::vector<FilledCell> cells;
  std::vector<Range> merged;
  /// The numbers of the rows that the sheet hides, in the order written.
  std::vector<int> hidden_rows;
  /// The first and the last number of each run of columns that the sheet hides, in the order written.
  std::vector<std::pair<int, int>> hidden_columns;
  /// Formula cells without a stored result, which a program wrote without computing them. Where formulas are read as
  /// their results, these are left out of `cells`.
  std::vector<FilledCell> uncomputed;  /// The cell under the top left corner of each picture; pictures at an absolute
                                       /// position are left out.
  std::vector<Address> pictures;

  bool column_hidden(int column) const;
  /// The empty value where the sheet has none.
  const Value& value(Address at) const;
  /// The filled cells of one row, left to right.
  std::span<const FilledCell> row(int number) const;
  /// The numbers of the rows that have a filled cell, ascending.
  std::vector<int> filled_rows() const;
  /// Both are 0 for an empty sheet.
  int last_row() const;
  int last_column() const;

  /// Rows 1 to `last_row()` as a table, gaps filled with empty cells. Each row ends at its own last value. Throws when
  /// far-flung cells would make the table absurdly large.
  std::vector<Row> table() const;
};

enum class Formulas {
  kStoredResults,  ///< A formula that no program has computed yet reads as an empty cell, and is `uncomputed`.
  kAsText,         ///< Formula cells read as `Formula`.
};

struct ReadOptions {
  Formulas formulas = Formulas::kStoredResults;
  /// Bounds the unpacked size of the file, and likewise the memory that its cells take.
  std::size_t max_bytes = std::size_t{256} << 20;
};

/// The worksheets of `file` in their order. A number written without point or exponent is an integer, and one with a
/// date format is a date. Throws `InvalidValue` for a file that is damaged, too large or a binary .xls.
std::vector<Sheet> read(const std::filesystem::path& file, const ReadOptions& options = {});

}  // namespace morvel::xlsx
