// The workbook library as a reference writer: a value of each kind written as the library writes it.
#include "support/xlsxref/xlsxref.h"

#include <fmt/core.h>
#include <xlsxwriter.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "formats/xlsx/notation.h"

namespace morvel::test {
namespace {

// The library reports failure through return codes. Turning them into exceptions stops a failed
// write here, before it can show up later as a puzzling difference between the two files.
void check(lxw_error error) {
  if (error != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(error));
}

// A visitor over the kinds a cell value can hold, with one overload for each. Row and column count
// from 0, as the library expects. `dated` is used only where a moment is written as a serial
// number.
struct CellWriter {
  lxw_worksheet* sheet;
  lxw_row_t row;
  lxw_col_t column;
  lxw_format* dated;

  // An empty value writes nothing and counts as success.
  lxw_error operator()(std::monostate) const { return LXW_NO_ERROR; }
  lxw_error operator()(bool flag) const { return worksheet_write_boolean(sheet, row, column, flag, nullptr); }
  // The library takes numbers as doubles, so a whole number beyond 2^53 may be rounded here.
  lxw_error operator()(std::int64_t number) const { return (*this)(static_cast<double>(number)); }
  lxw_error operator()(double number) const { return worksheet_write_number(sheet, row, column, number, nullptr); }
  lxw_error operator()(const std::string& text) const {
    return worksheet_write_string(sheet, row, column, xlsx::escape_text(text).c_str(), nullptr);
  }
  lxw_error operator()(const DateTime& moment) const {
    const auto serial = xlsx::to_serial(moment);
    // A moment without a serial number is written as text through the string overload. Only its
    // date is kept, and the time of day is dropped.
    if (!serial) return (*this)(moment.date.iso());
    return worksheet_write_number(sheet, row, column, *serial, dated);
  }
  lxw_error operator()(const xlsx::Formula& formula) const {
    // The stored result is an empty string, whereas the library's plain formula call would store
    // 0.
    return worksheet_write_formula_str(sheet, row, column, xlsx::escape_text(formula.text).c_str(), nullptr, "");
  }
};

// Text is put in quotes so that a message tells the text "1" from the number 1. A moment shows its
// date only, so two that differ just in the time of day look the same in the message.
std::string shown(const xlsx::Value& value) {
  return std::visit(
      [](const auto& held) -> std::string {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, std::monostate>) {
          return "(empty)";
        } else if constexpr (std::is_same_v<Held, DateTime>) {
          return held.date.iso();
        } else if constexpr (std::is_same_v<Held, xlsx::Formula>) {
          return held.text;
        } else if constexpr (std::is_same_v<Held, std::string>) {
          return "\"" + held + "\"";
        } else {
          return fmt::format("{}", held);
        }
      },
      value);
}

// Whole and real numbers are compared as one kind, so 3 and 3.0 are alike; other kinds must match
// exactly, and a flag never equals a number.
bool alike(const xlsx::Value& ours, const xlsx::Value& theirs) {
  const auto number = [](const xlsx::Value& value) -> std::optional<double> {
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
    if (const auto* real = std::get_if<double>(&value)) return *real;
    return std::nullopt;
  };
  const auto a = number(ours);
  const auto b = number(theirs);
  // One digit before the point and 15 after it make 16 significant digits. 0.1 + 0.2, held as
  // 0.30000000000000004, becomes 3.000000000000000e-01 and so equals 0.3.
  if (a && b) return std::stod(fmt::format("{:.15e}", *a)) == std::stod(fmt::format("{:.15e}", *b));
  return ours == theirs;
}

}  // namespace

void library_workbook(std::span<const xlsx::Sheet> sheets, const std::filesystem::path& file) {
  // The pointer frees the workbook when an exception leaves this function before the close.
  std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)> book(workbook_new(file.c_str()), lxw_workbook_free);
  if (!book) throw std::runtime_error("workbook_new");
  lxw_format* dated = workbook_add_format(book.get());
  format_set_num_format(dated, "yyyy-mm-dd hh:mm:ss");
  for (const xlsx::Sheet& sheet : sheets) {
    lxw_worksheet* page = workbook_add_worksheet(book.get(), sheet.name.c_str());
    if (!page) throw std::runtime_error("workbook_add_worksheet " + sheet.name);
    // Merging writes the range's first cell and blanks the others, so it must come before the
    // cells. In the other order the value of a merged cell would be lost.
    for (const xlsx::Range& range : sheet.merged)
      check(worksheet_merge_range(page, range.first.row - 1, range.first.column - 1, range.last.row - 1,
                                  range.last.column - 1, "", nullptr));
    for (const xlsx::FilledCell& cell : sheet.cells) {
      // Our rows and columns count from 1 and the library's from 0, so A1 goes from (1, 1) to (0,
      // 0).
      const CellWriter writer{page, static_cast<lxw_row_t>(cell.at.row - 1), static_cast<lxw_col_t>(cell.at.column - 1),
                              dated};
      check(std::visit(writer, cell.value));
    }
  }
  // Closing writes the file and frees the workbook even when it fails, so ownership is released
  // first. Keeping it would free the workbook twice.
  check(workbook_close(book.release()));
}

void own_workbook(std::span<const xlsx::Sheet> sheets, const std::filesystem::path& file) {
  xlsx::Workbook book;
  for (const xlsx::Sheet& sheet : sheets) {
    xlsx::Worksheet& page = book.add_sheet(sheet.name);
    for (const xlsx::Range& range : sheet.merged) page.merge(range);
    for (const xlsx::FilledCell& cell : sheet.cells) {
      // A workbook stores a date as a number, and only the number format marks it as a date. The
      // format is the same one that `library_workbook` uses.
      const bool is_date = std::holds_alternative<DateTime>(cell.value);
      page.set(cell.at, cell.value, is_date ? xlsx::Style{.number_format = "yyyy-mm-dd hh:mm:ss"} : xlsx::Style{});
    }
  }
  book.save(file);
}

// Sheets and cells are paired by their place in the list, not by name or address, up to the end of
// the shorter list. One missing cell therefore shifts the ones after it: A1, B1, C1 against A1, C1
// gives a line for the count and another for B1 against C1.
std::vector<std::string> workbook_differences(std::span<const xlsx::Sheet> ours, std::span<const xlsx::Sheet> theirs) {
  std::vector<std::string> found;
  if (ours.size() != theirs.size()) found.push_back(fmt::format("{} sheets against {}", ours.size(), theirs.size()));
  for (std::size_t i = 0; i < std::min(ours.size(), theirs.size()); ++i) {
    const xlsx::Sheet& a = ours[i];
    const xlsx::Sheet& b = theirs[i];
    if (a.name != b.name) found.push_back(fmt::format("sheet {}: {} against {}", i + 1, a.name, b.name));
    if (a.merged != b.merged) found.push_back(a.name + ": merged ranges differ");
    if (a.cells.size() != b.cells.size())
      found.push_back(fmt::format("{}: {} cells against {}", a.name, a.cells.size(), b.cells.size()));
    for (std::size_t c = 0; c < std::min(a.cells.size(), b.cells.size()); ++c) {
      const xlsx::FilledCell& x = a.cells[c];
      const xlsx::FilledCell& y = b.cells[c];
      if (x.at != y.at || !alike(x.value, y.value))
        found.push_back(fmt::format("{}!{}: {} against {}!{}: {}", a.name, xlsx::to_string(x.at), shown(x.value),
                                    b.name, xlsx::to_string(y.at), shown(y.value)));
    }
  }
  return found;
}

// Both files are read with the same options, so a difference comes from the writing and not from
// the reading. In each line our value stands first. The two files stay in `folder`.
std::vector<std::string> writers_differ(std::span<const xlsx::Sheet> sheets, const std::filesystem::path& folder) {
  const std::filesystem::path ours = folder / "ours.xlsx";
  const std::filesystem::path theirs = folder / "library.xlsx";
  own_workbook(sheets, ours);
  library_workbook(sheets, theirs);
  const xlsx::ReadOptions options{.formulas = xlsx::Formulas::kAsText};
  return workbook_differences(xlsx::read(ours, options), xlsx::read(theirs, options));
}

}  // namespace morvel::test
