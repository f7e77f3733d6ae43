// The workbook in memory. save.cpp turns it into a file.
#include "formats/xlsx/workbook.h"

#include <algorithm>
#include <type_traits>

#include "base/error.h"
#include "base/text.h"
#include "formats/image/image.h"
#include "formats/xlsx/sheet_content.h"

namespace morvel::xlsx {
namespace {

// Holds a workbook's sheets as rows of cells sorted by column, made only where something is put,
// and refuses bad addresses, sizes and names before storing them. A cell carries a style id:
// StyleTable gives equal styles one id, and FormatUses counts the cells of each pair of style and
// date kind and remembers where it first occurs. Single cells are edited through the content's
// `change`. set_row and set_rows fill a row not yet begun directly, and so keep the format counts
// and the last column up to date themselves.
constexpr std::size_t kMaxSheetNameLength = 31;
constexpr int kMinZoomPercent = 10;
constexpr int kMaxZoomPercent = 400;
constexpr double kMaxColumnWidth = 255;
constexpr double kMaxRowHeightPt = 409;

void check(Address at) {
  if (!on_sheet(at)) throw InvalidValue("Hücre sayfanın dışında: satır {}, sütun {}", at.row, at.column);
}

void check(const Range& range) {
  check(range.first);
  check(range.last);
  // Rows and columns are compared separately: B3:A5 is refused because column 2 comes after column
  // 1, though its rows are in order.
  if (range.first.row > range.last.row || range.first.column > range.last.column)
    throw InvalidValue("Geçersiz hücre aralığı: {}", to_string(range));
}

bool overlap(const Range& a, const Range& b) {
  // Two ranges meet when, in rows and in columns alike, each begins no later than the other ends.
  // A1:B2 and B2:C3 share B2; A1:B2 and C1:D2 do not meet, as column 3 is past column 2.
  return a.first.row <= b.last.row && b.first.row <= a.last.row && a.first.column <= b.last.column &&
         b.first.column <= a.last.column;
}

bool is_barred_from_sheet_names(char32_t c) {
  // Control characters, U+FFFE and U+FFFF cannot stand in an XML 1.0 document; the others are the
  // characters that spreadsheet programs refuse in sheet names.
  return c < ' ' || c == 0xFFFE || c == 0xFFFF || std::u32string_view(U"[]:*?/\\").find(c) != std::u32string_view::npos;
}

}  // namespace

std::string fit_sheet_name(std::string_view text) {
  std::u32string name = text::code_points(text::left(text, kMaxSheetNameLength));
  // Each replacement puts one character in the place of another, so the name does not outgrow the
  // cut made above. An apostrophe is replaced only at either end: "'Q1/Q2'" becomes "_Q1_Q2_". An
  // empty text stays empty, which insert_sheet refuses.
  std::ranges::replace_if(name, is_barred_from_sheet_names, U'_');
  if (name.starts_with('\'')) name.front() = '_';
  if (name.ends_with('\'')) name.back() = '_';
  return text::to_utf8(name);
}

bool same_sheet_name(std::string_view a, std::string_view b) { return text::casefold(a) == text::casefold(b); }

StyleTable::Id StyleTable::overlay(Id base, const Style& top) {
  // The first entry is the look of a cell that does not exist, as Worksheet::style shows. Laid
  // over another style it changes nothing.
  if (top == styles_.front()) return base;
  // Restyling a range asks for the same base and top again and again; remembering the last answer
  // spares copying a style and searching for it.
  if (last_ && last_->base == base && last_->top == top) return last_->result;
  Style style = styles_[base];
  // Members are replaced whole, not merged. A top font that sets only `bold` also brings its own
  // size of 11 and no colour, whatever the base font had.
  if (top.font) style.font = top.font;
  if (top.fill) style.fill = top.fill;
  if (top.border) style.border = top.border;
  if (top.alignment) style.alignment = top.alignment;
  if (top.number_format) style.number_format = top.number_format;
  // The id is the position the style will take in `styles_`, so the push_back must follow at once
  // for a new style. An equal style met before yields its old id.
  const auto [entry, is_new] = ids_.try_emplace(style, static_cast<Id>(styles_.size()));
  if (is_new) styles_.push_back(style);
  last_ = Overlay{base, top, entry->second};
  return entry->second;
}

StoredValue to_stored(Value value) {
  return std::visit(
      [](auto&& held) -> StoredValue {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, DateTime> || std::is_same_v<Held, Formula>) {
          // Moments and formulas go to the heap, so a stored cell need not have room for them
          // inline. The pointers made here are not null, which from_stored and date_kind rely on.
          return std::make_unique<Held>(std::move(held));
        } else {
          return std::move(held);
        }
      },
      std::move(value));
}

Value from_stored(const StoredValue& value) {
  return std::visit(
      [](const auto& held) -> Value {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, std::unique_ptr<DateTime>> ||
                      std::is_same_v<Held, std::unique_ptr<Formula>>) {
          // Copies what the pointer holds; the stored cell keeps its own.
          return *held;
        } else {
          return held;
        }
      },
      value);
}

const StoredCell* SheetContent::find(Address at) const {
  const auto row = rows.find(at.row);
  if (row == rows.end()) return nullptr;
  // The binary search depends on each row being sorted by column. The pointer returned lasts only
  // until the row's vector changes.
  const auto cell = std::ranges::lower_bound(row->second, at.column, {}, &StoredCell::column);
  return cell != row->second.end() && cell->column == at.column ? &*cell : nullptr;
}

SheetContent::Touched SheetContent::touch(Address at) {
  // Comes before the row is looked up, since the lookup makes a missing row and a bad address must
  // not leave one behind.
  check(at);
  // The hint makes filling a sheet from the top down linear.
  return touch(rows.try_emplace(rows.empty() ? rows.end() : std::prev(rows.end()), at.row)->second, at.column);
}

SheetContent::Touched SheetContent::touch(std::vector<StoredCell>& row, int column) {
  // Finds either the cell or the place where a new one keeps the row sorted.
  const auto cell = std::ranges::lower_bound(row, column, {}, &StoredCell::column);
  if (cell != row.end() && cell->column == column) return {*cell, false};
  last_column = std::max(last_column, column);
  // `true` tells the caller that the cell is new. The reference lasts until the next insertion
  // into this row.
  return {*row.insert(cell, {.column = column}), true};
}

// Returns the row only while it has no cells, and null otherwise. The caller must then append
// cells in column order and check the columns, as only the row is checked here. The row is made
// even for a count of 0, and last_row then counts it.
std::vector<StoredCell>* SheetContent::reserve(int row, std::size_t count) {
  check(Address{row, 1});
  auto& cells = rows.try_emplace(rows.empty() ? rows.end() : std::prev(rows.end()), row)->second;
  if (!cells.empty()) return nullptr;
  cells.reserve(count);
  return &cells;
}

// A sheet is mostly restyled a column or a row at a time, so the next cell of a format is seldom far.
void SheetContent::find_next_use(FormatKey key, Address at) {
  // The row of `at` must exist, since the iterator is used without a test.
  const auto row = rows.find(at.row);
  const auto has_key = [key](const StoredCell& cell) { return format_key(cell) == key; };
  // The search starts to the right of `at`, as that cell was the first use and nothing before it
  // can have the key.
  const auto after = std::ranges::upper_bound(row->second, at.column, {}, &StoredCell::column);
  if (const auto found = std::find_if(after, row->second.end(), has_key); found != row->second.end())
    return format_uses.move_first(key, {at.row, found->column});
  // The next row that exists, whatever its number.
  if (const auto next = std::next(row); next != rows.end()) {
    if (const auto found = std::ranges::find_if(next->second, has_key); found != next->second.end())
      return format_uses.move_first(key, {next->first, found->column});
  }
  // The search ends after two rows, so its cost stays small. The key is marked instead, and
  // formats_in_order scans the sheet if the order is asked for while the mark stands.
  format_uses.lose(key);
}

std::vector<FormatKey> SheetContent::formats_in_order() const {
  // The scan below is needed only when some key's first cell is unknown. It goes through rows
  // downwards and cells left to right, so keys come out in the same order as from in_order.
  if (auto known = format_uses.in_order()) return *std::move(known);
  std::vector<FormatKey> keys;
  std::vector<bool> seen;
  for (const auto& [row, cells] : rows) {
    for (const StoredCell& cell : cells) {
      const FormatKey key = format_key(cell);
      // One number for each pair of style and kind, so a flag in a vector can stand in for a set
      // of keys.
      const std::size_t slot = key.style * kDateKinds + static_cast<std::size_t>(key.kind);
      if (slot >= seen.size()) seen.resize(slot + 1);
      if (seen[slot]) continue;
      seen[slot] = true;
      keys.push_back(key);
    }
  }
  return keys;
}

DateKind date_kind(const StoredValue& value) {
  const auto* moment = std::get_if<std::unique_ptr<DateTime>>(&value);
  if (moment == nullptr) return DateKind::kNone;
  // A moment equal to its own bare date is a day: 2024-05-01 00:00:00 is kDay, 2024-05-01 08:30:00
  // is kMoment.
  return **moment == DateTime{(*moment)->date} ? DateKind::kDay : DateKind::kMoment;
}

FormatUses::Use& FormatUses::use(FormatKey key) {
  const std::size_t slot = key.style * kDateKinds + static_cast<std::size_t>(key.kind);
  // Growing may move the entries, so a reference from an earlier call must not be kept across this
  // one.
  if (slot >= uses_.size()) uses_.resize(slot + 1);
  return uses_[slot];
}

void FormatUses::add(FormatKey key, Address first, std::size_t cells) {
  Use& use = this->use(key);
  // With a count of 0, `first` is left over from cells since gone and must not be compared with.
  if (use.cells == 0 || first < use.first) use.first = first;
  use.cells += cells;
}

// Returns true when the cell taken away was the first use, which then has to be found anew. The
// key must have been added for that cell, or the count would be wrong.
bool FormatUses::remove(FormatKey key, Address at) {
  Use& use = this->use(key);
  if (--use.cells == 0) {
    // With no cells left there is no first one to look for, so the key starts clean when it is
    // next added.
    use.lost = false;
    return false;
  }
  return use.first == at;
}

void FormatUses::move_first(FormatKey key, Address at) { use(key).first = at; }
void FormatUses::lose(FormatKey key) { use(key).lost = true; }

std::optional<std::vector<FormatKey>> FormatUses::in_order() const {
  std::vector<std::pair<Address, FormatKey>> firsts;
  for (std::size_t slot = 0; slot < uses_.size(); ++slot) {
    const Use& use = uses_[slot];
    if (use.cells == 0) continue;
    // One key with an unknown first cell spoils the whole order, so no partial list is given. Keys
    // without cells were passed over above and do not matter.
    if (use.lost) return std::nullopt;
    firsts.emplace_back(use.first, key_of(slot));
  }
  // No two keys share a first cell.
  std::ranges::sort(firsts, {}, &std::pair<Address, FormatKey>::first);
  std::vector<FormatKey> keys;
  for (const auto& [first, key] : firsts) keys.push_back(key);
  return keys;
}

Worksheet::Worksheet(std::string name) : content_(new SheetContent{.name = std::move(name)}) {}
Worksheet::~Worksheet() = default;

const std::string& Worksheet::name() const { return content_->name; }

void Worksheet::set(Address at, Value value, const Style& style) {
  content_->change(at, [&](StoredCell& cell) {
    // The value is replaced, but the style is laid over the one the cell has: a fill given earlier
    // survives a call with a default Style.
    cell.value = to_stored(std::move(value));
    cell.style = content_->styles.overlay(cell.style, style);
  });
}

// A row not yet begun takes its cells in order, all of one style.
template <class Take>
void Worksheet::set_row(int row, std::size_t count, Take take, const Style& style) {
  // The count is capped before it is narrowed to int, so a huge one cannot wrap round to a valid
  // column. kMaxColumn + 1 is enough to fail the check, and that happens before any cell is
  // written.
  if (count > 0) check(Address{row, static_cast<int>(std::min<std::size_t>(count, kMaxColumn + 1))});
  std::vector<StoredCell>* fresh = content_->reserve(row, count);
  // A row that already has cells is set cell by cell, which finds each one's place and keeps the
  // style beneath.
  if (fresh == nullptr) {
    for (std::size_t i = 0; i < count; ++i) set({row, static_cast<int>(i) + 1}, take(i), style);
    return;
  }
  // New cells all start from style 0, so one overlay serves the whole row.
  const StyleTable::Id id = content_->styles.overlay(0, style);
  int column = 0;
  for (std::size_t i = 0; i < count; ++i) fresh->emplace_back(++column, id, to_stored(take(i)));
  // A table cell holds no date, so the row is of one format.
  if (count > 0) content_->format_uses.add({id, DateKind::kNone}, {row, 1}, count);
  content_->last_column = std::max(content_->last_column, column);
}

void Worksheet::set_row(int row, std::span<const Cell> cells, const Style& style) {
  set_row(
      row, cells.size(), [cells](std::size_t i) { return to_value(cells[i]); }, style);
}

void Worksheet::set_row(int row, Row&& cells, const Style& style) {
  set_row(
      row, cells.size(), [&cells](std::size_t i) { return to_value(std::move(cells[i])); }, style);
}

void Worksheet::set_row(int row, std::span<const std::string> texts, const Style& style) {
  // Only for the capacity. The result is not needed, because `set` works on empty and begun rows
  // alike.
  content_->reserve(row, texts.size());
  int column = 0;
  for (const std::string& text : texts) set({row, ++column}, text, style);
}

// The styles of the columns are looked up once, not for every cell: a long table's number columns are formatted so.
template <class R>
void Worksheet::set_rows(int first, std::span<R> rows, std::span<const ColumnStyle> columns) {
  // Without rows, `last` would come before `first` and the ranges below would be refused.
  if (rows.empty()) return;
  const int last = first + static_cast<int>(rows.size()) - 1;
  // All the columns are checked for the full height before the first row is written.
  for (const auto& [column, style] : columns) check(Range{{first, column}, {last, column}});
  // A cell that the row sets starts from the row's style; one that only the column's style makes, from none.
  const StyleTable::Id row_id = content_->styles.overlay(0, {});
  std::vector<StyleTable::Id> set_ids;
  std::vector<StyleTable::Id> made_ids;
  std::vector<int> styled;
  for (const auto& [column, style] : columns) {
    const auto at = static_cast<std::size_t>(column);
    // The ids are indexed by column - 1 and reach only to the highest styled column. Styles for
    // columns 2 and 5 give five entries, of which 1, 3 and 4 keep their starting ids; id_at
    // answers row_id for columns further right.
    if (at > set_ids.size()) {
      set_ids.resize(at, row_id);
      made_ids.resize(at, 0);
    }
    // A column listed twice gets both styles, the later laid over the earlier.
    set_ids[at - 1] = content_->styles.overlay(set_ids[at - 1], style);
    made_ids[at - 1] = content_->styles.overlay(made_ids[at - 1], style);
    styled.push_back(column);
  }
  std::ranges::sort(styled);
  // Repeated columns are dropped here because their ids already carry every style given for them.
  styled.erase(std::ranges::unique(styled).begin(), styled.end());

  int row = first;
  for (R& cells : rows) {
    const auto take = [&cells](std::size_t i) {
      if constexpr (std::is_const_v<R>) {
        return to_value(cells[i]);
      } else {
        return to_value(std::move(cells[i]));
      }
    };
    const std::size_t count = cells.size();
    if (count > 0) check(Address{row, static_cast<int>(std::min<std::size_t>(count, kMaxColumn + 1))});
    std::vector<StoredCell>* fresh = content_->reserve(row, count);
    // On a row with cells the values go in first and the column styles are then laid over whatever
    // look each cell had.
    if (fresh == nullptr) {
      set_row(row, count, take, {});
      for (const auto& [column, style] : columns) restyle({row, column}, style);
    } else {
      const auto id_at = [&](std::size_t i) { return i < set_ids.size() ? set_ids[i] : row_id; };
      // The cells are counted a run of one style at a time.
      std::size_t run = 0;
      for (std::size_t i = 0; i < count; ++i) {
        const StyleTable::Id id = id_at(i);
        fresh->emplace_back(static_cast<int>(i) + 1, id, to_stored(take(i)));
        // A run ends at the last cell or where the next id differs. Ids 4, 4, 7 are added as two
        // cells from column 1 and one cell from column 3.
        if (i + 1 < count && id_at(i + 1) == id) continue;
        content_->format_uses.add({id, DateKind::kNone}, {row, static_cast<int>(run) + 1}, i + 1 - run);
        run = i + 1;
      }
      content_->last_column = std::max(content_->last_column, static_cast<int>(count));
      for (const int column : styled) {
        // Cells the row has set already carry their column's style; only the styled columns beyond
        // its end still need one.
        if (static_cast<std::size_t>(column) <= count) continue;
        content_->change(*fresh, {row, column}, [&](StoredCell& cell) { cell.style = made_ids[column - 1]; });
      }
    }
    ++row;
  }
}

void Worksheet::set_rows(int first, std::span<const Row> rows, std::span<const ColumnStyle> columns) {
  set_rows<const Row>(first, rows, columns);
}

void Worksheet::set_rows(int first, std::span<Row> rows, std::span<const ColumnStyle> columns) {
  set_rows<Row>(first, rows, columns);
}

void Worksheet::restyle(Address at, const Style& style) {
  content_->change(at, [&](StoredCell& cell) { cell.style = content_->styles.overlay(cell.style, style); });
}

// Each row is found from the one above it, so that a column of a long sheet is restyled in linear time.
void Worksheet::restyle_range(const Range& range, const Style& style) {
  check(range);
  auto row = content_->rows.lower_bound(range.first.row);
  for (int number = range.first.row; number <= range.last.row; ++number, ++row) {
    // `row` stands at the first row not above `number`. With rows 2 and 5 and a range over rows 2
    // to 4, row 2 is found, and rows 3 and 4 are inserted just before 5, which is the hint given.
    if (row == content_->rows.end() || row->first != number) row = content_->rows.try_emplace(row, number);
    for (int column = range.first.column; column <= range.last.column; ++column) {
      content_->change(row->second, {number, column},
                       [&](StoredCell& cell) { cell.style = content_->styles.overlay(cell.style, style); });
    }
  }
}

Value Worksheet::value(Address at) const {
  const StoredCell* cell = content_->find(at);
  return cell ? from_stored(cell->value) : Value();
}

const Style& Worksheet::style(Address at) const {
  const StoredCell* cell = content_->find(at);
  return content_->styles[cell ? cell->style : 0];
}

// An empty sheet counts as one row, so used_range stays a valid range. Rows made without cells
// count too.
int Worksheet::last_row() const { return content_->rows.empty() ? 1 : content_->rows.rbegin()->first; }
int Worksheet::last_column() const { return content_->last_column; }
Range Worksheet::used_range() const { return {{1, 1}, {last_row(), last_column()}}; }

void Worksheet::merge(const Range& range) {
  check(range);
  // A single cell is nothing to merge, and is passed over without an error once its address has
  // been checked.
  if (range.first == range.last) return;
  for (const Range& other : content_->merged)
    if (overlap(range, other))
      throw InvalidValue("Birleşik hücreler çakışıyor: {} ve {}", to_string(other), to_string(range));
  content_->merged.push_back(range);
}

void Worksheet::set_column_width(int column, double width) {
  check(Address{1, column});
  // Written as a negated test so that NaN is refused too, since every comparison with NaN is
  // false.
  if (!(width >= 0 && width <= kMaxColumnWidth)) throw InvalidValue("Geçersiz sütun genişliği: {}", width);
  content_->column_widths[column] = width;
}

std::optional<double> Worksheet::column_width(int column) const {
  // nullopt means that no width was set, which differs from a width of 0.
  const auto found = content_->column_widths.find(column);
  return found == content_->column_widths.end() ? std::nullopt : std::optional(found->second);
}

void Worksheet::set_row_height(int row, double height) {
  check(Address{row, 1});
  if (!(height >= 0 && height <= kMaxRowHeightPt)) throw InvalidValue("Geçersiz satır yüksekliği: {}", height);
  content_->row_heights[row] = height;
}

void Worksheet::set_frozen_panes(std::optional<Address> corner) {
  if (corner) check(*corner);
  // A corner at A1 has no rows above it and no columns to its left, so it is stored as no frozen
  // panes.
  content_->frozen_panes = corner == Address{1, 1} ? std::nullopt : corner;
}

std::optional<Address> Worksheet::frozen_panes() const { return content_->frozen_panes; }

void Worksheet::set_filter(std::optional<Range> range) {
  if (range) check(*range);
  content_->filter = range;
}

std::optional<Range> Worksheet::filter() const { return content_->filter; }

void Worksheet::set_zoom(int percent) {
  // Out of range is brought to the nearest limit and not refused: 5 becomes 10, and 1000 becomes
  // 400.
  content_->zoom_percent = std::clamp(percent, kMinZoomPercent, kMaxZoomPercent);
}

void Worksheet::set_page_setup(const PageSetup& page) {
  if (page.title_rows) {
    const auto [first, last] = *page.title_rows;
    // Only the rows matter, so column 1 stands in. A first row after the last is refused before
    // the page is stored.
    check(Range{{first, 1}, {last, 1}});
  }
  content_->page = page;
}

void Worksheet::set_comment(Address at, std::string text, std::string author) {
  check(at);
  // A second comment at the same address replaces the first, author included.
  content_->comments[at] = {std::move(text), std::move(author)};
}

void Worksheet::add_picture(Address at, const image::Image& picture, int width, int height) {
  check(at);
  // add_png tests the size again, but testing here first spares encoding a picture that would be
  // refused.
  if (width < 1 || height < 1) throw InvalidValue("Resim boyutu geçersiz: {} × {} piksel", width, height);
  add_png(at, picture.png(), width, height);
}

void Worksheet::add_png(Address at, std::string png, int width, int height) {
  check(at);
  if (width < 1 || height < 1) throw InvalidValue("Resim boyutu geçersiz: {} × {} piksel", width, height);
  content_->pictures.push_back({at, std::move(png), width, height});
}

void Worksheet::add_list_validation(const Range& range, std::vector<std::string> choices) {
  check(range);
  // The file format keeps the choices as one quoted text separated by commas, where either
  // character would break a choice apart.
  const auto breaks_list = [](const std::string& choice) { return choice.find_first_of(",\"") != choice.npos; };
  if (choices.empty() || std::ranges::any_of(choices, breaks_list))
    throw InvalidValue("Geçersiz seçenek listesi: {}", text::quoted_list(choices));
  content_->validations.push_back({range, std::move(choices)});
}

Worksheet& Workbook::add_sheet(std::string name) { return insert_sheet(sheets_.size(), std::move(name)); }

Worksheet& Workbook::insert_sheet(std::size_t position, std::string name) {
  // A name is valid when fit_sheet_name leaves it unchanged, so arbitrary text can be passed
  // through that function first. The empty name needs its own test because it also comes back
  // unchanged.
  if (name.empty() || name != fit_sheet_name(name)) throw InvalidValue("Geçersiz sayfa adı: {}", text::quoted(name));
  for (const auto& sheet : sheets_)
    if (same_sheet_name(sheet->name(), name))
      throw InvalidValue("Sayfa adı zaten kullanılıyor: {}", text::quoted(name));
  // A position past the end appends the sheet.
  const auto place = sheets_.begin() + static_cast<std::ptrdiff_t>(std::min(position, sheets_.size()));
  // The sheets are held by pointer, so references returned earlier stay valid when others are
  // inserted.
  return **sheets_.insert(place, std::unique_ptr<Worksheet>(new Worksheet(std::move(name))));
}

}  // namespace morvel::xlsx
