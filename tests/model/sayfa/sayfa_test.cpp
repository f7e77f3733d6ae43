// The report sheet and its worksheet writer.
#include "model/sayfa/sayfa.h"

#include <bit>

#include "model/sayfa/yazici.h"
#include "support/common/expect.h"

namespace morvel::sayfa {
namespace {

using xlsx::address;

TEST(Sayfa, IsFoundByItsExactNameInEitherLanguage) {
  const std::vector<Sayfa> sayfalar{{"satınalma"}, {"Purchasing"}, {"Satınalma"}};
  // The order of the sheets decides, not that of the names: Purchasing stands before Satınalma in
  // the list, though it is asked for second.
  EXPECT_EQ(bul(sayfalar, {"Satınalma", "Purchasing"}), &sayfalar[1]);
  EXPECT_EQ(bul(sayfalar, {"SATINALMA", "Purchasing "}), nullptr);
}

TEST(Sayfa, RoundsRealsAndLeavesIntegersWhole) {
  EXPECT_EQ(r(-1.2345).to_text(), "-1.234");
  // The double nearest to 2.675 lies just below it, so 2.67 is right; rounding the decimal text
  // would give 2.68.
  EXPECT_EQ(r(2.675, 2).to_text(), "2.67");
  EXPECT_EQ(r(7).to_text(), "7");
  EXPECT_TRUE(r(std::nullopt).is_none());
  EXPECT_THROW(r("7"), InvalidValue);
}

TEST(Yazici, FitsColumnsToCharactersBetweenEightAndSixty) {
  xlsx::Workbook kitap;
  // A width is the longest text plus two, held between 8 and 60. Ten Ç give 12 because characters
  // are counted, not their 20 bytes, and 70 + 2 is cut to 60. The fifth value has no heading, so
  // its column gets no width, yet the filter reaches it.
  const auto& yaprak = yaz(kitap, {"Liste",
                                   {"Adet", "Kalınlık", "Not", "kg"},
                                   {{1, "ÇÇÇÇÇÇÇÇÇÇ", std::string(70, 'x'), 123456.0, "beyond the headings"}, {345}}});
  EXPECT_EQ(yaprak.column_width(1), 8);
  EXPECT_EQ(yaprak.column_width(2), 12);
  EXPECT_EQ(yaprak.column_width(3), 60);
  EXPECT_EQ(yaprak.column_width(4), 10);  // "123456.0"
  EXPECT_EQ(yaprak.column_width(5), std::nullopt);
  EXPECT_EQ(yaprak.filter(), xlsx::range("A1:E3"));
  EXPECT_EQ(yaprak.frozen_panes(), address("A2"));

  // Each number by its own spelling: a real and the integer of the same 64 bits, and two integers.
  const auto& sayilar =
      yaz(kitap, {"Sayılar", {"a", "b"}, {{1.0, 1}, {std::bit_cast<std::int64_t>(1.0), 123456789012}}});
  // 19 digits + 2 = 21. Were widths remembered by the 64 bits alone, this integer would pass for
  // 1.0 and the column would stay at 8.
  EXPECT_EQ(sayilar.column_width(1), 21);  // "4607182418800017408"
  EXPECT_EQ(sayilar.column_width(2), 14);
}

TEST(Yazici, FormatsAndHighlightsReachEmptyCellsButNotTheHeadings) {
  xlsx::Workbook kitap;
  // Formats count columns from 1, so 3 is C, while highlights count data rows from 0, so 0 is
  // sheet row 2. That row has a value in A2 alone, and C2 must be styled all the same.
  const auto& yaprak = yaz(kitap, {.ad = "Liste",
                                   .basliklar = {"No", "Ad", "kg"},
                                   .satirlar = {{1}, {2, "=B", 2.5}},
                                   .bicimler = {{3, "0.###"}},
                                   .filtre = false,
                                   .vurgu = {0}});
  EXPECT_EQ(yaprak.style(address("C1")).fill, BASLIK_DOLGU);
  EXPECT_EQ(yaprak.style(address("C1")).number_format, std::nullopt);
  EXPECT_EQ(yaprak.style(address("C2")), (xlsx::Style{.fill = VURGU_DOLGU, .number_format = "0.###"}));
  EXPECT_EQ(yaprak.style(address("C3")), (xlsx::Style{.number_format = "0.###"}));
  EXPECT_EQ(yaprak.value(address("B3")), xlsx::Value("=B"));
  EXPECT_EQ(yaprak.filter(), std::nullopt);
}

TEST(Yazici, ATableWithoutRowsEndsAtItsHeadings) {
  xlsx::Workbook kitap;
  // A column format must touch no cell when there are no rows: a style set in B2 would stretch the
  // used range to row 2.
  EXPECT_EQ(yaz(kitap, {"Boş", {"No", "kg"}, {}, {{2, "0.0"}}}).used_range(), xlsx::range("A1:B1"));
}

TEST(Yazici, TheNinthLaneHasTheColourOfTheFirst) {
  EXPECT_EQ(hat_rengi(8), 0x4ADE80);
  EXPECT_EQ(hat_rengi(9), 0x22D3EE);
}

}  // namespace
}  // namespace morvel::sayfa
