// A nesting result as tables and drawing data.
#include "cutting/nesting/tablolar.h"

#include <nlohmann/json.hpp>

#include "support/common/expect.h"

namespace morvel::nesting {
namespace {

using testing::ElementsAre;
using enum LevhaKaynagi;

// The group's label without its thickness, which the tables show in a column of its own.
const std::string kEtiket = "Yapı çeliği (S235JR, S355J2)";

std::vector<GrupSonucu> ornek() {
  // The position lies on two halves on purpose: rounded to the even neighbour, 12.5 is shown as 12
  // and 13.5 as 14.
  const Yerlesim plaka{"1", "Plaka", 12.5, 13.5, 850, 500, true};
  // The outline fills half its box, 0.45 m², so a table that counted the box would show 20 % of
  // the sheet instead of 10 %.
  const Yerlesim ucgen{"2", "Bayrak", 10, 10, 900, 1000, false, {{10, 10}, {910, 10}, {10, 1010}}};
  // One sheet from each source, the special one empty, and a second group that has no sheets, only
  // two parts without a drawing.
  return {{.kalinlik = 2.5,
           .kalite = YAPI_CELIGI,
           .levhalar = {{1000, 500, kStok, "Artık 4", {plaka}, 0, "ab12"},
                        {2000, 2500, kOzel},
                        {1500, 3000, kStandart, "", {ucgen}}},
           .sigmayan = {{"3", "Flanş", 120.4, 80}, {"4", "Braket", 2510, 40}},
           .artik = GrupArtigi{2.5, "", 1500, 1980, 58.3, 0, 1020, 3, "1500x3000"},
           .kaliteler = {"S235JR", "S355J2"}},
          {.kalinlik = 8, .kalite = "1.4301", .dxfsiz = 2}};
}

TEST(Tablolar, SummariseGroupsSheetsPiecesAndRemnants) {
  // The sheets add up to 0.5 + 5 + 4.5 = 10 m² and the parts to 0.425 + 0.45 = 0.875, shown as
  // 0.88; scrap is 91.25 %, shown as 91.2. Only bought sizes are named. The group without sheets
  // leaves its last fill blank, since 0 would read as a measured value.
  EXPECT_THAT(nesting_ozeti(ornek()),
              ElementsAre(Row{2.5, YAPI_CELIGI, 2, 1, 1, 1, "1500x3000, 2000x2500 (ÖZEL SİPARİŞ)", 10.0, 0.88, 91.2,
                              10.0, 2, 0, "Flanş 120x80; Braket 2510x40"},
                          Row{8, "1.4301", 0, 0, 0, 0, "", 0, 0, 0, std::nullopt, 0, 2, ""}));
  // The empty second sheet gives no row but keeps its number, so the triangle is on sheet 3.
  EXPECT_THAT(nesting_yerlesim(ornek()),
              ElementsAre(Row{2.5, YAPI_CELIGI, 1, "1000x500", "stok Artık 4", "1", "Plaka", 12, 14, 850, 500, "90°"},
                          Row{2.5, "S355J2", 3, "1500x3000", "standart", "2", "Bayrak", 10, 10, 900, 1000, ""}))
      << "a sheet to buy is of the highest grade asked; one of stock is what it is";
  EXPECT_EQ(levha_kullanim_satirlari(ornek()).at(0),
            (Row{2.5, kEtiket, 1, "1000x500", "stok Artık 4", 1, 0.425, 85.0}));
  // The used remnant is known by its stored id and carries no weight; the new one comes from the
  // group's own remnant, on the last sheet.
  EXPECT_THAT(artik_satirlari(ornek()), ElementsAre(Row{"Kullanıldı (stok/artık)", 2.5, kEtiket, 1000, 500, "",
                                                        "Artık 4", "levha 1, kullanım %85.0 — kayıtlı artık"},
                                                    Row{"Yeni artık", 2.5, kEtiket, 1500, 1980, 58.3,
                                                        "levha 3 (1500x3000)", "stoğa kaydedilebilir"}));
}

TEST(Tablolar, DrawingDataShowsTheRemnantOnTheLastSheet) {
  const Json veri = nesting_cizim_verisi(ornek());
  // Sheets of all groups stand in one flat list. A piece is x, y, width, height, part number and
  // outline, and the remnant is x, y, width and height. The exact text is compared, so key order
  // and number format count too.
  EXPECT_EQ(
      json::write(veri.at(2)),
      R"json({"grup": "2.5 mm Yapı çeliği (S235JR, S355J2)", "no": 3, "en": 1500.0, "boy": 3000.0, "kaynak": "standart", )json"
      R"("kullanim": 10.0, "parcalar": [[10.0, 10.0, 900.0, 1000.0, "2", [[10.0, 10.0], [910.0, 10.0], [10.0, 1010.0]]]], )"
      R"("artik": [0, 1020, 1500, 1980]})");
  // Absent values are written as null rather than dropped, which keeps the outline at index 5 of
  // each piece.
  EXPECT_TRUE(veri[0]["artik"].is_null() && veri[0]["parcalar"][0][5].is_null());
  // The second argument limits the number of sheets drawn.
  EXPECT_EQ(nesting_cizim_verisi(ornek(), 2).size(), 2u);
}

TEST(Tablolar, CompareBothMethodsOnTheTruePartArea) {
  const auto grup = [](double kalinlik, std::size_t levha) {
    // The inner braces call the vector's constructor of count and value, as a number cannot become
    // a Levha: this gives `levha` equal sheets, each 70 % full.
    return GrupSonucu{kalinlik, "S235JR", {levha, Levha{1500, 3000, kStandart, "", {{.en = 1500, .boy = 2100}}}}};
  };
  // The lists differ in order and content, so groups must be matched by thickness and grade, not
  // by position. 4 mm has no sheets in either and 6 mm is missing from the second; neither gets a
  // row.
  const std::vector sekil{grup(3, 2), grup(4, 0), grup(5, 1), grup(6, 1)};
  const std::vector kutu{grup(5, 0), grup(4, 0), grup(3, 3)};
  // The part area is taken from the shape plan for both: at 3 mm it is 6.3 m², 70.0 % of two
  // sheets and 46.7 % of three. Where one method has no sheet its fill and the difference stay
  // blank.
  EXPECT_THAT(karsilastirma_satirlari(sekil, kutu),
              ElementsAre(Row{3, "S235JR", 3, 2, 1, 46.7, 70.0, 23.3, 13.5, 9.0},
                          Row{5, "S235JR", 0, 1, -1, std::nullopt, 70.0, std::nullopt, 0, 4.5},
                          Row{"TOPLAM", "", 3, 3, 0, 70.0, 70.0, 0, 13.5, 13.5}));
  // With nothing to compare there is no row of totals either.
  EXPECT_TRUE(karsilastirma_satirlari(sekil, {}).empty());
}

}  // namespace
}  // namespace morvel::nesting
