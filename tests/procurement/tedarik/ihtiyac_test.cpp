// Typed values, and the requirement lines of a report.
#include <cmath>

#include "support/atolye/atolye.h"

namespace morvel::tedarik {
namespace {

using testing::ElementsAre;

TEST(Degerler, NumbersAreReadInEitherStyle) {
  // When both separators occur, the later one is the decimal mark. A lone comma is a decimal mark
  // too, so "1,234" is 1.234. A blank cell means no value and is not an error.
  const std::pair<Cell, std::optional<double>> durumlar[] = {
      {"1.234,56", 1234.56}, {"1,234.56", 1234.56}, {"1\u00A0234,5", 1234.5}, {"1,234", 1.234}, {7, 7.0}, {" ", {}}};
  for (const auto& [yazi, deger] : durumlar) EXPECT_EQ(sayi(yazi), deger) << yazi;
  // Repeated dots, a trailing unit, a boolean and non-finite values are refused, not guessed at.
  // "1e999" is too large for a double.
  for (const Cell& yazi : Row{"1.234.567", " 12 €", true, "nan", "inf", "1e999", INFINITY})
    EXPECT_ERROR(sayi(yazi), InvalidValue, "Sayı anlaşılamadı: " + yazi.to_text());
}

TEST(Degerler, DatesCurrenciesAndProjects) {
  // The day comes before the month, and a time of day is dropped.
  for (const char* yazi : {"2024-05-01T10:30", "1.5.2024", " 01/05/2024"}) EXPECT_EQ(tarih(yazi), "2024-05-01");
  EXPECT_ERROR(tarih("31.02.2024", "Teslim tarihi"), InvalidValue, "Teslim tarihi anlaşılamadı: 31.02.2024");
  EXPECT_EQ(Bugun("2025-03-10 08:00").gun(), GUN);
  // An empty cell falls back to the second argument.
  EXPECT_THAT((std::array{para("tl"), para("€"), para(" chf "), para({}, "EUR")}),
              ElementsAre("TRY", "EUR", "CHF", "EUR"));
  EXPECT_EQ(proje_kimligi("4711", "liste"), "4711");
  EXPECT_EQ(proje_kimligi("", " liste "), "liste");
}

std::vector<std::string> ozet(const std::vector<Sayfa>& rapor) {
  std::vector<std::string> satirlar;
  for (const IhtiyacKalemi& k : ihtiyac_kalemleri(rapor))
    satirlar.push_back(fmt::format("{} = {:g} {} [{}] {}", k.anahtar, k.miktar, k.birim, k.kategori, k.spec));
  return satirlar;
}

TEST(Ihtiyac, RowsOfOneKeyBecomeOneLine) {
  const Row uzun_parca{"Boru", "60x4", "S235JR", "", 7200.0, 2};
  // M8 sums to 4 + 6 = 10, while the row without a key and the empty row are skipped. The pipe row
  // counts twice, 2 + 2 = 4, and the flat bar with count 0 gives no line.
  EXPECT_THAT(ozet({{.ad = "Purchasing",
                     .satirlar = {alim_satiri("M8", "Cıvata", 4, "Bağlantı elemanı"),
                                  alim_satiri("", "Adsız", 1),
                                  {},
                                  alim_satiri("M8", "Elle", 6)}},
                    {.ad = "Profil Nest", .ek_satirlar = {uzun_parca, {"Lama", "40x5", "", "", 6000, 0}, uzun_parca}}}),
              ElementsAre("S:M8 = 10 PC [baglanti] DIN 625 · Zn",
                          "P:Boru|60x4|S235JR|7200 = 4 çubuk [profil] S235JR · 7200 mm"));
}

TEST(Ihtiyac, OnlyThicknessesThatWereNotNestedAreEstimated) {
  // Ten blank headings put the sheet counts at index 10, so the rows below are padded to the same
  // width.
  Sayfa tahmin{.ad = "Plate Requirement", .basliklar = std::vector<std::string>(10)};
  tahmin.basliklar.insert(tahmin.basliklar.end(), {"Plate 1500x3000 count", "Plate 2000x6000 count", "DXF'siz parça"});
  // At 8 mm the four small sheets win, as 18 m² is less than the 24 m² of two large ones. At 12 mm
  // the small count is text, so the large size is taken.
  for (const auto& [kalinlik, kucuk] : {std::pair<double, Cell>{2.5, 4}, {5, 4}, {8, 4}, {12, "4 (sığmaz)"}}) {
    Row satir{kalinlik, "S355"};
    satir.resize(10);
    satir.insert(satir.end(), {kucuk, 2, 0});
    tahmin.satirlar.push_back(satir);
  }
  // The third column numbers the sheet, so 1, 1, 2 makes two sheets. Nesting suppresses the
  // estimate by thickness alone: 2.5 mm is S235 here but S355 in the estimate. The 5 mm sheet from
  // stock needs no purchase, yet still suppresses its estimate.
  const Sayfa nesting{.ad = "Nesting",
                      .ek_satirlar = {{2.5, "S235", 1, "1500x3000", "standart"},
                                      {2.5, "S235", 1, "1500x3000", "standart"},
                                      {2.5, "S235", 2, "1500x3000", "standart"},
                                      {2.5, "S235", 3, "1250x2500", "özel"},
                                      {5.0, "S355", 1, "1500x3000", "stok Raf 3"}}};
  EXPECT_THAT(ozet({tahmin, nesting}), ElementsAre("L:2.5|S235|1250x2500 = 1 levha [sac] 1250x2500 mm",
                                                   "L:2.5|S235|1500x3000 = 2 levha [sac] 1500x3000 mm",
                                                   "L:8|S355|1500x3000 = 4 levha [sac] 1500x3000 mm (alan tahmini)",
                                                   "L:12|S355|2000x6000 = 2 levha [sac] 2000x6000 mm (alan tahmini)"));
  EXPECT_THAT(ihtiyac_kalemleri(std::vector{tahmin}, "profil"), testing::IsEmpty());
}

}  // namespace
}  // namespace morvel::tedarik
