// Everything that has been put on a Worksheet, as saving needs it. Internal to this library.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "formats/xlsx/address.h"
#include "formats/xlsx/style.h"
#include "formats/xlsx/value.h"

namespace morvel::xlsx {

/// The distinct styles of a sheet, so that a cell holds only a number. Number 0 is the plain style.
class StyleTable {
 public:
  using Id = std::uint32_t;

  const Style& operator[](Id id) const { return styles_[id]; }
  std::size_t size() const { return styles_.size(); }
  /// The style `base` with the given members of `top` in place of its own.
  Id overlay(Id base, const Style& top);

 private:
  std::deque<Style> styles_{Style{}};
  std::map<Style, Id> ids_{{Style{}, 0}};
  /// The last overlay made: a range is restyled cell by cell, most of them alike.
  struct Overlay {
    Id base;
    Style top;
    Id result;
  };
  std::optional<Overlay> last_;
};

/// A `Value` as a sheet keeps it: the kinds that most cells hold in place, and a date or a formula, which few do,
/// apart, so that a large sheet takes half the memory.
using StoredValue = std::variant<std::monostate, bool, std::int64_t, double, std::string, std::unique_ptr<DateTime>,
                                 std::unique_ptr<Formula>>;

StoredValue to_stored(Value value);
Value from_stored(const StoredValue& value);

struct StoredCell {
  int column = 1;
  StyleTable::Id style = 0;
  StoredValue value;
};

struct Comment {
  std::string text;
  std::string author;
};

struct Picture {
  Address at;
  std::string png;
  double x_scale = 1;
  double y_scale = 1;
};

struct ListValidation {
  Range range;
  std::vector<std::string> choices;
};

struct SheetContent {
  std::string name;
  /// By row number; each row is sorted by column.
  std::map<int, std::vector<StoredCell>> rows;
  int last_column = 1;
  StyleTable styles;
  std::vector<Range> merged;
  std::map<int, double> column_widths;
  std::map<int, double> row_heights;
  std::optional<Address> frozen_panes;
  std::optional<Range> filter;
  int zoom_percent = 100;
  std::map<Address, Comment> comments;
  std::vector<Picture> pictures;
  std::vector<ListValidation> validations;

  /// Null where nothing was set or styled.
  const StoredCell* find(Address at) const;
  /// Makes the cell when it is not there yet.
  StoredCell& touch(Address at);
  /// The same in a row already found; `column` is on the sheet.
  StoredCell& touch(std::vector<StoredCell>& row, int column);
  /// Makes room in a row not yet begun for `count` cells, so that a row set at once takes no more memory than it holds.
  /// Gives that row where it was not begun yet.
  std::vector<StoredCell>* reserve(int row, std::size_t count);
};

}  // namespace morvel::xlsx
