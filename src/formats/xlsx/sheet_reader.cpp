// The two large documents of a workbook, shared strings and worksheets, read as streams.
#include "formats/xlsx/sheet_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "base/error.h"
#include "base/order.h"
#include "base/text.h"

namespace morvel::xlsx {
namespace {

/// Far more than any program writes into one cell, even with every character escaped.
constexpr std::size_t kMaxCellBytes = 1 << 20;

// The sum is tested before anything is appended, so a refused piece leaves the text as it was. A
// text of exactly 1 << 20 = 1048576 bytes still fits.
void append_limited(std::string& text, std::string_view piece) {
  if (text.size() + piece.size() > kMaxCellBytes) throw InvalidValue("hücre metni çok uzun");
  text += piece;
}

/// The plain notation of the file format. num::parse_real is for what people type, and slower.
template <class Number>
std::optional<Number> parse_exactly(std::string_view text) {
  // from_chars skips no whitespace and takes no leading plus sign, and the test of `end` refuses
  // anything left over: "12" gives 12, while "", "+12", "12 " and, for an int, "1.5" give nullopt.
  // So does a number out of range for the type.
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return number;
}

/// Gathers a plain or rich string: its <t> elements, without those of a phonetic reading.
class StringCollector {
 public:
  void start(std::string_view name) {
    if (name == "rPh") in_phonetic_ = true;
    // Worked out anew at each start tag, so runs of a rich string join up while a reading is
    // passed over: <r><t>ab</t></r><rPh><t>x</t></rPh><r><t>c</t></r> gives "abc".
    in_text_ = name == "t" && !in_phonetic_;
  }
  void end(std::string_view name) {
    if (name == "rPh") in_phonetic_ = false;
    // Any end tag stops the gathering, which keeps the whitespace between elements out of the
    // text.
    in_text_ = false;
  }
  void text(std::string_view piece) {
    if (in_text_) append_limited(text_, piece);
  }
  // Unescaping runs once over the joined text, so an escape split between two pieces is still seen
  // whole. The exchange leaves the collector empty for the next string.
  std::string take() { return unescape_text(std::exchange(text_, {})); }

 private:
  std::string text_;
  bool in_text_ = false;
  bool in_phonetic_ = false;
};

class SharedStringsReader : public xml::Handler {
 public:
  SharedStringsReader(Budget& budget, std::vector<std::string>& strings) : budget_(budget), strings_(strings) {}

  void start(const xml::Tag& tag) override { current_.start(tag.name()); }
  void text(std::string_view piece) override { current_.text(piece); }
  void end(std::string_view name) override {
    current_.end(name);
    if (name != "si") return;
    // An <si> without text is pushed too, as an empty string: cells refer to these strings by
    // position, and leaving one out would shift all that follow.
    strings_.push_back(current_.take());
    budget_.charge(sizeof(std::string) + strings_.back().size());
  }

 private:
  Budget& budget_;
  std::vector<std::string>& strings_;
  StringCollector current_;
};

// Follows the document as a small state machine. start_row and start_cell keep `at_`,
// start_in_cell points `collecting_` at the field the coming text belongs to, and end_cell turns
// the gathered `cell_` into a value. Nothing is added to the sheet's cells before </c>, so <f>,
// <v> and <is> may come in any order.
class WorksheetReader : public xml::Handler {
 public:
  WorksheetReader(Budget& budget, const SharedTables& tables, Formulas formulas, Sheet& sheet, Stretch stretch)
      : budget_(budget), tables_(tables), formulas_(formulas), sheet_(sheet), stretch_(stretch) {}

  void start(const xml::Tag& tag) override {
    const std::string_view name = tag.name();
    // Tested before all else, so a frame that turns out to hold rows or cells is given up before
    // any of them is read.
    if (stretch_ == Stretch::kFrame && (name == "c" || name == "row")) throw NeedsWhatCameBefore();
    if (in_cell_) {
      start_in_cell(name, tag);
    } else if (name == "c") {
      start_cell(tag);
    } else if (name == "row") {
      start_row(tag);
    } else if (name == "mergeCell") {
      budget_.charge(sizeof(Range));
      sheet_.merged.push_back(range(tag.attribute("ref").value_or("")));
    } else if (name == "col") {
      start_column(tag);
    }
  }

  void text(std::string_view piece) override {
    // Both receivers are offered each piece: `collecting_` is null outside <v> and <f>, and the
    // inline string takes text only within <t>.
    if (collecting_ != nullptr) append_limited(*collecting_, piece);
    inline_string_.text(piece);
  }

  void end(std::string_view name) override {
    collecting_ = nullptr;
    inline_string_.end(name);
    if (in_cell_ && name == "c") end_cell();
  }

 private:
  /// How a cell's `t` attribute says its stored text is to be read. Any other spelling is a number, as "n" is.
  enum class CellType { kNumber, kShared, kText, kInline, kBoolean, kDate };

  static CellType cell_type(std::optional<std::string_view> spelled) {
    static constexpr std::pair<std::string_view, CellType> kTypes[] = {
        {"s", CellType::kShared},         {"str", CellType::kText},  {"e", CellType::kText},
        {"inlineStr", CellType::kInline}, {"b", CellType::kBoolean}, {"d", CellType::kDate}};
    if (!spelled) return CellType::kNumber;
    const auto* known = std::ranges::find(kTypes, *spelled, &std::pair<std::string_view, CellType>::first);
    return known == std::end(kTypes) ? CellType::kNumber : known->second;
  }

  /// The cell being read, as the document spells it.
  struct RawCell {
    CellType type = CellType::kNumber;
    // Comes from the cell's style, whereas CellType::kDate comes from its `t` attribute. Only
    // number() looks at it.
    bool is_date = false;
    std::string stored;
    std::string formula;
    // Kept apart from the text because <f> may be empty, as in the later cells of a shared group.
    bool has_formula = false;
    /// Set when the formula is shared: only the first cell of the group spells it out.
    std::optional<std::string> formula_group;
  };

  // A shared formula as its first cell spells it. Other cells of the group get it shifted by their
  // distance from `origin`.
  struct SharedFormula {
    Address origin;
    std::string text;
  };

  // Rows and cells may leave out their place, and then follow the one before.
  void start_row(const xml::Tag& tag) {
    const auto number = tag.attribute("r");
    // Row 0 means that no row has been read yet. Only the first row of a later stretch cannot be
    // counted from the one before; the next ones can.
    if (!number && stretch_ == Stretch::kLaterRows && at_.row == 0) throw NeedsWhatCameBefore();
    // An unreadable number becomes row 0 and is left to the check below. Column 0 lets a first
    // cell without a place land in column 1.
    at_ = {number ? parse_exactly<int>(*number).value_or(0) : at_.row + 1, 0};
    if (!on_sheet({at_.row, 1})) throw InvalidValue("geçersiz satır numarası");
    if (const auto hidden = tag.attribute("hidden"); hidden == "1" || hidden == "true") {
      budget_.charge(sizeof(int));
      sheet_.hidden_rows.push_back(at_.row);
    }
  }

  void start_column(const xml::Tag& tag) {
    if (const auto hidden = tag.attribute("hidden"); hidden != "1" && hidden != "true") return;
    const auto number = [&](std::string_view key) {
      // A missing or unreadable bound becomes column 1, and one beyond the sheet becomes
      // kMaxColumn.
      return std::clamp(parse_exactly<int>(tag.attribute(key).value_or("")).value_or(0), 1, kMaxColumn);
    };
    budget_.charge(sizeof(std::pair<int, int>));
    sheet_.hidden_columns.emplace_back(number("min"), number("max"));
  }

  // Most of a sheet's tags are cells, so their attributes are found in one pass, and the texts of the cell before are
  // emptied rather than made anew.
  void start_cell(const xml::Tag& tag) {
    static constexpr std::array<std::string_view, 3> kNames{"r", "s", "t"};
    std::array<std::optional<std::string_view>, kNames.size()> found;
    tag.attributes(kNames, found);
    // These names follow the order of kNames, so the two must be changed together.
    const auto& [place, style_number, type] = found;
    // After a cell placed at C5, one without a place is D5.
    at_ = place ? address(*place) : Address{at_.row, at_.column + 1};
    if (!on_sheet(at_)) throw InvalidValue("hücre sayfanın dışında");
    // An unreadable style number, or one beyond the table, means no date; it does not fail the
    // cell.
    const auto style = parse_exactly<std::size_t>(style_number.value_or("0"));
    cell_.type = cell_type(type);
    cell_.is_date = style && *style < tables_.date_styles.size() && tables_.date_styles[*style];
    cell_.stored.clear();
    cell_.formula.clear();
    cell_.has_formula = false;
    cell_.formula_group.reset();
    in_cell_ = true;
  }

  void start_in_cell(std::string_view name, const xml::Tag& tag) {
    if (name == "v") {
      collecting_ = &cell_.stored;
    } else if (name == "f") {
      cell_.has_formula = true;
      collecting_ = &cell_.formula;
      // Without an `si` the group stays unset, and the formula is then treated as an ordinary one.
      if (tag.attribute("t") == "shared") cell_.formula_group = tag.attribute("si");
    } else {
      inline_string_.start(name);
    }
  }

  void end_cell() {
    in_cell_ = false;
    // Taken for every cell, whatever its type, so that leftover text cannot run into the next
    // cell.
    std::string inline_text = inline_string_.take();
    // Needed even when only values are wanted: it records shared formulas, and it is what notices
    // one given before this stretch.
    const std::string formula = expanded_formula();
    const bool as_text = formulas_ == Formulas::kAsText && !formula.empty();
    // For <f>A1*2</f><v>6</v>, kAsText gives the formula "=A1*2"; otherwise the cell is the
    // integer 6.
    Value value = as_text                           ? Value(Formula{'=' + formula})
                  : cell_.type == CellType::kInline ? Value(std::move(inline_text))
                                                    : stored_value();
    if (is_empty(value) && cell_.has_formula && !as_text) {
      budget_.charge(sizeof(FilledCell) + formula.size());
      sheet_.uncomputed.push_back({at_, Formula{'=' + formula}});
    }
    if (is_empty(value)) return;
    const auto* text = std::get_if<std::string>(&value);
    // The size is read here because the next line moves the text away.
    budget_.charge(sizeof(FilledCell) + formula.size() + (text ? text->size() : 0));
    sheet_.cells.push_back({at_, std::move(value)});
  }

  std::string expanded_formula() {
    if (!cell_.formula_group) return std::move(cell_.formula);
    if (!cell_.formula.empty()) {
      budget_.charge(sizeof(SharedFormula) + cell_.formula_group->size() + cell_.formula.size());
      // If a group number is given again, the cells after it follow the newer text. A group begun
      // at B2 is shifted by 2 rows and 0 columns for B4.
      shared_formulas_[*cell_.formula_group] = {at_, cell_.formula};
      return std::move(cell_.formula);
    }
    const auto group = shared_formulas_.find(*cell_.formula_group);
    // A later stretch cannot tell a group begun in earlier rows from one that does not exist, so
    // it asks for another reading. Otherwise the formula counts as empty.
    if (group == shared_formulas_.end() && stretch_ == Stretch::kLaterRows) throw NeedsWhatCameBefore();
    if (group == shared_formulas_.end()) return {};
    const auto& [origin, text] = group->second;
    return shift_formula(text, at_.row - origin.row, at_.column - origin.column);
  }

  /// Takes the stored text: the cell is done with it.
  Value stored_value() {
    if (cell_.stored.empty()) return {};
    // Returned ahead of the trimming, so a text keeps its outer spaces.
    if (cell_.type == CellType::kText) return unescape_text(std::move(cell_.stored));
    const std::string_view stored = text::trim_view(cell_.stored);
    switch (cell_.type) {
      case CellType::kShared:
        return shared_string(stored);
      case CellType::kBoolean:
        return stored == "1" || stored == "true";
      case CellType::kDate:
        return iso_moment(stored);
      default:
        return stored.empty() ? Value() : number(stored);
    }
  }

  Value shared_string(std::string_view stored) const {
    const auto index = parse_exactly<std::size_t>(stored);
    if (!index || *index >= tables_.strings.size()) fail_cell();
    return tables_.strings[*index];
  }

  /// Fractions of a second and the time zone are dropped; a time without a day stays a text.
  static Value iso_moment(std::string_view stored) {
    // "2024-05-01T08:30:00.250Z" is cut to "2024-05-01T08:30:00" before parsing. If that fails,
    // the whole text is returned uncut.
    if (const auto moment = DateTime::parse_iso(stored.substr(0, stored.find_first_of(".Z+")))) return *moment;
    return std::string(stored);
  }

  Value number(std::string_view stored) const {
    // Integers are tried first because a double cannot hold every one above 2^53. "1.0" and "1E3"
    // fail here and become doubles; a whole number in a date style goes on to from_serial.
    if (const auto integer = parse_exactly<std::int64_t>(stored); integer && !cell_.is_date) return *integer;
    const auto real = parse_exactly<double>(stored);
    // from_chars also accepts "inf" and "nan", which must not become cell values.
    if (!real || !std::isfinite(*real)) fail_cell();
    // A serial number that from_serial cannot turn into a moment stays a number.
    if (const auto moment = cell_.is_date ? from_serial(*real, tables_.epoch) : std::nullopt) return *moment;
    return *real;
  }

  [[noreturn]] void fail_cell() const { throw InvalidValue("{} hücresi bozuk ({})", to_string(at_), sheet_.name); }

  // The budget, the tables and the sheet are held by reference and must outlive the reader.
  Budget& budget_;
  const SharedTables& tables_;
  Formulas formulas_;
  Sheet& sheet_;
  Stretch stretch_;

  Address at_{0, 0};
  bool in_cell_ = false;
  RawCell cell_;
  /// Where the text of the open <v> or <f> goes.
  std::string* collecting_ = nullptr;
  StringCollector inline_string_;
  std::map<std::string, SharedFormula> shared_formulas_;
};

/// Of two cells at one address the later holds.
void put_in_order(std::vector<FilledCell>& cells) {
  // Cells already in order cost one pass and no sort. Equal neighbours count as out of order, so
  // duplicates are dealt with below.
  if (std::ranges::adjacent_find(cells, std::greater_equal{}, &FilledCell::at) == cells.end()) return;
  // unique keeps the first of equals, so the later cell must come first, and order::sort must keep
  // equals in their order. A1=1, B1=2, A1=3 is reversed to A1=3, B1=2, A1=1, sorted to A1=3, A1=1,
  // B1=2 and ends as A1=3, B1=2.
  std::ranges::reverse(cells);
  order::sort(cells, &FilledCell::at);
  cells.erase(std::ranges::unique(cells, {}, &FilledCell::at).begin(), cells.end());
}

}  // namespace

std::vector<std::string> read_shared_strings(Package& package, const std::string& entry) {
  std::vector<std::string> strings;
  SharedStringsReader reader(package.budget(), strings);
  package.stream(entry, reader);
  return strings;
}

std::unique_ptr<xml::Handler> worksheet_reader(Budget& budget, const SharedTables& tables, Formulas formulas,
                                               Sheet& sheet, Stretch stretch) {
  return std::make_unique<WorksheetReader>(budget, tables, formulas, sheet, stretch);
}

void read_cells(Package& package, const std::string& entry, const SharedTables& tables, Formulas formulas,
                Sheet& sheet) {
  // kAgain leaves the sheet untouched, so this reading starts afresh. Under kWhole the reader has
  // no case that throws NeedsWhatCameBefore.
  if (read_cells_in_parts(package, entry, tables, formulas, sheet) == Road::kAgain) {
    WorksheetReader reader(package.budget(), tables, formulas, sheet, Stretch::kWhole);
    package.stream(entry, reader);
  }
  // Both roads leave the document's order, so the sorting is done once here.
  put_in_order(sheet.cells);
}

}  // namespace morvel::xlsx
