// The layout of the report's workbook.
#include "base/regex.h"
#include "documents/rapor/rapor.h"
#include "formats/xlsx/reader.h"
#include "formats/zip/zip.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::rapor {
namespace {

using namespace testing;

// Each test writes a workbook to dosya and checks what comes back from the stored file. xml()
// reads whatever the last yaz left at that path, so it needs a call of yaz before it in the same
// test.
class Kitap : public test::FreshData {
 protected:
  xlsx::Sheet yaz(const Sayfa& sayfa) const {
    return xlsx::read(rapor_yaz({&sayfa, 1}, dosya), {.formulas = xlsx::Formulas::kAsText}).at(0);
  }

  /// The worksheet as it is stored, for what the reader passes over.
  std::string xml() const { return zip::Archive(os::read_file(dosya), SIZE_MAX).read("xl/worksheets/sheet1.xml"); }

  // The file lies in a subfolder that no test here creates before writing to it.
  const fs::path dosya = dir / "yeni/rapor.xlsx";
};

// The main table has a heading but no rows, so the plan starts at row 3, after a blank row: day
// names stand there, dates in row 4 and bars from row 5. Column A holds the group and B stays
// empty, which puts the first day in column C. One row of ek_satirlar is made for each bar.
Sayfa plan(std::vector<Date> gunler, std::vector<GanttCubugu> cubuklar, bool ingilizce = false) {
  return {.ad = "Gantt",
          .basliklar = {"Alan"},
          .ek_baslik = "Plan",
          .ek_basliklar = {"Grup"},
          .ek_satirlar = std::vector<Row>(cubuklar.size(), {"grup"}),
          .gantt = GanttVerisi{std::move(gunler), cubuklar, ingilizce}};
}

TEST_F(Kitap, ASheetGivenInThePlaceOfAnotherIsWrittenThereUnderItsName) {
  const std::vector<Sayfa> sayfalar{{.ad = "A", .basliklar = {"Ad"}, .satirlar = {{"bir"}}},
                                    {.ad = "Kontrol", .basliklar = {"Hata"}, .satirlar = {{"hızlı"}}},
                                    {.ad = "C", .basliklar = {"Ad"}, .satirlar = {{"üç"}}}};
  const Sayfa yerine{.ad = "Kontrol", .basliklar = {"Hata"}, .satirlar = {{"dosyanın"}, {"ikinci"}}};
  // The replacement is matched by name and not by position: it is first in its own list, yet lands
  // in second place. It has more rows than the sheet it replaces, and the sheet after it must stay
  // as it was.
  const std::vector<xlsx::Sheet> kitap = xlsx::read(rapor_yaz(sayfalar, dosya, {&yerine, 1}));
  ASSERT_EQ(kitap.size(), 3);
  EXPECT_THAT((std::vector{kitap[0].name, kitap[1].name, kitap[2].name}), ElementsAre("A", "Kontrol", "C"));
  EXPECT_EQ(kitap[1].table(), (std::vector<Row>{{"Hata"}, {"dosyanın"}, {"ikinci"}}));
  EXPECT_EQ(kitap[2].table(), (std::vector<Row>{{"Ad"}, {"üç"}}));
}

TEST_F(Kitap, TablesFollowEachOtherAndEmptyOnesLeaveNoTrace) {
  const xlsx::Sheet yaprak = yaz({.ad = "S",
                                  .basliklar = {"Ad"},
                                  .satirlar = {{"=1+1"}},
                                  .ek_baslik = "Boş",
                                  .ek_basliklar = {"Yok"},
                                  .ek2_baslik = "Üçüncü",
                                  .ek2_basliklar = {"A"},
                                  .ek2_satirlar = {{1}, {2}},
                                  .ekler = {{"Boş", {"Yok"}, {}}, {"Son", {"B"}, {{3}}}}});
  // Boş has headings but no rows, so its title, headings and separating blank row all disappear,
  // both as the second table and among ekler. Üçüncü therefore starts at row 4, one blank row
  // after the main table.
  EXPECT_EQ(yaprak.table(),
            (std::vector<Row>{{"Ad"}, {"=1+1"}, {}, {"Üçüncü"}, {"A"}, {1}, {2}, {}, {"Son"}, {"B"}, {3}}));
  EXPECT_EQ(yaprak.value({2, 1}), xlsx::Value("=1+1"));
  // The filter covers the main table alone, its heading and one row, and does not reach the tables
  // below.
  EXPECT_THAT(xml(), AllOf(HasSubstr("<pane "), HasSubstr(R"(<autoFilter ref="A1:A2")")));
}

TEST_F(Kitap, TheDaysAreNamedInTheReportsLanguage) {
  const std::vector<Date> gunler{{2025, 3, 12}, {2025, 3, 13}};
  EXPECT_EQ(yaz(plan(gunler, {{0, 0, 1, 1}})).table().at(2), (Row{"Plan", {}, "Çar", "Per"}));
  EXPECT_EQ(yaz(plan(gunler, {{0, 0, 1, 1}}, true)).table().at(2), (Row{"Plan", {}, "Wed", "Thu"}));
}

TEST_F(Kitap, ABarFillsTheDaysItReachesInto) {
  // The second and third numbers of a bar are its start and end, counted in places of the day list
  // and not in calendar days: Friday is followed directly by Monday. An end just past a day's
  // edge, 1 + 1e-10, must not paint the next day, while 1 to 1.5 paints the whole of day 1. A bar
  // from 2 to 2 has no length and paints nothing.
  const xlsx::Sheet yaprak = yaz(plan({{2025, 3, 7}, {2025, 3, 10}, {2025, 3, 11}},
                                      {{0, 0, 2, 1}, {1, 0, 1 + 1e-10, 2}, {2, 1, 1.5, 2}, {3, 2, 2, 1}}));
  EXPECT_EQ(yaprak.table().at(2), (Row{"Plan", {}, "Cum", "Pzt", "Sal"}));
  EXPECT_EQ(yaprak.table().at(3), (Row{"Grup", {}, "07.03", "10.03", "11.03"}));

  const std::string kayit = xml();
  std::vector<std::string> boyali;
  // A painted day is a cell with a style and no value, stored as a self-closing element. Matches
  // come in file order, row by row.
  for (const Match& hucre : Regex(R"re(<c r="(\w+)" s="\d+"/>)re").find_all(kayit)) boyali.emplace_back(hucre[1]);
  EXPECT_THAT(boyali, ElementsAre("C5", "D5", "C6", "D7"));
  EXPECT_THAT(kayit, Not(HasSubstr("<pane ")));
  EXPECT_THAT(kayit, ContainsRegex(R"(<row r="4"[^>]* ht="40" customHeight="1")"));
}

// A report that is not needed after lets the workbook take its rows, and gives the same file as one that is kept.
TEST_F(Kitap, SheetsWhoseRowsAreTakenAreWrittenAsSheetsThatAreKept) {
  Sayfa tam = plan({{2025, 3, 7}, {2025, 3, 10}}, {{0, 0, 2, 1}, {1, 1, 2, 2}});
  tam.satirlar = {{"uzun bir metin, kısa metinlerin sığmadığı", 1.5, 2}, {"b", std::nullopt, 3.25}};
  tam.bicimler = {{2, "0.00"}};
  tam.vurgu = {1};
  tam.ek2_baslik = "Üçüncü";
  tam.ek2_basliklar = {"A"};
  tam.ek2_satirlar = {{"ek2"}};
  tam.ekler = {{"Son", {"B"}, {{"dördüncü tablonun metni"}}}};
  std::vector<Sayfa> sayfalar{tam, {.ad = "İkinci", .basliklar = {"Ad"}, .satirlar = {{"x"}}, .filtre = false}};

  // The kept sheets must be written first, because the second call takes the rows out of sayfalar.
  // The two files are compared byte for byte.
  const std::string tutulan = os::read_file(rapor_yaz(sayfalar, dir / "tutulan.xlsx"));
  EXPECT_EQ(os::read_file(rapor_yaz(std::move(sayfalar), dir / "alinan.xlsx")), tutulan);
}

TEST_F(Kitap, APlanLongerThanTheWorksheetIsCutAtItsLastColumn) {
  // With two columns before the first day, the plan would need 20,002 columns, more than a
  // worksheet has. The bar runs past the edge too, so both days and bar have to be cut.
  EXPECT_EQ(yaz(plan(std::vector<Date>(20'000), {{0, 0, 20'000, 1}})).last_column(), xlsx::kMaxColumn);
}

}  // namespace
}  // namespace morvel::rapor
