// Everything that has been put on a Worksheet, as saving needs it. Internal to this library.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "formats/xlsx/address.h"
#include "formats/xlsx/style.h"
#include "formats/xlsx/value.h"
#include "formats/xlsx/workbook.h"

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

/// What a date without a number format of its own is shown by; other values are `kNone`.
enum class DateKind : std::uint8_t { kNone, kDay, kMoment };
inline constexpr std::size_t kDateKinds = 3;
DateKind date_kind(const StoredValue& value);

/// What decides the cell format that a cell is saved with.
struct FormatKey {
  StyleTable::Id style = 0;
  DateKind kind = DateKind::kNone;
  bool operator==(const FormatKey&) const = default;
};

inline FormatKey format_key(const StoredCell& cell) { return {cell.style, date_kind(cell.value)}; }

/// The first cell, row by row, of each format key that the cells of a sheet hold, kept up as cells change: saving
/// numbers the formats in this order, and a large sheet need not be gone over to find it. Where the first cell of a key
/// changes to another and the next one is not near it, the order is lost and saving goes over the cells after all.
class FormatUses {
 public:
  /// `cells` cells of `key`, the first of them at `first`.
  void add(FormatKey key, Address first, std::size_t cells = 1);
  /// Whether `at` was the first cell of `key` and others are left, so that the next one must be found or given up.
  bool remove(FormatKey key, Address at);
  void move_first(FormatKey key, Address at);
  void lose(FormatKey key);
  /// The keys of the cells by their first cell, or no value when that is no longer known.
  std::optional<std::vector<FormatKey>> in_order() const;

 private:
  struct Use {
    std::size_t cells = 0;
    Address first;
    bool lost = false;
  };
  static FormatKey key_of(std::size_t slot) {
    return {static_cast<StyleTable::Id>(slot / kDateKinds), static_cast<DateKind>(slot % kDateKinds)};
  }
  Use& use(FormatKey key);

  /// By style and kind.
  std::vector<Use> uses_;
};

struct Comment {
  std::string text;
  std::string author;
};

/// A PNG shown with its top left corner at a cell, `width` × `height` pixels.
struct Picture {
  Address at;
  std::string png;
  int width = 1;
  int height = 1;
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
  PageSetup page;
  FormatUses format_uses;

  /// Null where nothing was set or styled.
  const StoredCell* find(Address at) const;
  /// Calls `change` on the cell, made first when it is not there yet, and keeps `format_uses` up with it.
  template <class Change>
  void change(Address at, Change&& change) {
    changed(at, touch(at), std::forward<Change>(change));
  }
  /// The same in a row already found; `at.column` is on the sheet.
  template <class Change>
  void change(std::vector<StoredCell>& row, Address at, Change&& change) {
    changed(at, touch(row, at.column), std::forward<Change>(change));
  }
  /// The formats of the cells by their first cell, row by row.
  std::vector<FormatKey> formats_in_order() const;
  /// Makes room in a row not yet begun for `count` cells, so that a row set at once takes no more memory than it holds.
  /// Gives that row where it was not begun yet.
  std::vector<StoredCell>* reserve(int row, std::size_t count);

 private:
  /// A cell and whether it was made for the change.
  struct Touched {
    StoredCell& cell;
    bool made;
  };
  Touched touch(Address at);
  Touched touch(std::vector<StoredCell>& row, int column);

  template <class Change>
  void changed(Address at, Touched touched, Change&& change) {
    const FormatKey before = format_key(touched.cell);
    change(touched.cell);
    const FormatKey after = format_key(touched.cell);
    if (touched.made) return format_uses.add(after, at);
    if (after == before) return;
    format_uses.add(after, at);
    if (format_uses.remove(before, at)) find_next_use(before, at);
  }
  /// Looks for the next cell of `key` after `at` in its row and the next row, where it mostly is.
  void find_next_use(FormatKey key, Address at);
};

}  // namespace morvel::xlsx
