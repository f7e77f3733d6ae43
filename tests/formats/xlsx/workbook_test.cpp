// Written workbooks, read back and looked into.
#include <cmath>
#include <map>
#include <random>
#include <regex>

#include "base/os/files.h"
#include "base/text.h"
#include "formats/image/image.h"
#include "formats/xlsx/xlsx.h"
#include "formats/zip/zip.h"
#include "support/common/expect.h"
#include "support/xlsxref/xlsxref.h"

namespace morvel::xlsx {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Each test has a fixture of its own: an empty folder and a workbook with one sheet. Both helpers
// save the workbook anew at each call, so a test may change the sheet between calls and sees its
// present state.
class Written : public testing::Test {
 protected:
  // By default formulas come back as their text; with kStoredResults the cell holds the result
  // written beside the formula, or nothing where there is none.
  std::vector<Sheet> read_back(Formulas formulas = Formulas::kAsText) {
    book.save(file);
    return read(file, {.formulas = formulas});
  }

  // Gives one entry of the saved archive as raw XML, for what the reader does not report, such as
  // widths, panes and styles.
  std::string document(const std::string& name) {
    book.save(file);
    return zip::Archive(os::read_file(file), 1 << 20).read(name);
  }

  const os::TempDir dir;
  // Nothing here creates the folder, so save has to.
  const fs::path file = dir / "new folder/rapor.xlsx";
  Workbook book;
  // The name has letters beyond ASCII, a space and the characters that XML must escape, so each
  // test that writes the sheet passes such a name through the file. The reference points into the
  // workbook, which has to be declared first.
  Worksheet& sheet = book.add_sheet("Ölçü & <Ad>");
};

TEST_F(Written, EveryKindOfValueComesBack) {
  // Among them are texts easily taken for something else: "=1+1" is a text and not a formula,
  // "_x0041_" has the form of the format's own escape for A, "<r>x</r>" looks like markup, and the
  // length of 4 keeps the NUL inside its string.
  const std::vector<Value> values{true,
                                  -12,
                                  0.125,
                                  0.1 + 0.2,
                                  "  Ağırlık <&> 😀 ",
                                  "=1+1",
                                  "a\x01\r\nb_x0041_",
                                  std::string("nul\0", 4),
                                  "<r>x</r>",
                                  DateTime{{2024, 5, 1}},
                                  DateTime{{1900, 2, 28}, 8, 30, 15},
                                  Formula{"=IF(A2<0,\"a\",'Ölçü & <Ad>'!A3)"}};
  for (int i = 0; i < std::ssize(values); ++i) sheet.set({i + 1, 1}, values[i]);
  const Sheet back = read_back().front();
  EXPECT_EQ(back.name, sheet.name());
  for (int i = 0; i < std::ssize(values); ++i) EXPECT_EQ(back.value({i + 1, 1}), values[i]) << i;
  // A result of 0 in the file would keep an office suite from computing the formula.
  EXPECT_EQ(read_back(Formulas::kStoredResults).front().last_row(), back.last_row() - 1);

  // Saved while letting go of its sheets, the workbook holds the same.
  const fs::path let_go = dir / "let_go.xlsx";
  // The call on an rvalue allows save to release the sheets as it writes them; the fixture's sheet
  // must not be used after it.
  std::move(book).save(let_go);
  const Sheet again = read(let_go, {.formulas = Formulas::kAsText}).front();
  for (int i = 0; i < std::ssize(values); ++i) EXPECT_EQ(again.value({i + 1, 1}), values[i]) << i;
}

TEST_F(Written, ARowWhoseCellsAreTakenComesBackAsACopiedOne) {
  // The length matters: a short text may lie within the string object itself, where taking it and
  // copying it cost the same.
  Row cells{"a text too long to be kept inside its string", std::nullopt, 2.5, true};
  const Row copy = cells;
  sheet.set_row(1, copy);
  sheet.set_row(2, std::move(cells));
  // A taken cell is left as none, not as an emptied text, and the row keeps its length.
  EXPECT_TRUE(std::ranges::all_of(cells, &Cell::is_none));
  EXPECT_EQ(read_back().front().table(), (std::vector<Row>{copy, copy}));
}

// The rows are touched in the order 6, 5, 4, 2, with the filter and the panes set in between,
// while the format wants rows in rising order.
TEST_F(Written, ASheetIsWrittenRowByRowWhateverOrderItsPartsWereSetIn) {
  sheet.set({6, 1}, "son");
  sheet.set_filter(Range{{1, 1}, {2, 2}});
  sheet.set_row_height(5, 30);
  sheet.set({4, 2}, 1.5);
  sheet.set({2, 1}, "ilk");
  sheet.set_frozen_panes(Address{2, 1});
  const Sheet back = read_back().front();
  EXPECT_EQ(back.value({2, 1}), Value("ilk"));
  EXPECT_EQ(back.value({4, 2}), Value(1.5));
  EXPECT_EQ(back.value({6, 1}), Value("son"));
  // Row 5 has a height and no cells, and must be written all the same.
  EXPECT_THAT(document("xl/worksheets/sheet1.xml"), HasSubstr(R"(<row r="5" ht="30")"));
}

/// A long sheet is deflated a piece at a time beside the writing of its XML, and comes back whole and in order.
TEST_F(Written, ALongSheetComesBackWholeAndInOrder) {
  constexpr int kRows = 40'000;  // Some 3 MB of XML, in a dozen pieces.
  // Each text holds its row's number, so a piece lost, doubled or out of place shows at the first
  // wrong row, and the angle brackets make every row need escaping.
  for (int row = 1; row <= kRows; ++row) sheet.set_row(row, Row{row, fmt::format("satır {} <{}>", row, row % 7)});
  const Sheet back = read_back().front();
  ASSERT_EQ(back.last_row(), kRows);
  for (int row = 1; row <= kRows; ++row) {
    ASSERT_EQ(back.value({row, 1}), Value(std::int64_t{row})) << row;
    ASSERT_EQ(back.value({row, 2}), Value(fmt::format("satır {} <{}>", row, row % 7))) << row;
  }
}

TEST_F(Written, AFormulaCarriesItsResultForReadersThatDoNotCompute) {
  sheet.set({1, 1}, Formula{"=2*0.25", 0.5});
  sheet.set({2, 1}, Formula{"=B2", "Şase <1>"});
  // A result that is not a number cannot be stored, so the formula is written without one and
  // reads back as an empty value.
  sheet.set({3, 1}, Formula{"=1/0", std::nan("")});
  const Sheet stored = read_back(Formulas::kStoredResults).front();
  EXPECT_EQ(stored.value({1, 1}), Value(0.5));
  EXPECT_EQ(stored.value({2, 1}), Value("Şase <1>"));
  EXPECT_EQ(stored.value({3, 1}), Value());
  // Read as text, the formula equals one that was given no result.
  EXPECT_EQ(read_back().front().value({1, 1}), Value(Formula{"=2*0.25"}));
}

TEST_F(Written, ValuesThatTheFormatCannotHoldAreMended) {
  // What cannot be written as a number becomes an empty cell, and a byte that is not UTF-8 becomes
  // U+FFFD. Texts are cut at 32,767 characters, not bytes: "ğ" takes two bytes, so 40,000 of them
  // come back as 32,767 letters in 65,534 bytes. The text of 32,766 letters and two "ğ" keeps
  // exactly one of these, uncut. Control characters are kept.
  sheet.set_row(1, Row{std::nan(""), HUGE_VAL, "a\xFFz", text::repeat("ğ", 40'000), text::repeat("a", 40'000),
                       text::repeat("a", 32'766) + "ğğ", "tab\there\rö\x02"});
  EXPECT_EQ(read_back().front().table().front(), (Row{{},
                                                      {},
                                                      "a\uFFFDz",
                                                      text::repeat("ğ", 32'767),
                                                      text::repeat("a", 32'767),
                                                      text::repeat("a", 32'766) + "ğ",
                                                      "tab\there\rö\x02"}));
}

TEST_F(Written, StylesAreLaidOverEachOtherAndShared) {
  sheet.set({1, 1}, 1, {.font = Font{.bold = true}, .fill = 0x123456});
  sheet.restyle_range(range("A1:C9"), {.fill = 0x000000, .number_format = "0.###"});
  // The later style replaces only what it sets: the bold font stays, while the fill gives way. A
  // fill of 0 is black and counts as set, unlike no fill.
  EXPECT_EQ(sheet.style({1, 1}), (Style{.font = Font{.bold = true}, .fill = 0, .number_format = "0.###"}));
  // Three formats are left: the default, A1's with the bold font, and the one that the other cells
  // of A1:C9 share. A1's first fill was replaced before the save, so no trace of it may reach the
  // file.
  EXPECT_THAT(document("xl/styles.xml"), AllOf(HasSubstr(R"(<cellXfs count="3">)"), HasSubstr(R"(rgb="FF000000")"),
                                               HasSubstr("0.###"), Not(HasSubstr("123456"))));
}

// A range is restyled over the rows already set and the rows between and around them alike.
TEST_F(Written, ARangeIsRestyledAcrossTheGapsBetweenRows) {
  // Rows 2 and 5 exist before the restyling; row 1 lies before them, rows 3 and 4 between and row
  // 6 after.
  sheet.set({2, 1}, "a");
  sheet.set({5, 1}, "b");
  sheet.restyle_range(range("A1:B6"), {.fill = 0x123456});
  for (int row = 1; row <= 6; ++row) {
    for (int column = 1; column <= 2; ++column)
      EXPECT_EQ(sheet.style({row, column}), Style{.fill = 0x123456}) << row << ',' << column;
  }
  // Cells that have only a style hold no value: the gaps come back as empty rows, column B is not
  // there and the table ends at row 5.
  EXPECT_EQ(read_back().front().table(), (std::vector<Row>{{}, {"a"}, {}, {}, {"b"}}));
  // Another style laid next over the same style is laid as it is.
  sheet.restyle_range(range("C1:C2"), {.fill = 0x654321});
  // C1 lies outside A1:B6, so it had no style before and shows only the new one.
  EXPECT_EQ(sheet.style({1, 3}), Style{.fill = 0x654321});
}

TEST_F(Written, OnlyTheFinalPanesAndFilterReachTheFile) {
  // The address is the first cell that still scrolls: G9 freezes the 6 columns before G and the 8
  // rows above row 9, the xSplit and ySplit below.
  sheet.set_frozen_panes(address("G9"));
  sheet.set_filter(range("A1:K57"));
  sheet.set_zoom(85);
  sheet.add_list_validation(range("H12:H14"), {"EUR", "USD"});
  EXPECT_THAT(document("xl/worksheets/sheet1.xml"),
              AllOf(HasSubstr(R"(xSplit="6" ySplit="8")"), HasSubstr(R"(<autoFilter ref="A1:K57")"),
                    HasSubstr(R"(zoomScale="85")"), HasSubstr(R"(sqref="H12:H14"><formula1>"EUR,USD")")));
  // An empty optional takes the setting away, also after a save that has already written it.
  sheet.set_frozen_panes(std::nullopt);
  sheet.set_filter(std::nullopt);
  EXPECT_THAT(document("xl/worksheets/sheet1.xml"), AllOf(Not(HasSubstr("<pane")), Not(HasSubstr("autoFilter"))));
}

TEST_F(Written, MergesPicturesAndCommentsKeepTheirPlaces) {
  sheet.set(address("F1"), "Başlık", {.border = 0x7F7F7F});
  sheet.merge(range("F1:AA4"));
  // The two ranges share the single cell AA4, which is enough for a refusal. The refused merge
  // leaves nothing behind, as the check of the merged ranges shows.
  EXPECT_THROW(sheet.merge(range("AA4:AB5")), InvalidValue);
  // The picture has 640 by 460 pixels and is shown at 139 by 100; the drawing must hold the shown
  // size, so 139 * 9525 = 1323975.
  sheet.add_picture(address("E9"), image::Image(640, 460), 139, 100);
  sheet.set_row_height(9, 80);
  sheet.set_comment(address("K9"), "BOM birim ağırlığı", "Brevit Morvel");
  // The new sheet goes before the other, which is then found at index 1 with everything that was
  // set on it. The drawing and the comments are still numbered 1, since the new first sheet has
  // none.
  book.insert_sheet(0, "Özet");

  const auto sheets = read_back();
  ASSERT_EQ(sheets.size(), 2);
  EXPECT_EQ(sheets[1].value(address("F1")), Value("Başlık"));
  EXPECT_EQ(sheets[1].merged, std::vector{range("F1:AA4")});
  EXPECT_EQ(sheets[1].pictures, std::vector{address("E9")});
  EXPECT_THAT(document("xl/drawings/drawing1.xml"), HasSubstr(R"(cx="1323975" cy="952500")"));  // 9525 to the pixel
  EXPECT_THAT(document("xl/comments1.xml"), AllOf(HasSubstr("Brevit Morvel"), HasSubstr("ağırlığı")));
}

TEST_F(Written, AMergeWithoutPicturesOrCommentsKeepsItsPlace) {
  sheet.set(address("A1"), "Üst");
  sheet.set(address("F3"), "Başlık", {.border = 0x7F7F7F});
  sheet.merge(range("F3:AA4"));
  // B9 comes after the merged range both in rows and in the file, so it shows that writing goes on
  // properly behind the range.
  sheet.set(address("B9"), 2.5);
  const Sheet back = read_back().front();
  EXPECT_EQ(back.value(address("F3")), Value("Başlık"));
  EXPECT_EQ(back.value(address("B9")), Value(2.5));
  EXPECT_EQ(back.merged, std::vector{range("F3:AA4")});
}

// The one writer against the workbook library as a second witness: every kind of value, on a sheet with styles,
// sizes, panes, a filter and a merged range, reads back the same from both.
TEST_F(Written, TheLibraryWritingTheSameValuesReadsBackAlike) {
  sheet.set_row(1, std::vector<std::string>{"Parça", " boşluklu ", "a&b<c>\"d\"", ""});
  sheet.set({8, 1}, "", {.fill = 0xFECACA});
  // Numbers at the edges of what a double holds stand beside "12", which is a text and must not
  // turn into a number.
  sheet.set_row(2, Row{1.5, std::int64_t{-3}, true, "12", 0.1 + 0.2, 1e-300, -0.0}, {.number_format = "0.00"});
  sheet.set({3, 1}, DateTime{{2024, 5, 1}});
  sheet.set({3, 2}, DateTime{{2024, 5, 1}, 8, 30, 0}, {.number_format = "DD.MM.YYYY"});
  sheet.set({3, 3}, Formula{"=A2*2", 3.0});
  sheet.set({3, 4}, Formula{"=B1", "x"});
  sheet.restyle_range(range("A5:C6"), {.fill = 0xFECACA, .border = 0x7F7F7F});
  sheet.set({7, 30}, "uzak", {.alignment = Alignment{.horizontal = Horizontal::kCentre, .rotation = -45}});
  // A width or a height of 0 means hidden; the check of hidden_rows below finds row 4 for this
  // reason.
  sheet.set_column_width(1, 0);
  sheet.set_row_height(4, 0);
  sheet.set_frozen_panes(address("B2"));
  sheet.set_filter(range("A1:D3"));
  Worksheet& second = book.add_sheet("İkinci'n sayfası & <");
  second.set({2, 2}, "ikinci");
  second.set({3, 1}, "Birleşik", {.border = 0x7F7F7F});
  second.merge(range("A3:C4"));
  const std::vector<Sheet> ours = read_back(Formulas::kAsText);
  // This date was set without a number format and must still come back as a date rather than as a
  // bare number.
  EXPECT_EQ(ours[0].value({3, 1}), Value(DateTime{{2024, 5, 1}}));
  EXPECT_EQ(ours[0].hidden_rows, std::vector{4});
  // The helper returns the differences it found, so an empty list is what passes, and a failure
  // prints them.
  EXPECT_THAT(test::writers_differ(ours, dir.path()), testing::IsEmpty());
  // An office suite drops the spaces around a text unless told to keep them.
  EXPECT_THAT(document("xl/worksheets/sheet1.xml"), HasSubstr(R"(<t xml:space="preserve"> boşluklu </t>)"));
}

// Filled as the writer comes to it, in order, each sheet is written and let go before the next is filled (the report's
// benchmark of 100,000 bolts holds the memory): the file is the one that filling every sheet first gives.
TEST_F(Written, SheetsFilledAsTheWriterComesToThemGiveTheSameFile) {
  // Both workbooks are filled by this one function, so only the time of filling differs. Each
  // sheet has a fill of its own, 0, 0x112233 and 0x224466, so the numbering of styles across the
  // sheets must come out the same as well.
  const auto fill = [](std::size_t i, Worksheet& page) {
    for (int row = 1; row <= 3000; ++row)
      page.set_row(row, Row{row, fmt::format("{}. sayfa", i)}, {.fill = 0x112233 * i});
    page.set_filter(range("A1:B3000"));
  };
  Workbook filled_first;
  for (std::size_t i = 0; i < 3; ++i) fill(i, filled_first.add_sheet(fmt::format("S{}", i)));
  filled_first.save(dir / "first.xlsx");

  Workbook as_it_comes;
  std::vector<Worksheet*> sheets;
  // All sheets are added empty before the save, which fixes their names and order; the pointers
  // kept here must stay valid while further sheets are added.
  for (std::size_t i = 0; i < 3; ++i) sheets.push_back(&as_it_comes.add_sheet(fmt::format("S{}", i)));
  std::vector<std::size_t> order;
  // The function is called with the sheet's index and the sheet itself, which has to be the very
  // object that add_sheet gave.
  std::move(as_it_comes).save(dir / "late.xlsx", [&](std::size_t i, Worksheet& page) {
    EXPECT_EQ(&page, sheets[i]);
    order.push_back(i);
    fill(i, page);
  });
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2}));
  // The archives are compared byte for byte, so the order of the entries, the numbers of the
  // styles and the compressed data all have to agree.
  EXPECT_EQ(os::read_file(dir / "late.xlsx"), os::read_file(dir / "first.xlsx"));
}

// A merged range spreads its top left cell's style over the cells it covers, so that its border is drawn whole, and
// its cells hold no value but the first.
TEST_F(Written, AMergedRangeCarriesItsCornersStyleOverItsCells) {
  sheet.set(address("B2"), "Başlık", {.border = 0x7F7F7F});
  sheet.merge(range("B2:C3"));
  sheet.set(address("D3"), 1.0);
  const std::string xml = document("xl/worksheets/sheet1.xml");
  // Only B2 was given a style, yet all four cells must name the same format number.
  for (const char* cell : {"B2", "C2", "B3", "C3"})
    EXPECT_THAT(xml, testing::ContainsRegex(fmt::format(R"(<c r="{}" s="1")", cell))) << cell;
  // The dimension starts at A1 although the first cell set is B2, and reaches D3, the last one.
  EXPECT_THAT(xml, AllOf(HasSubstr(R"(<mergeCells count="1"><mergeCell ref="B2:C3"/></mergeCells>)"),
                         HasSubstr(R"(<dimension ref="A1:D3"/>)")));
  const Sheet back = read_back().front();
  EXPECT_EQ(back.table(),
            (std::vector<Row>{{}, {std::nullopt, "Başlık"}, {std::nullopt, std::nullopt, std::nullopt, 1}}));
}

// A sheet printed on its pages: landscape, every column on the width of one page, and its headings atop each page.
TEST_F(Written, APageSetupReachesTheFileAndItsTitleRowsTheWorkbook) {
  sheet.set(address("A1"), "Başlık");
  // The title rows are first and last, counted from 1 and both included: 2 and 3 give $2:$3. They
  // are kept as a defined name in the workbook's XML, so that entry is looked at too.
  sheet.set_page_setup({.landscape = true, .fit_to_width = true, .title_rows = std::pair{2, 3}});
  EXPECT_THAT(document("xl/worksheets/sheet1.xml"),
              AllOf(HasSubstr(R"(<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>)"),
                    HasSubstr(R"(fitToWidth="1" fitToHeight="0" orientation="landscape")")));
  EXPECT_THAT(document("xl/workbook.xml"),
              HasSubstr(R"(<definedName name="_xlnm.Print_Titles" localSheetId="0">'Ölçü &amp; &lt;Ad&gt;'!$2:$3)"));
  // A range of rows that ends before it begins is refused when it is set, not at the save.
  EXPECT_THROW(sheet.set_page_setup({.title_rows = std::pair{3, 2}}), InvalidValue);
}

// Cell formats are numbered by their first cell, row by row. A sheet changed cell by cell, row by row, range by range
// and over again, in no order, numbers them as the same cells set once from the top down.
TEST_F(Written, FormatsAreNumberedByTheirFirstCellHoweverTheSheetWasFilled) {
  const std::vector<Style> styles{{},
                                  {.fill = 0x123456},
                                  {.number_format = "0.00"},
                                  {.font = Font{.bold = true}},
                                  {.fill = 0x654321, .number_format = "DD.MM.YYYY"}};
  const std::vector<Value> values{Value(), "a", 1.5, DateTime{{2024, 5, 1}}, DateTime{{2024, 5, 1}, 8, 30, 0}};
  // Joins the styles with each cell's address and format number, since the numbering is right only
  // if the list of formats and the cells that point into it both agree. A cell in the default
  // format has no s attribute, so that part of the pattern is optional.
  const auto cell_formats = [this](const Workbook& book) {
    book.save(file);
    zip::Archive archive(os::read_file(file), 1 << 20);
    const std::string xml = archive.read("xl/worksheets/sheet1.xml");
    std::string formats = archive.read("xl/styles.xml");
    const std::regex cell(R"(<c r="[A-Z]+[0-9]+"(?: s="[0-9]+")?)");
    for (auto at = std::sregex_iterator(xml.begin(), xml.end(), cell); at != std::sregex_iterator(); ++at)
      formats += at->str();
    return formats;
  };
  // The seed fixes the whole run of changes, and a failure names it, so that the same sheet can be
  // built again.
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    std::mt19937 random(seed);
    // Both ends are included: pick(0, 4) reaches all five styles and values.
    const auto pick = [&random](int first, int last) { return std::uniform_int_distribution(first, last)(random); };
    const auto any_style = [&] { return styles[pick(0, 4)]; };
    const auto any_place = [&] { return Address{pick(1, 8), pick(1, 5)}; };
    Workbook changed;
    Worksheet& sheet = changed.add_sheet("Sayfa");
    // Between 1 and 30 changes fall on a small area of 8 rows and 5 columns, so that they often
    // meet the same cells and a format loses or changes its first cell.
    for (int change = pick(1, 30); change > 0; --change) {
      switch (pick(0, 3)) {
        case 0:
          sheet.set(any_place(), values[pick(0, 4)], any_style());
          break;
        case 1:
          sheet.set_row(pick(1, 8), Row(pick(1, 5), Cell(2.5)), any_style());
          break;
        case 2:
          sheet.restyle(any_place(), any_style());
          break;
        default:
          const Address corner = any_place();
          // The range covers one to four rows and columns, so it may reach past the area used by
          // the other changes, down to row 11 and column 8.
          sheet.restyle_range({corner, {corner.row + pick(0, 3), corner.column + pick(0, 3)}}, any_style());
      }
    }
    Workbook in_order;
    Worksheet& again = in_order.add_sheet("Sayfa");
    // Builds the reference sheet from the values and styles that the changed one reports, each
    // cell set once, row by row and from left to right.
    for (int row = 1; row <= sheet.last_row(); ++row) {
      for (int column = 1; column <= sheet.last_column(); ++column) {
        const Value value = sheet.value({row, column});
        // A cell with neither value nor style is left out, while an empty one with a style is set,
        // since it has a format and so counts in the numbering.
        if (!is_empty(value) || sheet.style({row, column}) != Style{})
          again.set({row, column}, value, sheet.style({row, column}));
      }
    }
    ASSERT_EQ(cell_formats(changed), cell_formats(in_order)) << "seed " << seed;
  }
}

// Rows set with their columns' styles give the file of the same rows set and then restyled column by column: a row
// begun already, an empty row, a column styled twice and one past the rows' cells.
TEST_F(Written, RowsSetWithTheirColumnsStylesAreTheRowsRestyledAfter) {
  const std::vector<Row> rows{{"a", 1.5, std::int64_t{2}, "x"}, {"c", 3.25}, {}, {"d"}};
  // Column 2 comes twice, first with a number format and then with a fill, and must end with both.
  // Column 6 lies past the longest row's four cells.
  const std::vector<Worksheet::ColumnStyle> columns{{2, {.number_format = "0.00"}},
                                                    {4, {.fill = 0x123456}},
                                                    {2, {.fill = 0x654321}},
                                                    {6, {.number_format = "0.###"}}};
  // Run on each of the three sheets first, so that all start alike. B3 lies in the second of the
  // rows set later and already has a value and a border.
  const auto begin = [](Worksheet& sheet) {
    sheet.set({1, 1}, "Başlık", {.font = Font{.bold = true}});
    sheet.set({3, 2}, "önce", {.border = 0x7F7F7F});
  };
  // Restyling all the rows after counts on the cells of each format as the rows left them.
  const auto end = [](Worksheet& sheet) { sheet.restyle_range(range("A2:F5"), {.fill = 0x00FF00}); };
  const auto entries = [this](const Workbook& book) {
    book.save(file);
    zip::Archive archive(os::read_file(file), 1 << 20);
    return std::pair(archive.read("xl/worksheets/sheet1.xml"), archive.read("xl/styles.xml"));
  };

  begin(sheet);
  // The rows go to 2 through 5, each copied, and the styles are then laid over the same four rows
  // in the order of the list.
  for (std::size_t i = 0; i < rows.size(); ++i) sheet.set_row(2 + static_cast<int>(i), rows[i]);
  for (const auto& [column, style] : columns) sheet.restyle_range({{2, column}, {5, column}}, style);
  // Taken before the last restyling; the sheets filled by set_rows are compared both here and
  // after it.
  const auto restyled = entries(book);
  end(sheet);
  const auto ended = entries(book);

  Workbook copied;
  Worksheet& copy = copied.add_sheet("Ölçü & <Ad>");
  begin(copy);
  // rows is const, so the span gives const rows and the cells can only be copied.
  copy.set_rows(2, std::span(rows), columns);
  EXPECT_EQ(entries(copied), restyled);
  end(copy);
  EXPECT_EQ(entries(copied), ended);

  Workbook taken;
  Worksheet& take = taken.add_sheet("Ölçü & <Ad>");
  begin(take);
  std::vector<Row> left = rows;
  // Here the span is over rows that may be changed, and set_rows takes their cells. The file must
  // not differ for it; the check at the end finds the first cell none.
  take.set_rows(2, std::span(left), columns);
  EXPECT_EQ(entries(taken), restyled);
  end(take);
  EXPECT_EQ(entries(taken), ended);
  EXPECT_TRUE(left.front().front().is_none());
}

TEST_F(Written, RefusesWhatWouldGiveABrokenFile) {
  // Refused are an empty name, a forbidden sign, an apostrophe in front, a control character, a
  // byte that is not UTF-8 and a name of 32 characters. "ölçü & <ad>" differs from the fixture's
  // sheet only in case and so counts as the same name.
  for (const char* name : {"", "a/b", "a?", "'a", "ölçü & <ad>", "a\tb", "\xFF", "12345678901234567890123456789012"})
    EXPECT_THROW(book.add_sheet(name), InvalidValue) << name;
  // The limit of 31 counts characters: these take 62 bytes.
  book.add_sheet(text::repeat("ğ", 31));
  // Two sheets, so none of the refused names left one behind.
  EXPECT_EQ(read_back().size(), 2);
  EXPECT_THROW(sheet.set({1, kMaxColumn + 1}, 1), InvalidValue);
  // Rows and columns count from 1.
  EXPECT_THROW(sheet.set({0, 1}, 1), InvalidValue);
  // A workbook without a sheet cannot be saved.
  EXPECT_THROW(Workbook().save(file), InvalidValue);
}

TEST_F(Written, AFailedSaveLeavesTheOldFileAndNothingElse) {
  book.save(file);
  const std::string before = os::read_file(file);
  // The choice of 300 characters is accepted here and refused only by save, which makes the
  // failure come when an older file is already in place.
  sheet.add_list_validation(range("A1"), {std::string(300, 'x')});
  EXPECT_THROW(book.save(file), Error);
  EXPECT_EQ(os::read_file(file), before);
  // One entry in the folder means that no unfinished file was left beside the old one.
  EXPECT_EQ(os::list_dir(file.parent_path()).size(), 1);
}

// An office suite drops white space at a text's ends unless the file tells it to keep them; our writer must keep it
// wherever the library does, on every form of it.
TEST_F(Written, OurWriterKeepsTheWhiteSpaceAtATextsEndsAsTheLibraryDoes) {
  // Besides spaces, tabs and line ends at either end there are a no-break space and an em space, a
  // space written as the format's escape, a control character before a space, and texts that need
  // nothing kept.
  const std::vector<std::string> texts{"a ",       " a",     "a\t",  "\ta", "a\n",       "\na",           "a\r",
                                       "a\r\n",    " ",      "\t",   "a b", "a\xC2\xA0", "a\xE2\x80\x83", "a_x0020_",
                                       "  çift  ", "a\x01 ", "plain"};
  for (int i = 0; i < std::ssize(texts); ++i) sheet.set({i + 1, 1}, texts[i]);
  const fs::path plain = dir / "plain.xlsx";
  book.save(plain);
  const fs::path library = dir / "library.xlsx";
  const std::vector<Sheet> back = read(plain, {.formulas = Formulas::kAsText});
  test::library_workbook(back, library);
  // The contents have to agree first; the comparison of the attributes below relies on row i + 1
  // holding the same text in both files.
  EXPECT_THAT(test::workbook_differences(back, read(library, {.formulas = Formulas::kAsText})), testing::IsEmpty());
  const auto entry = [](const fs::path& file, const std::string& name) {
    return zip::Archive(os::read_file(file), 1 << 20).read(name);
  };
  // Maps each row's number, the pattern's first group, to its second group: the attribute itself
  // for our file, empty where it is missing, and the shared text's index for the library's.
  const auto rows_kept = [](const std::string& xml, const std::regex& cell) {
    std::map<int, std::string> found;
    for (auto at = std::sregex_iterator(xml.begin(), xml.end(), cell); at != std::sregex_iterator(); ++at)
      found[std::stoi((*at)[1])] = (*at)[2];
    return found;
  };
  const std::map<int, std::string> ours =
      rows_kept(entry(plain, "xl/worksheets/sheet1.xml"),
                std::regex(R"re(<c r="A([0-9]+)"[^>]*><is><t( xml:space="preserve")?>)re"));
  // Our file has its texts inside the cells, while the library's cells only point into the shared
  // texts. The attribute is therefore found in two steps: from the row to an index, and from the
  // index to the item.
  const std::map<int, std::string> indices = rows_kept(entry(library, "xl/worksheets/sheet1.xml"),
                                                       std::regex(R"re(<c r="A([0-9]+)"[^>]*t="s"><v>([0-9]+)</v>)re"));
  const std::string shared = entry(library, "xl/sharedStrings.xml");
  // One entry for each shared text in the order of the file, so that an index from a cell is also
  // the place here.
  std::vector<std::string> shared_kept;
  const std::regex item(R"re(<si><t( xml:space="preserve")?>)re");
  for (auto at = std::sregex_iterator(shared.begin(), shared.end(), item); at != std::sregex_iterator(); ++at)
    shared_kept.push_back((*at)[1]);
  // Every text must have been found in both files; a pattern that missed some would otherwise
  // leave rows uncompared.
  ASSERT_EQ(ours.size(), texts.size());
  ASSERT_EQ(indices.size(), texts.size());
  for (int i = 0; i < std::ssize(texts); ++i) {
    const std::size_t index = std::stoul(indices.at(i + 1));
    ASSERT_LT(index, shared_kept.size());
    // Either both have the attribute or neither has it, so keeping white space where the library
    // does not fails as well.
    EXPECT_EQ(ours.at(i + 1), shared_kept[index]) << "the text \"" << texts[i] << "\"";
  }
}

}  // namespace
}  // namespace morvel::xlsx
