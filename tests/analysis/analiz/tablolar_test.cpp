// The tables of the analysis: summary, sheet parts, plate need and profile cuts.
#include <nlohmann/json.hpp>
#include <random>

#include "analysis/analiz/analiz.h"
#include "analysis/analiz/first_fit.h"
#include "base/order.h"
#include "support/common/expect.h"
#include "support/liste/liste.h"
#include "support/urun/urun.h"

namespace morvel::analiz {
namespace {

using std::nullopt;
using testing::ElementsAre;

// Each call of analiz() analyses the tree as it stands at that moment, with no drawing folder, so
// a part added between two calls counts in the second one only.
class Tablolar : public testing::Test {
 protected:
  HammaddeAnalizi analiz(std::string_view ayar = "{}") {
    return analiz_et(urun.bom, test::profil_yap(), nullopt, json::parse(ayar));
  }

  test::UrunAgaci urun;
};

// Ten lines of 0.0004 m2 at 78.5 kg/m2 weigh 0.0314 kg each. Rounded line by line to the table's
// one decimal they would add up to 0, while the unrounded sum 0.314 gives 0.3. The last two
// numbers count different parts and lines, not pieces: C's quantity of 3 adds one line.
TEST_F(Tablolar, TheSummaryAddsUpEachMaterialUnrounded) {
  for (int i = 0; i < 10; ++i)
    urun.sac(urun.kok(), {.objekt_id = i < 5 ? "A" : "B"}, "Sac 10 mm - S235JR", 0.0004, 78.5);
  urun.sac(urun.kok(), {.objekt_id = "C", .miktar = 3}, "Sac 2 mm - S235JR", 0.5, 15.7);
  // "2,0 mm" must join C's "2 mm" row, which keeps C's wording: 3 x 0.5 + 0.25 = 1.75 m2, and 1.75
  // x 15.7 = 27.475 kg, shown as 27.5.
  urun.sac(urun.kok(), {.objekt_id = "D"}, "Sac 2,0 mm - S235JR", 0.25);
  urun.cubuk(urun.kok(), {.miktar = 2}, "Lama 40x10 mm", 1500, 3.14);

  EXPECT_THAT(
      hammadde_ozeti(urun.bom, analiz()),
      ElementsAre(Row{"Lama", "40x10", "", "", "", "M", 3, 9.4, 3.14, 1, 1, "", "Lama 40x10 mm"},
                  Row{"Sac", "2 mm", "S235JR", "", "", "M2", 1.75, 27.5, 15.7, 2, 2, "", "Sac 2 mm - S235JR"},
                  Row{"Sac", "10 mm", "S235JR", "", "", "M2", 0.004, 0.3, 78.5, 2, 10, "", "Sac 10 mm - S235JR"}));
  // An analysis that holds none of the tree's parts is refused, not summed up as an empty table.
  EXPECT_THROW(hammadde_ozeti(urun.bom, HammaddeAnalizi()), InvalidValue);
}

// The frame is placed twice, so its two equal lines of revision 1 merge into 2 + 2 = 4 pieces and
// revision 2 keeps 2. The 2 mm part has the same number and revision but stays a row of its own,
// with its fractional quantity of 1.5 unrounded.
TEST_F(Tablolar, APartIsListedOnceForEachRevisionAndMaterial) {
  Kalem& sase = urun.montaj(urun.kok(), {.ad = "Şase", .miktar = 2});
  urun.sac(sase, {.objekt_id = "A", .rev = "1"}, "Sac 10 mm", 0.5);
  urun.sac(sase, {.objekt_id = "A", .rev = "2"}, "Sac 10 mm", 0.5);
  urun.sac(sase, {.objekt_id = "A", .rev = "1"}, "Sac 10 mm", 0.5);
  urun.sac(urun.kok(), {.objekt_id = "A", .rev = "1", .miktar = 1.5}, "Sac 2 mm", 0.25);

  constexpr auto _ = nullopt;
  EXPECT_THAT(sac_parcalari(analiz()),
              ElementsAre(Row{"A", "1", "", 2, "", 1.5, _, _, _, 0.25, _, _, 3.92, _, _, _, 0.375, "", "-", "(kök)"},
                          Row{"A", "1", "", 10, "", 4, _, _, _, 0.5, _, _, 39.25, _, _, _, 2, "", "-", "Şase"},
                          Row{"A", "2", "", 10, "", 2, _, _, _, 0.5, _, _, 39.25, _, _, _, 1, "", "-", "Şase"}));
}

// The areas run from net to blank to blank plus a tenth, and the weight follows the last: 10
// blanks of 0.5 m2 are 5, then 5.5 m2, and 5.5 x 4 mm x 7.85 = 172.7 kg. Without a blank size the
// net area is raised by a quarter, 8 to 10 m2, and the part is counted in the last column.
TEST_F(Tablolar, PlateNeedCountsEachSheetSizeByItself) {
  urun.sac(urun.kok(), {.miktar = 10, .ebat_mm = {{500, 1000}}}, "Sac 4 mm - S235JR", 0.45);
  urun.sac(urun.kok(), {.miktar = 10}, "Sac 4 mm - S355J2", 0.8);
  urun.sac(urun.kok(), {.miktar = 10, .ebat_mm = {{1500, 3000}}}, "Sac 10 mm", 4);
  urun.sac(urun.kok(), {.ebat_mm = {{1600, 2000}}}, "Sac 20 mm", 3);

  // The sheet counts agree with sheets of 4.5 and 12 m2, rounded up: 49.5 m2 take 11 or 5. The
  // 1600x2000 blank is marked although its 3.52 m2 are less than 4.5, because area alone does not
  // tell whether a piece fits.
  EXPECT_THAT(levha_ihtiyaci(analiz()),
              ElementsAre(Row{4, "S235JR", 10, 1, 4.5, 5, 5.5, 172.7, 500, 1000, 2, 1, 0},
                          Row{4, "S355J2", 10, 1, 8, 10, 11, 345.4, nullopt, nullopt, 3, 1, 1},
                          Row{10, "", 10, 1, 40, 45, 49.5, 3885.8, 1500, 3000, 11, 5, 0},
                          Row{20, "", 1, 1, 3, 3.2, 3.52, 552.6, 1600, 2000, "1 (sığmaz)", 1, 0}));
}

TEST_F(Tablolar, SheetSizesAreHeadedAsTheyAreStored) {
  const auto basliklar = levha_basliklari(analiz(R"({"levha_ebatlari_mm": [[1250, 2500], [1500.0, 3000]]})"));
  EXPECT_THAT(std::vector(basliklar.begin() + 10, basliklar.end()),
              ElementsAre("Levha 1250x2500 adet", "Levha 1500.0x3000 adet", "DXF'siz parça"));
  // One side, a zero side and a bare number in place of a pair must all throw. The tree is empty
  // here, so a bad size is refused even when no part needs a sheet.
  for (const std::string ebat : {"[1500]", "[0, 3000]", "1500"}) {
    EXPECT_THROW(levha_ihtiyaci(analiz(R"({"levha_ebatlari_mm": [)" + ebat + "]}")), InvalidValue) << ebat;
  }
}

// The total counts whole pieces: B's 2.5 goes in as 2, so 3 + 2 = 5 pieces and 6 + 13 = 19 m,
// though B's own row keeps 16.25 m. Its 57 kg are 19 m at A's 3 kg/m, while B's row, given no
// weight, shows 0.
TEST_F(Tablolar, EachProfileEndsWithItsBarCount) {
  urun.cubuk(urun.kok(), {.objekt_id = "A", .ad = "Kol", .miktar = 2}, "Lama 40x10 mm", 2000, 3);
  urun.cubuk(urun.montaj(urun.kok(), {.ad = "Şase"}), {.objekt_id = "A"}, "Lama 40x10 mm", 2000, 3);
  urun.cubuk(urun.kok(), {.objekt_id = "B", .miktar = 2.5}, "Lama 40x10 mm", 6500);

  // Three 2000 mm pieces fill 6000 mm exactly, so the saw's kerf pushes the third onto a second
  // bar. The two 6500 mm pieces fit no bar and are only reported.
  EXPECT_THAT(profil_kesim(analiz()),
              ElementsAre(Row{"Lama", "40x10", "", "", "A", "Kol", 2000, 3, 6, 3, 18, nullopt, "(kök); Şase"},
                          Row{"Lama", "40x10", "", "", "B", "", 6500, 2.5, 16.25, nullopt, 0, nullopt, "(kök)"},
                          Row{"Lama", "40x10", "", "", "TOPLAM", "5 parça", nullopt, nullopt, 19, nullopt, 57, 2,
                              "6000 mm standart boydan 2 adet; 2 parça standart boydan uzun"}));
  // With 6500 mm bars each B piece takes a whole bar and the three A pieces share one, which makes
  // 3, and the remark about long pieces goes away.
  EXPECT_EQ(profil_kesim(analiz(R"({"cubuk_boyu_mm": 6500.0})")).back()[12], "6500.0 mm standart boydan 3 adet");
  EXPECT_THROW(profil_kesim(analiz(R"({"cubuk_boyu_mm": 0})")), InvalidValue);

  // A quantity this large must be refused, not laid out cut by cut.
  urun.cubuk(urun.kok(), {.objekt_id = "C", .miktar = 1e12}, "Lama 40x10 mm", 10);
  EXPECT_THROW(profil_kesim(analiz()), InvalidValue);
}

// N cuts need their lengths plus N - 1 kerfs: 5 x 1197 + 4 x 3 = 5997 fits one bar, 5 x 1200 + 12
// does not. 2997 + 3 + 3000 fills the bar exactly and still fits.
TEST(FirstFit, EveryCutButTheFirstCostsAKerf) {
  EXPECT_EQ(first_fit({}, 6000, 3), 0);
  EXPECT_EQ(first_fit(std::vector(5, 1197.0), 6000, 3), 1);
  EXPECT_EQ(first_fit(std::vector(5, 1200.0), 6000, 3), 2);
  EXPECT_EQ(first_fit({2997, 3000}, 6000, 3), 1);
}

// The fixed seed gives the same lengths on every run. They are whole numbers from 1 to 4000, so no
// cut exceeds the bar and the sums carry no rounding error.
TEST(FirstFit, AgreesWithTryingEveryBarInTurn) {
  std::mt19937 rastgele(1);
  for (std::size_t adet = 1; adet < 200; adet += 7) {
    std::vector<double> boylar(adet);
    for (double& boy : boylar) boy = 1 + rastgele() % 4000;
    std::vector<double> kalanlar;
    // Longest first is part of the expected result: another order can fill the bars differently
    // and give another count.
    for (const double boy : order::sorted_descending(boylar)) {
      if (double* kalan = order::first_where(kalanlar, [&](double aday) { return boy + 3 <= aday; })) {
        *kalan -= boy + 3;
      } else {
        // A new bar's first cut pays no kerf; each later cut takes its own from the room left.
        kalanlar.push_back(6000 - boy);
      }
    }
    EXPECT_EQ(first_fit(boylar, 6000, 3), std::ssize(kalanlar)) << adet;
  }
}

}  // namespace
}  // namespace morvel::analiz
