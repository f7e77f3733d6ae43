// A large worksheet read in parts side by side gives what reading it in one piece gives, errors included.
#include <fmt/core.h>

#include <functional>
#include <optional>

#include "base/text.h"
#include "formats/xlsx/sheet_reader.h"
#include "formats/zip/zip.h"
#include "support/common/expect.h"

namespace morvel::xlsx {
namespace {

/// Enough rows for several parts.
constexpr int kRows = 12'000;

/// A row of each kind of cell. Every 50th row is hidden, every 100th has a formula that no program computed.
std::string row_of(int number, std::string_view x) {
  // Argument 0 is the prefix put on every tag, 1 the row's number, 2 the hidden attribute, 3 a
  // shared text's index and 4 the formula's stored result. Row 7 holds 7 in A7, index 1 in C7 and
  // the result 14 in F7; row 100 is hidden and its F100 has a formula without a <v>. The remainder
  // by 3 keeps to the first three shared texts, so the fourth is used by no row unless a case
  // rewrites it.
  return fmt::format(
      "<{0}row r='{1}'{2}><{0}c r='A{1}'><{0}v>{1}</{0}v></{0}c><{0}c r='B{1}' t='inlineStr'><{0}is><{0}t>P-{1} "
      "&amp; Co</{0}t></{0}is></{0}c><{0}c r='C{1}' t='s'><{0}v>{3}</{0}v></{0}c><{0}c r='D{1}' "
      "s='1'><{0}v>45413.5</{0}v></{0}c><{0}c r='E{1}' t='b'><{0}v>1</{0}v></{0}c><{0}c r='F{1}'><{0}f>A{1}*2</{0}f>{4}"
      "</{0}c></{0}row>\n",
      x, number, number % 50 == 0 ? " hidden='1'" : "", number % 3,
      number % 100 == 0 ? "" : fmt::format("<{0}v>{1}</{0}v>", x, 2 * number));
}

// The pieces that sheet_of joins in this order. A case replaces only the pieces it is about and
// keeps the defaults, which put a merged range on each side of the rows, so that what stands
// before and after them has to reach the sheet as well.
struct Document {
  std::string declaration = "<?xml version='1.0' encoding='UTF-8'?>";
  std::string before_root;
  /// Between the root's start tag and <sheetData>.
  std::string before_rows =
      "<cols><col min='7' max='8' hidden='1'/></cols><mergeCells><mergeCell ref='A1:B1'/></mergeCells>";
  // Called once for each number from 1 to kRows, so a case may change every row or a single one.
  std::function<std::string(int)> row = [](int number) { return row_of(number, ""); };
  std::string after_rows = "<mergeCells><mergeCell ref='C3:D4'/></mergeCells>";
  // The prefix with its colon, as "x:", or empty for a default namespace. It goes on the root and
  // sheetData alone: the pieces before and after the rows are put in as they stand, and the case
  // with a prefix therefore empties them.
  std::string x;
};

std::string sheet_of(const Document& document) {
  std::string rows;
  for (int number = 1; number <= kRows; ++number) rows += document.row(number);
  const std::string x = document.x;
  // The declaration takes the prefix without its colon: "x:" gives xmlns:x='m'.
  const std::string ns = x.empty() ? "xmlns='m'" : fmt::format("xmlns:{}='m'", x.substr(0, x.size() - 1));
  return fmt::format("{}\n{}<{}worksheet {} xmlns:r='r'>{}<{}sheetData>{}</{}sheetData>{}</{}worksheet>",
                     document.declaration, document.before_root, x, ns, document.before_rows, x, rows, x,
                     document.after_rows, x);
}

// The shared texts a, b and c have the indices 0 to 2 that row_of uses. The long text is index 3,
// and an index beyond that names nothing.
std::string archive_of(const std::string& sheet, std::string_view long_text = "") {
  return zip::pack(std::vector<zip::Entry>{
      {"s.xml", sheet},
      {"t.xml",
       fmt::format("<sst><si><t>a</t></si><si><t>b</t></si><si><t>c</t></si><si><t>{}</t></si></sst>", long_text)},
  });
}

// What one way of reading gave. An empty error means that it came to its end; after a refusal the
// sheet may be partly filled and budget_left is still 0.
struct Reading {
  Sheet sheet{.name = "A"};
  Road road = Road::kAgain;
  std::string error;
  /// What the package may still take after the sheet.
  std::size_t budget_left = 0;
};

// Style 1 is a date and style 0 is not, which makes the s='1' cells of column D dates. Both ways
// of reading load these tables from their own package before the sheet, so what the tables take
// from the budget is the same for both.
SharedTables tables_of(Package& package) {
  return {.strings = read_shared_strings(package, "t.xml"), .date_styles = {false, true}};
}

/// As the workbook reader reads it: in parts where it can.
Reading in_parts(const std::string& archive, std::size_t max_bytes) {
  Reading reading;
  try {
    Package package(archive, max_bytes);
    const SharedTables tables = tables_of(package);
    // Taken after the shared texts are read, so that the comparison below covers the sheet's own
    // reading alone.
    const Package::Mark before = package.mark();
    reading.road = read_cells_in_parts(package, "s.xml", tables, Formulas::kStoredResults, reading.sheet);
    // kAgain asks the caller to read anew in one piece. The same sheet and package are used for
    // that, so the first try must leave no cell, merge or hidden column behind and must give back
    // what it took from both budgets; otherwise cells would come twice or the limit would be met
    // too early.
    if (reading.road == Road::kAgain) {
      EXPECT_TRUE(reading.sheet.cells.empty() && reading.sheet.merged.empty() && reading.sheet.hidden_columns.empty());
      EXPECT_EQ(package.mark().unpacked_bytes_left, before.unpacked_bytes_left);
      EXPECT_EQ(package.mark().content_bytes_left, before.content_bytes_left);
      const auto reader =
          worksheet_reader(package.budget(), tables, Formulas::kStoredResults, reading.sheet, Stretch::kWhole);
      package.stream("s.xml", *reader);
    }
    reading.budget_left = package.budget().left();
  } catch (const InvalidValue& error) {
    reading.error = error.what();
  }
  return reading;
}

// The measure for in_parts: the same tables and the same limit, with the sheet streamed through a
// single reader. The road stays at its initial value here and is not compared.
Reading whole(const std::string& archive, std::size_t max_bytes) {
  Reading reading;
  try {
    Package package(archive, max_bytes);
    const SharedTables tables = tables_of(package);
    const auto reader =
        worksheet_reader(package.budget(), tables, Formulas::kStoredResults, reading.sheet, Stretch::kWhole);
    package.stream("s.xml", *reader);
    reading.budget_left = package.budget().left();
  } catch (const InvalidValue& error) {
    reading.error = error.what();
  }
  return reading;
}

void expect_alike(const Sheet& a, const Sheet& b) {
  // Cells are alike when place and value agree, in the same order, so parts joined in the wrong
  // order fail here too.
  const auto same_cells = [](const std::vector<FilledCell>& x, const std::vector<FilledCell>& y) {
    return std::ranges::equal(
        x, y, [](const FilledCell& p, const FilledCell& q) { return p.at == q.at && p.value == q.value; });
  };
  // Compared apart from the cells themselves so that a failure shows both counts.
  EXPECT_EQ(a.cells.size(), b.cells.size());
  EXPECT_TRUE(same_cells(a.cells, b.cells));
  EXPECT_TRUE(same_cells(a.uncomputed, b.uncomputed));
  EXPECT_EQ(a.hidden_rows, b.hidden_rows);
  EXPECT_EQ(a.merged, b.merged);
  EXPECT_EQ(a.hidden_columns, b.hidden_columns);
}

constexpr std::size_t kLimit = 256 << 20;

TEST(SheetParts, ReadsWhatTheWholeReads) {
  struct Case {
    const char* what;
    Document document;
    /// None where the cuts fall as the archive's pieces do.
    std::optional<Road> road;
  };
  // The cases changed at row 6,000 put the oddity in the middle of the rows: one closes and
  // reopens sheetData around that row, another adds 20 << 20 spaces after it.
  const std::vector<Case> cases{
      {"plain", {}, Road::kParts},
      {"names with a prefix",
       {.before_rows = "", .row = [](int n) { return row_of(n, "x:"); }, .after_rows = "", .x = "x:"},
       Road::kParts},
      {"a comment before the root", {.before_root = "<!-- a -->"}, Road::kOnePiece},
      {"another encoding",
       {.declaration = "<?xml version='1.0' encoding='windows-1254'?>",
        .row = [](int n) { return text::replace(row_of(n, ""), "Co", "Co\xFD"); }},
       Road::kOnePiece},
      {"rows numbered from the one before",
       {.row = [](int n) { return text::replace(row_of(n, ""), fmt::format(" r='{}'", n), ""); }},
       Road::kAgain},
      {"a shared formula given in the first row",
       {.row =
            [](int n) {
              // Row 1 defines the shared formula and the other rows name only its si='0', so a
              // part that starts further down does not hold the definition.
              return text::replace(row_of(n, ""), fmt::format("<f>A{}*2</f>", n),
                                   n == 1 ? "<f t='shared' ref='F1:F12000' si='0'>A1*2</f>" : "<f t='shared' si='0'/>");
            }},
       Road::kAgain},
      {"a cell outside the rows", {.before_rows = "<c r='Z9'><v>1</v></c>"}, Road::kAgain},
      {"rows beside the sheet's data",
       {.row = [](int n) { return n == 6'000 ? "</sheetData>" + row_of(n, "") + "<sheetData>" : row_of(n, ""); }},
       Road::kAgain},
      {"white space between two rows beyond any row's size",
       {.row = [](int n) { return row_of(n, "") + (n == 6'000 ? std::string(20 << 20, ' ') : ""); }},
       Road::kAgain},
      {"row tags in comments",
       {.row = [](int n) { return row_of(n, "") + "<!-- <row r='1'> " + std::string(2'000, 'x') + " -->"; }},
       std::nullopt},
  };
  for (const auto& [what, document, road] : cases) {
    const std::string archive = archive_of(sheet_of(document));
    const Reading parts = in_parts(archive, kLimit);
    const Reading one = whole(archive, kLimit);
    ASSERT_EQ(parts.error, "") << what;
    ASSERT_EQ(one.error, "") << what;
    if (road) {
      EXPECT_EQ(parts.road, *road) << what;
    }
    // Counts the cells outright, so that two readings losing the same cells do not pass. Six cells
    // in each of 12,000 rows, less the 120 formulas without a result, are 71,880; the case with Z9
    // has one more. The name becomes a string_view to compare its characters and not its pointer.
    EXPECT_EQ(one.sheet.cells.size(), kRows * 6 - kRows / 100 + (std::string_view(what) == "a cell outside the rows"))
        << what;
    expect_alike(parts.sheet, one.sheet);
    // Both ways must also charge the package alike, or a later sheet would meet the limit at a
    // different place.
    EXPECT_EQ(parts.budget_left, one.budget_left) << what;
  }
}

TEST(SheetParts, RefusesDamageInTheWordsOfTheWhole) {
  // Gives a row function that damages row 9,000 alone. It keeps its own copies of both texts, as
  // the function is stored in the Document and called later.
  const auto damaged_row = [](std::string_view from, std::string_view to) {
    return [from = std::string(from), to = std::string(to)](int n) {
      const std::string row = row_of(n, "");
      // The number matters: 9,000 divides by 3, so its shared text has index 0, and the cases that
      // look for <v>0 find it. A row such as 9,001 would hold index 1 and stay undamaged.
      return n == 9'000 ? text::replace(row, from, to) : row;
    };
  };
  struct Case {
    const char* what;
    Document document;
    std::size_t max_bytes = kLimit;
    std::string long_text = {};
  };
  // Index 9 lies beyond the four shared texts, and XFE is the column after XFD, the format's last.
  // In the last case 4,000 rows name the text of 2,000 characters, 8,000,000 in all, under a limit
  // of 8,388,608 bytes for the whole package.
  const std::vector<Case> cases{
      {"a tag left open", {.row = damaged_row("</c></row>", "</row>")}},
      {"no such shared text", {.row = damaged_row("t='s'><v>0", "t='s'><v>9")}},
      {"a cell off the sheet", {.row = damaged_row("r='A9000'", "r='XFE9000'")}},
      {"an undeclared entity", {.row = damaged_row("&amp;", "&nbsp;")}},
      {"damage after the rows", {.after_rows = "<mergeCells>"}},
      {"damage before the rows", {.before_rows = "<cols>"}},
      {"more content than the limit",
       {.row = [](int n) { return text::replace(row_of(n, ""), "t='s'><v>0", "t='s'><v>3"); }},
       8 << 20,
       std::string(2'000, 'x')},
  };
  for (const auto& [what, document, max_bytes, long_text] : cases) {
    const std::string archive = archive_of(sheet_of(document), long_text);
    const Reading one = whole(archive, max_bytes);
    // Without this, a case whose damage did nothing would compare two empty errors and pass.
    ASSERT_NE(one.error, "") << what;
    EXPECT_EQ(in_parts(archive, max_bytes).error, one.error) << what;
  }
}

}  // namespace
}  // namespace morvel::xlsx
