// Finds the sheets of a workbook, with the styles and pictures that belong to them.
#include "formats/xlsx/reader.h"

#include <algorithm>
#include <map>

#include "base/error.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/os/thread.h"
#include "formats/xlsx/sheet_reader.h"

namespace morvel::xlsx {
namespace {

/// The container of a binary .xls, and of an xlsx that is locked by a password.
constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::size_t kMaxSheets = 2000;
constexpr std::size_t kMaxTableCells = 10'000'000;
/// Below this many cells a table is made on the calling thread.
constexpr std::size_t kCellsPerRun = 1 << 16;
constexpr std::size_t kMaxTableThreads = 6;

// The result points into `links`, so the vector must outlive it. Callers test for null, as each
// kind may be absent.
const Relationship* of_kind(const std::vector<Relationship>& links, std::string_view kind) {
  return order::first_where(links, [&](const Relationship& link) { return link.kind == kind; });
}

int format_id(const xml::Tag& tag) { return num::parse_int(tag.attribute("numFmtId").value_or("")).value_or(0); }

// Makes one flag for each xf of cellXfs, in order, so an xf's position is its index in
// `date_styles`. Each xf is resolved as soon as it is met, which relies on numFmts coming before
// cellXfs.
class DateStylesReader : public xml::Handler {
 public:
  explicit DateStylesReader(Package& package) : package_(package) {}

  void start(const xml::Tag& tag) override {
    if (tag.name() == "numFmts" || tag.name() == "cellXfs") {
      in_list_ = true;
    } else if (in_list_ && tag.name() == "numFmt") {
      package_.charge(kMapNodeBytes);
      own_formats_[format_id(tag)] = is_date_format(tag.attribute("formatCode").value_or(""));
    } else if (in_list_ && tag.name() == "xf") {
      const int id = format_id(tag);
      // A format code that the workbook defines itself takes precedence over the meaning of a
      // built-in id. An xf without a readable id gets 0, which is no built-in date.
      date_styles.push_back(own_formats_.contains(id) ? own_formats_[id] : is_builtin_date_format(id));
    }
  }

  void end(std::string_view name) override {
    if (name == "numFmts" || name == "cellXfs") in_list_ = false;
  }

  std::vector<bool> date_styles;

 private:
  static constexpr std::size_t kMapNodeBytes = 48;

  Package& package_;
  /// Both kinds of element also occur elsewhere, in named and conditional styles.
  bool in_list_ = false;
  std::map<int, bool> own_formats_;
};

/// In a drawing, an anchor first gives the cell it starts <from>, counted from 0, and then what it holds.
class PictureAnchorsReader : public xml::Handler {
 public:
  PictureAnchorsReader(Package& package, std::vector<Address>& anchors) : package_(package), anchors_(anchors) {}

  void start(const xml::Tag& tag) override {
    // Text is collected afresh from each start tag, so at an end tag it holds the number of that
    // element and not the white space before it.
    text_.clear();
    if (tag.name() == "from") {
      in_from_ = true;
      // A default address is A1, so a row or column that the anchor leaves out counts as the
      // first.
      corner_ = Address{};
    } else if (tag.name() == "pic" && corner_) {
      package_.charge(sizeof(Address));
      anchors_.push_back(*corner_);
      // With the corner spent, further pictures in the same anchor, such as those of a group, add
      // nothing.
      corner_.reset();
    }
  }

  void text(std::string_view piece) override {
    // One number may arrive in several pieces. The size is checked before appending, so hostile
    // lengths cannot pile up piece after piece.
    if (in_from_ && text_.size() < kMaxNumberBytes) text_ += piece;
  }

  void end(std::string_view name) override {
    if (name == "from") in_from_ = false;
    // An anchor that held no picture, a chart for instance, must not leave its corner to a later
    // one.
    if (name.ends_with("Anchor")) corner_.reset();
    // Rows and columns outside <from>, such as those of the opposite corner in <to>, are ignored.
    if (!in_from_ || !corner_) return;
    // Clamping comes before the 1 is added, so the result stays on the sheet and the addition
    // cannot overflow: 4 becomes row 5, and a negative number row 1.
    if (name == "row") corner_->row = std::clamp(num::to_int(text_), 0, kMaxRow - 1) + 1;
    if (name == "col") corner_->column = std::clamp(num::to_int(text_), 0, kMaxColumn - 1) + 1;
  }

 private:
  static constexpr std::size_t kMaxNumberBytes = 100;

  Package& package_;
  std::vector<Address>& anchors_;
  bool in_from_ = false;
  std::optional<Address> corner_;
  std::string text_;
};

struct SheetEntry {
  std::string name;
  std::string entry;
  bool hidden = false;
};

struct Directory {
  std::vector<SheetEntry> sheets;
  Epoch epoch = Epoch::k1900;
};

/// Chart sheets have no cells and are passed over.
Directory read_directory(Package& package, const std::string& entry, const std::vector<Relationship>& links) {
  Directory directory;
  std::size_t listed = 0;
  for_each_tag(package, entry, [&](const xml::Tag& tag) {
    if (tag.name() == "workbookPr" && (tag.attribute("date1904") == "1" || tag.attribute("date1904") == "true"))
      directory.epoch = Epoch::k1904;
    if (tag.name() != "sheet") return;
    // The count includes entries that are passed over below, so a long list of chart sheets meets
    // the limit as well.
    if (++listed > kMaxSheets) throw InvalidValue("çok fazla sayfa var");
    const auto link = std::ranges::find(links, tag.attribute("id").value_or(""), &Relationship::id);
    if (link == links.end() || link->kind != "worksheet") return;
    const std::string name(tag.attribute("name").value_or(""));
    package.charge(name.size() + link->entry.size());
    const auto state = tag.attribute("state");
    directory.sheets.push_back({unescape_text(name), link->entry, state == "hidden" || state == "veryHidden"});
  });
  return directory;
}

// A workbook may lack shared strings or styles; the table in question then stays empty. The epoch
// is handed in because it stands in the workbook document, which has to be read first.
SharedTables read_shared_tables(Package& package, const std::vector<Relationship>& links, Epoch epoch) {
  SharedTables tables{.epoch = epoch};
  if (const auto* strings = of_kind(links, "sharedStrings"))
    tables.strings = read_shared_strings(package, strings->entry);
  if (const auto* styles = of_kind(links, "styles")) {
    DateStylesReader reader(package);
    package.stream(styles->entry, reader);
    tables.date_styles = std::move(reader.date_styles);
  }
  return tables;
}

// Only the first drawing of the sheet is read. The anchors keep the order of the drawing, not that
// of the cells.
std::vector<Address> read_picture_anchors(Package& package, const std::string& sheet_entry) {
  std::vector<Address> anchors;
  const auto links = package.relationships(sheet_entry);
  if (const auto* drawing = of_kind(links, "drawing")) {
    PictureAnchorsReader reader(package, anchors);
    package.stream(drawing->entry, reader);
  }
  return anchors;
}

std::vector<Sheet> read_sheets(std::string bytes, const ReadOptions& options) {
  // Such a file is no zip archive, so it is recognised before the package is opened, and the user
  // is told how to convert it.
  if (bytes.starts_with(kCompoundFileSignature))
    throw InvalidValue("eski .xls biçiminde ya da parola ile korunuyor; Excel'de açıp parolasız .xlsx olarak kaydedin");
  if (bytes.size() > options.max_bytes) throw InvalidValue("dosya çok büyük");
  // The one limit applies twice: to the unpacked bytes of the archive and to the memory that the
  // content takes.
  Package package(std::move(bytes), options.max_bytes);

  const auto roots = package.relationships("");
  const Relationship* book = of_kind(roots, "officeDocument");
  if (book == nullptr) throw InvalidValue("çalışma kitabı değil");
  const auto links = package.relationships(book->entry);
  const Directory directory = read_directory(package, book->entry, links);
  // A workbook made up of chart sheets alone ends here too, since those are not listed.
  if (directory.sheets.empty()) throw InvalidValue("çalışma sayfası yok");
  const SharedTables tables = read_shared_tables(package, links, directory.epoch);

  std::vector<Sheet> sheets;
  for (const auto& [name, entry, hidden] : directory.sheets) {
    // The reference holds only until the next `emplace_back`, which may move the sheets, so each
    // sheet is completed within its own turn.
    Sheet& sheet = sheets.emplace_back(Sheet{.name = name, .hidden = hidden});
    read_cells(package, entry, tables, options.formulas, sheet);
    sheet.pictures = read_picture_anchors(package, entry);
  }
  return sheets;
}

int row_number(const FilledCell& cell) { return cell.at.row; }

}  // namespace

bool Sheet::column_hidden(int column) const {
  return std::ranges::any_of(hidden_columns,
                             [&](const auto& run) { return run.first <= column && column <= run.second; });
}

// The binary search relies on `cells` being sorted row by row. A cell that is not filled yields
// one shared empty value, so the reference is valid in either case; that of a filled cell lasts
// only as long as `cells` is unchanged.
const Value& Sheet::value(Address at) const {
  static const Value empty;
  const auto cell = std::ranges::lower_bound(cells, at, {}, &FilledCell::at);
  return cell != cells.end() && cell->at == at ? cell->value : empty;
}

// The span looks into `cells` and copies nothing, so it must not outlive the sheet. A row without
// filled cells gives an empty span.
std::span<const FilledCell> Sheet::row(int number) const {
  const auto found = std::ranges::equal_range(cells, number, {}, row_number);
  return {found.begin(), found.end()};
}

// Cells of one row are neighbours in the sorted list, so comparing with the last number is enough
// to name each row once.
std::vector<int> Sheet::filled_rows() const {
  std::vector<int> numbers;
  for (const FilledCell& cell : cells)
    if (numbers.empty() || numbers.back() != cell.at.row) numbers.push_back(cell.at.row);
  return numbers;
}

int Sheet::last_row() const { return cells.empty() ? 0 : cells.back().at.row; }

// The order is by row first, so the widest row can be anywhere and all cells must be looked at.
int Sheet::last_column() const {
  int last = 0;
  for (const FilledCell& cell : cells) last = std::max(last, cell.at.column);
  return last;
}

// The cells are in order, so each row's width is the column of its last cell, and a row is filled in one run. A large
// sheet's rows are filled side by side, in runs of whole rows.
std::vector<Row> Sheet::table() const {
  std::size_t size = 0;
  std::vector<std::size_t> runs{0};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Only the last cell of each row gets past this line, so widths are added once per row and
    // runs end at row boundaries. With rows of 10,000 filled cells, a run closes after the
    // seventh, at 70,000.
    if (i + 1 < cells.size() && cells[i + 1].at.row == cells[i].at.row) continue;
    size += cells[i].at.column;
    if (i + 1 - runs.back() >= kCellsPerRun) runs.push_back(i + 1);
  }
  // The limit counts places, not filled cells: a single value in column 16,384 takes up that many.
  // It is checked before any row is allocated.
  if (size > kMaxTableCells) throw InvalidValue("Excel sayfası çok büyük: {}", name);
  // The cells after the last cut form a shorter final run. An empty sheet keeps the lone 0 and has
  // no run at all.
  if (runs.back() != cells.size()) runs.push_back(cells.size());

  // Blank rows keep their place as empty ones, so row n is at index n - 1. The vector has its full
  // size before any thread starts, and as no row is shared between runs, they can write to it
  // without a lock.
  std::vector<Row> rows(last_row());
  const auto fill = [&](std::size_t run) {
    const auto end = cells.begin() + static_cast<std::ptrdiff_t>(runs[run + 1]);
    for (auto cell = cells.begin() + static_cast<std::ptrdiff_t>(runs[run]); cell != end;) {
      const auto row_end = std::find_if(cell, end, [&](const FilledCell& next) { return next.at.row != cell->at.row; });
      Row& row = rows[cell->at.row - 1];
      // Cells A3 and D3 give the third row four places, with the two in the middle left at their
      // default.
      row.resize(std::prev(row_end)->at.column);
      for (; cell != row_end; ++cell) row[cell->at.column - 1] = to_cell(cell->value);
    }
  };
  const std::size_t run_count = runs.size() - 1;
  if (run_count == 1) {
    fill(0);
  } else if (run_count > 1) {
    os::for_each_parallel(run_count, kMaxTableThreads, fill);
  }
  return rows;
}

// Should adding 1 to the limit wrap round to 0, `std::max` keeps the limit itself.
std::vector<Sheet> read(const fs::path& file, const ReadOptions& options) {
  // One byte beyond the limit is enough to know that the file is too large.
  std::string bytes = os::read_file(file, std::max(options.max_bytes, options.max_bytes + 1));
  try {
    return read_sheets(std::move(bytes), options);
  } catch (const InvalidValue& error) {
    // The messages from `read_sheets` do not say which file they are about, so the name is added
    // here. Errors of other types, and those from reading the file itself, pass through unchanged.
    throw InvalidValue("Excel dosyası okunamadı ({}): {}", os::to_text(file.filename()), error.what());
  }
}

}  // namespace morvel::xlsx
