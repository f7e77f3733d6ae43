// Workbooks as other programs write them, sound and hostile.
#include "base/os/files.h"
#include "base/text.h"
#include "formats/xlsx/notation.h"
#include "formats/xlsx/xlsx.h"
#include "formats/zip/zip.h"
#include "support/common/expect.h"
#include "support/common/samples.h"

namespace morvel::xlsx {
namespace {

using testing::HasSubstr;

/// The contents of the documents of a workbook with one sheet.
struct Documents {
  // Each member is a piece of XML that workbook_of puts between the tags of its document, so a
  // test writes only the part it is about.
  std::string rows;
  std::string strings;
  std::string properties;
  std::string drawing;
  std::string columns = {};
  // These are the attributes of the sheet element, so a test can also set its state.
  std::string sheet = "name='A'";
};

// kind serves twice, as the Id and as the end of the Type. The workbook's r:id='worksheet' finds
// its sheet through that Id.
std::string link(std::string_view kind, std::string_view target) {
  return fmt::format(R"(<Relationship Id="{0}" Type="http://example.org/{0}" Target="{1}"/>)", kind, target);
}

// The documents have unusual names, so they are found only by following the links, which come in
// three forms: from the root (/xl/book.xml), beside the document (s/1.xml) and upwards (../d.xml).
// Among the styles only the entries of cellXfs are counted by a cell's s: s='1' is a date and
// s='0' is not. Counting those of cellStyleXfs as well would shift every style by one.
std::string workbook_of(const Documents& documents) {
  return zip::pack(std::vector<zip::Entry>{
      {"_rels/.rels", "<R>" + link("officeDocument", "/xl/book.xml") + "</R>"},
      {"xl/book.xml", "<workbook xmlns:r='r'>" + documents.properties + "<sheet " + documents.sheet +
                          " r:id='worksheet'/></workbook>"},
      {"xl/_rels/book.xml.rels",
       "<R>" + link("worksheet", "s/1.xml") + link("sharedStrings", "t.xml") + link("styles", "y.xml") + "</R>"},
      {"xl/s/1.xml",
       "<worksheet xmlns='m'>" + documents.columns + "<sheetData>" + documents.rows + "</sheetData></worksheet>"},
      {"xl/s/_rels/1.xml.rels", "<R>" + link("drawing", "../d.xml") + "</R>"},
      {"xl/d.xml", "<wsDr>" + documents.drawing + "</wsDr>"},
      {"xl/t.xml", "<sst>" + documents.strings + "</sst>"},
      {"xl/y.xml",
       "<s><cellStyleXfs><xf numFmtId='14'/></cellStyleXfs><cellXfs><xf numFmtId='0'/><xf "
       "numFmtId='14'/></cellXfs></s>"},
  });
}

// The name a.xlsx is fixed because the tests of error messages look for it.
std::vector<Sheet> read_bytes(std::string_view bytes, const ReadOptions& options = {}) {
  const os::TempDir dir;
  os::write_file(dir / "a.xlsx", bytes);
  return read(dir / "a.xlsx", options);
}

Sheet sheet_of(const Documents& documents, const ReadOptions& options = {}) {
  return read_bytes(workbook_of(documents), options).front();
}

TEST(Reader, TypesCellsByTheirSpelling) {
  // The spelling decides between integer and real: 12 and 12.0 differ, and a number too long for
  // an integer becomes real. A date style counts only for a number that can be a date, so -3.5
  // stays a number, and a style that does not exist, 99, is ignored. 45413.5 is noon on 1 May
  // 2024. The two escapes _xD83D_ and _xDE00_ are halves of one character and must be joined.
  const std::vector<std::pair<std::string, Value>> cases{
      {"<c><v>12</v></c>", 12},
      {"<c><v>12.0</v></c>", 12.0},
      {"<c><v>1E3</v></c>", 1000.0},
      {"<c><v>99999999999999999999</v></c>", 1e20},
      {"<c t='b'><v>0</v></c>", false},
      {"<c t='e'><f>1/0</f><v>#DIV/0!</v></c>", "#DIV/0!"},
      {"<c t='str'><f>B1</f><v>x</v></c>", "x"},
      {"<c><f>B1</f></c>", {}},
      {"<c s='1'/>", {}},
      {"<c s='1'><v>45413.5</v></c>", DateTime{{2024, 5, 1}, 12}},
      {"<c s='1'><v>-3.5</v></c>", -3.5},
      {"<c s='99'><v>45413</v></c>", 45413},
      {"<c t='d'><v>2024-05-01T08:30:00.000Z</v></c>", DateTime{{2024, 5, 1}, 8, 30}},
      {"<c t='inlineStr'><is><t>a_x000D__xD83D__xDE00_</t></is></c>", "a\r😀"},
      {"<c t='s'><v>1</v></c>", "Sac 5"},
  };
  // The empty first string still takes index 0. In the second the two runs are joined, while the
  // blanks between the elements and the phonetic text in rPh are left out.
  const std::string strings = "<si><t/></si><si> <r><t>Sac</t></r> <r><t> 5</t></r><rPh><t>sound</t></rPh></si>";
  // Neither the row nor the cell has a reference, so the cell falls on A1.
  for (const auto& [cell, value] : cases)
    EXPECT_EQ(sheet_of({"<row>" + cell + "</row>", strings}).value({1, 1}), value) << cell;

  // In this date system day 0 is 1 January 1904, so 1 is the second.
  const Sheet mac = sheet_of({.rows = "<row><c s='1'><v>1</v></c></row>", .properties = "<workbookPr date1904='1'/>"});
  EXPECT_EQ(mac.value({1, 1}), Value(DateTime{{1904, 1, 2}}));
}

TEST(Reader, TellsDateFormatsFromOthers) {
  // A day, a month or a year makes a date, even a month alone or behind a prefix in brackets.
  for (const char* code : {"DD.MM.YYYY", "mmm", "[$-41F]d\\ mmmm;@", "yyyy-mm-dd hh:mm:ss.00"})
    EXPECT_TRUE(is_date_format(code)) << code;
  // The letters of a date do not count in quotes, in brackets, after a backslash or as a unit
  // behind a number. A time of day without a date is no date either.
  for (const char* code : {"General", "0.0 \"days\"", "[Red]0.00", "0.0 mm", "0\\d", "h:mm", "[h]:mm", "@"})
    EXPECT_FALSE(is_date_format(code)) << code;
}

TEST(Reader, ExpandsSharedFormulas) {
  // The second row has no number and follows row 9, so it is row 10, where its M10 belongs.
  const Sheet sheet =
      sheet_of({"<row r='9'><c r='L9'><f t='shared' si='0' ref='L9:M10'>K9*$G9*0.2</f><v>1</v></c></row>"
                "<row><c r='M10'><f t='shared' si='0'/><v>2</v></c></row>"},
               {.formulas = Formulas::kAsText});
  // M10 is one column and one row from L9: K9 becomes L10, and in $G9 only the row moves.
  EXPECT_EQ(sheet.value(address("M10")), Value(Formula{"=L10*$G10*0.2"}));
  // Only real references move. The name LOG10, the text "A1", the sheets 'A1 b' and Q1 and the
  // number 1E5 look like references and must stay.
  EXPECT_EQ(shift_formula("LOG10(A$1)&\"A1\"&'A1 b'!Z9+Q1!$B$2+1E5", 1, 1),
            "LOG10(B$1)&\"A1\"&'A1 b'!AA10+Q1!$B$2+1E5");
  // In whole columns and rows, too, the part behind a $ stays: A:$B becomes B:$B and 2:$3 becomes
  // 3:$3.
  EXPECT_EQ(shift_formula("SUM(A:$B,2:$3,A1:B2)+2+PI", 1, 1), "SUM(B:$B,3:$3,B2:C3)+2+PI");
  // One column to the left of A there is nothing to refer to.
  EXPECT_EQ(shift_formula("A1", -1, 0), "#REF!");
}

TEST(Reader, HoldsOnlyCellsThatExistInTheirOrder) {
  // The rows come in falling order and B2 comes twice. The cell without a reference follows B2 and
  // so is C2.
  const Sheet sheet =
      sheet_of({"<row r='1048576'><c r='XFD1048576'><v>1</v></c></row>"
                "<row r='2'><c r='B2'><v>2</v></c><c><v>3</v></c><c r='B2'><v>4</v></c></row>"});
  EXPECT_EQ(sheet.filled_rows(), (std::vector{2, kMaxRow}));
  EXPECT_EQ(sheet.last_column(), kMaxColumn);
  EXPECT_EQ(sheet.row(2).size(), 2);
  // Index 1 is row 2: A2 is empty, and of the two values for B2 the later one counts.
  EXPECT_EQ(sheet.table()[1], (Row{{}, 4, 3}));

  // The second row has no number and is taken as 3. Both 1 and true mean hidden, and 0 does not.
  EXPECT_EQ(
      sheet_of({"<row r='2' hidden='1'><c r='A2'><v>1</v></c></row><row hidden='true'/><row hidden='0'/>"}).hidden_rows,
      (std::vector{2, 3}));

  std::string wide;
  // A thousand cells in the last column, 16,384, would make a table of over 16 million, so the
  // table is refused though the sheet itself is small.
  for (int row = 1; row <= 1000; ++row) wide += fmt::format("<row><c r='XFD{}'><v>1</v></c></row>", row);
  EXPECT_THROW(sheet_of({wide}).table(), InvalidValue);
}

TEST(Reader, MakesTheTableOfALargeSheetRowByRow) {
  // Enough cells for the rows to be filled in several runs, rows of one to seven cells, every fifth row left out.
  Sheet sheet;
  for (int row = 1; row <= 60'000; ++row) {
    if (row % 5 == 0) continue;
    // Row 8, for example, starts at column 3 and has 8 % 7 + 1 = 2 cells. The shifting start
    // leaves empty cells in front, which the table has to fill in.
    for (int column = 1 + row % 3; column <= row % 7 + 1 + row % 3; ++column)
      sheet.cells.push_back(
          {{row, column}, column % 2 == 0 ? Value(row * 10 + column) : Value(fmt::format("t{}", row))});
  }
  ASSERT_GT(sheet.cells.size(), 150'000);
  const std::vector<Row> table = sheet.table();
  // Row 60,000 is one of those left out, so the last row is 59,999 and the table ends there.
  ASSERT_EQ(table.size(), sheet.last_row());
  for (int number = 1; number <= sheet.last_row(); ++number) {
    const auto cells = sheet.row(number);
    // A row of the table ends at its last filled cell, and a row without cells is empty.
    Row expected(cells.empty() ? 0 : cells.back().at.column);
    for (const FilledCell& cell : cells) expected[cell.at.column - 1] = to_cell(cell.value);
    ASSERT_EQ(table[number - 1], expected) << number;
  }
}

TEST(Reader, TellsWhatTheUserDoesNotSee) {
  const Sheet sheet = sheet_of({.rows = "<row><c r='B1'><v>1</v></c></row>",
                                .columns = "<cols><col min='2' max='3' hidden='1'/><col min='4' max='4'/>"
                                           "<col min='9' max='99999' hidden='true'/></cols>",
                                .sheet = "name='Old' state='hidden'"});
  EXPECT_TRUE(sheet.hidden);
  // The second range claims columns up to 99999 and is cut off at the last column there is.
  EXPECT_EQ(sheet.hidden_columns, (std::vector<std::pair<int, int>>{{2, 3}, {9, kMaxColumn}}));
  EXPECT_TRUE(sheet.column_hidden(3));
  EXPECT_FALSE(sheet.column_hidden(4));
  EXPECT_FALSE(sheet_of({.sheet = "name='A' state='visible'"}).hidden);
  // A sheet can be hidden in two degrees, and both count.
  EXPECT_TRUE(sheet_of({.sheet = "name='A' state='veryHidden'"}).hidden);
}

TEST(Reader, NamesTheFormulasThatNoProgramComputed) {
  const std::string rows =
      "<row><c r='A1'><f>2*2</f></c><c r='B1'><f>1+1</f><v>2</v></c>"
      "<c r='C1'><f t='shared' si='0' ref='C1:D1'>A1*3</f></c><c r='D1'><f t='shared' si='0'/></c></row>";
  // By default a formula gives its stored value. One without it leaves the cell empty and is
  // listed in uncomputed, so that the gap can be told from a truly empty cell.
  const Sheet stored = sheet_of({rows});
  EXPECT_EQ(stored.value(address("A1")), Value());
  EXPECT_EQ(stored.value(address("B1")), Value(2));
  // A1, C1 and D1; B1 has its value.
  ASSERT_EQ(stored.uncomputed.size(), 3u);
  EXPECT_EQ(stored.uncomputed[0].at, address("A1"));
  EXPECT_EQ(stored.uncomputed[0].value, Value(Formula{"=2*2"}));
  // D1 holds no formula of its own; it is C1's, moved one column, so the list shows what the cell
  // would compute.
  EXPECT_EQ(stored.uncomputed[2].value, Value(Formula{"=B1*3"}));
  const Sheet as_text = sheet_of({rows}, {.formulas = Formulas::kAsText});
  EXPECT_EQ(as_text.value(address("A1")), Value(Formula{"=2*2"}));
  // Here the formula is itself the value, so nothing is missing.
  EXPECT_TRUE(as_text.uncomputed.empty());
}

TEST(Reader, CountsOnlyPicturesThatAreAnchoredToACell) {
  // Columns and rows are counted from 0 here, so 4 and 8 are E9. The offset between them must not
  // be taken for either.
  const std::string from = "<from><col>4</col><colOff>7</colOff><row>8</row></from>";
  const Sheet sheet = sheet_of({.drawing = "<oneCellAnchor>" + from + "<sp/></oneCellAnchor>" +
                                           "<absoluteAnchor><pic/></absoluteAnchor>" + "<twoCellAnchor>" + from +
                                           "<to><col>9</col><row>9</row></to><pic/></twoCellAnchor>"});
  // The first anchor holds a shape and the second has no cell, so neither counts. The third is
  // placed by its from corner, not by its to.
  EXPECT_EQ(sheet.pictures, std::vector{address("E9")});
}

TEST(Reader, RefusesDamageWithAClearMessage) {
  // In turn: a string index past the end, text and nan where a number belongs, a column past XFD,
  // a row number whose successor would overflow, a cell outside any row, and a row that is never
  // closed.
  for (const char* rows :
       {"<row><c t='s'><v>7</v></c></row>", "<row><c><v>x</v></c></row>", "<row><c><v>nan</v></c></row>",
        "<row><c r='XFE1'/></row>", "<row r='2147483647'/><row/>", "<c/>", "<row>"})
    EXPECT_ERROR(sheet_of({rows}), InvalidValue, HasSubstr("Excel dosyası okunamadı (a.xlsx)")) << rows;
  EXPECT_ERROR(read_bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest"), InvalidValue, HasSubstr("eski .xls"));
  // A sound archive without a workbook gets its own message, apart from that for damage.
  EXPECT_ERROR(read_bytes(zip::pack(std::vector<zip::Entry>{{"a", "b"}})), InvalidValue, HasSubstr("kitabı değil"));
}

TEST(Reader, RefusesBombs) {
  const ReadOptions limited{.max_bytes = 1 << 20};
  // Two MiB of blanks pack into almost nothing, so the limit must be on the unpacked size. The
  // message names the part that passed it.
  EXPECT_ERROR(sheet_of({std::string(2 << 20, ' ')}, limited), InvalidValue,
               HasSubstr("Excel dosyası okunamadı (a.xlsx): Zip arşivi okunamadı: açılmış boyutu çok büyük: 1 MiB "
                         "sınırını aşıyor (xl/s/1.xml)"));
  // Past a part's size of white space between rows, the rest is read as it comes, and the limit meets it there.
  EXPECT_ERROR(sheet_of({"<row r='1'/>" + std::string(40 << 20, ' ')}, {.max_bytes = 32 << 20}), InvalidValue,
               HasSubstr("32 MiB sınırını aşıyor"));
  // Every part is small here, but a hundred cells naming one text of 30,000 characters make
  // 3,000,000, more than the limit of 1 MiB. Text counts each time a cell uses it.
  const Documents repeated{text::repeat("<row><c t='s'><v>0</v></c></row>", 100),
                           "<si><t>" + std::string(30'000, 'x') + "</t></si>"};
  EXPECT_ERROR(sheet_of(repeated, limited), InvalidValue, HasSubstr("çok büyük"));
}

TEST(Reader, ReadsRealWorkbooksAndRefusesThemCutOff) {
  SKIP_WITHOUT_SAMPLES();
  const auto files = test::sample_files("shredder", ".xlsx");
  ASSERT_EQ(files.size(), 2);
  for (const fs::path& file : files) {
    EXPECT_GT(read(file).front().filled_rows().size(), 20) << file;
    const std::string bytes = os::read_file(file);
    // About a hundred cuts for each file, beginning with an empty one and ending before the whole,
    // so every one must be refused.
    for (std::size_t size = 0; size < bytes.size(); size += bytes.size() / 100)
      EXPECT_THROW(read_bytes(bytes.substr(0, size)), InvalidValue) << size;
  }
}

}  // namespace
}  // namespace morvel::xlsx
