// A workbook that is built and restyled in memory and becomes a file only when it is saved.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/cell.h"
#include "formats/xlsx/address.h"
#include "formats/xlsx/style.h"
#include "formats/xlsx/value.h"

namespace morvel::image {
class Image;
}

namespace morvel::xlsx {

struct SheetContent;

/// How a sheet is laid on paper.
struct PageSetup {
  bool landscape = false;
  /// All columns on the width of one page, as many pages down as the rows take.
  bool fit_to_width = false;
  /// Rows printed atop every page, from the first to the last, counted from 1.
  std::optional<std::pair<int, int>> title_rows;
  bool operator==(const PageSetup&) const = default;
};

/// One sheet of a `Workbook`. A place outside the sheet throws `InvalidValue`.
class Worksheet {
 public:
  ~Worksheet();

  const std::string& name() const;

  /// Sets a value and lays `style` over the cell's own. On saving, a number that is not finite becomes an empty cell,
  /// and a text is repaired to valid UTF-8 and cut to the 32,767 characters that a cell can hold.
  void set(Address at, Value value, const Style& style = {});
  /// Sets `cells` into `row` from column 1 on.
  void set_row(int row, std::span<const Cell> cells, const Style& style = {});
  /// The same, taking the values of `cells`, which are left none, so that their texts are not copied.
  void set_row(int row, Row&& cells, const Style& style = {});
  void set_row(int row, std::span<const std::string> texts, const Style& style = {});
  /// A column and the style laid over its cells.
  using ColumnStyle = std::pair<int, Style>;
  /// Sets each of `rows` as `set_row` does, from row `first` down, and lays each style of `columns` over its column of
  /// those rows, empty cells included, as `restyle_range` does; a column given twice takes both, in order.
  void set_rows(int first, std::span<const Row> rows, std::span<const ColumnStyle> columns);
  /// The same, taking the values of the rows' cells, which are left none.
  void set_rows(int first, std::span<Row> rows, std::span<const ColumnStyle> columns);
  /// Lays `style` over the style of a cell, or of every cell of a range, empty ones included.
  void restyle(Address at, const Style& style);
  void restyle_range(const Range& range, const Style& style);

  Value value(Address at) const;
  const Style& style(Address at) const;
  /// The highest row and column with a cell that was set or styled; 1 on an empty sheet.
  int last_row() const;
  int last_column() const;
  /// From A1 to the last row and column.
  Range used_range() const;

  /// The range shows its top left cell. Throws when it overlaps another merged range.
  void merge(const Range& range);
  /// In characters of the default font.
  void set_column_width(int column, double width);
  std::optional<double> column_width(int column) const;
  /// In points.
  void set_row_height(int row, double height);
  /// Keeps the rows above and the columns left of `corner` in view; no value frees them again.
  void set_frozen_panes(std::optional<Address> corner);
  std::optional<Address> frozen_panes() const;
  /// No value removes the auto filter.
  void set_filter(std::optional<Range> range);
  std::optional<Range> filter() const;
  /// From 10 to 400 percent.
  void set_zoom(int percent);
  /// How the sheet is printed. Title rows outside the sheet throw.
  void set_page_setup(const PageSetup& page);

  void set_comment(Address at, std::string text, std::string author);
  /// Shows `picture` at `width` × `height` pixels with its top left corner at a cell.
  void add_picture(Address at, const image::Image& picture, int width, int height);
  /// The same for a picture that is encoded already, as Image::png gives it.
  void add_png(Address at, std::string png, int width, int height);
  /// Offers `choices`, which hold no commas or quotation marks, in a drop-down list. Blanks stay allowed.
  void add_list_validation(const Range& range, std::vector<std::string> choices);

 private:
  friend class Workbook;
  explicit Worksheet(std::string name);
  /// Sets `take(i)` for the cells i below `count` into `row` from column 1 on.
  template <class Take>
  void set_row(int row, std::size_t count, Take take, const Style& style);
  template <class R>
  void set_rows(int first, std::span<R> rows, std::span<const ColumnStyle> columns);

  std::unique_ptr<SheetContent> content_;
};

/// `text` cut to the length of a sheet name, with "_" for each character that may not stand where it does.
std::string fit_sheet_name(std::string_view text);
/// Whether a workbook takes the two for one name.
bool same_sheet_name(std::string_view a, std::string_view b);

/// Starts without sheets. References to its sheets stay valid as long as it lives.
class Workbook {
 public:
  /// Adds a sheet at the end. Throws `InvalidValue` for a name that the format refuses: empty, longer than 31
  /// characters, with one of []:*?/\ or an apostrophe at either end, or already taken in any letter case.
  Worksheet& add_sheet(std::string name);
  /// Like `add_sheet`, before the sheet at `position`, counted from 0.
  Worksheet& insert_sheet(std::size_t position, std::string name);

  /// Creates missing folders and replaces `file` in one step. The workbook opens on its first sheet; one without
  /// sheets is an error.
  void save(const std::filesystem::path& file) const&;
  /// The same, letting go of each sheet once the writer has taken it, so that a large workbook is not held twice.
  void save(const std::filesystem::path& file) &&;
  /// The same, each sheet filled by `fill(i, sheet)` only as the writer comes to it and let go once written, so that
  /// a large workbook is held one sheet at a time.
  void save(const std::filesystem::path& file, const std::function<void(std::size_t, Worksheet&)>& fill) &&;

 private:
  /// Hands the sheets to the writer in order, each after `ready(i)` where given, and calls `taken(i)`, where given,
  /// once sheet i is written.
  void write(const std::filesystem::path& file, const std::function<void(std::size_t)>& ready,
             const std::function<void(std::size_t)>& taken) const;

  std::vector<std::unique_ptr<Worksheet>> sheets_;
};

}  // namespace morvel::xlsx
