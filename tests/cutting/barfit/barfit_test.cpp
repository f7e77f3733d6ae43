// Cuts nested on bars, and their tables and plan.
#include "cutting/barfit/barfit.h"

#include <nlohmann/json.hpp>
#include <random>

#include "base/order.h"
#include "base/text.h"
#include "formats/dxffile/dxffile.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/nesting/is.h"

namespace morvel::barfit {
namespace {

using test::KesimIsi;
using testing::ElementsAre;

/// Each bar as "Standart: 2500@10 2000@2513".
std::vector<std::string> cubuklar(const GrupNest& grup) {
  // fmt prints a double in its shortest form, so 2500.0 reads "2500" and 73.5 keeps its half. One
  // string per bar then pins its source, the order of its cuts and where each one starts.
  const auto yeri = [](const Kesim& kesim) { return fmt::format("{}@{}", kesim.boy, kesim.x); };
  std::vector<std::string> metinler;
  for (const Cubuk& cubuk : grup.cubuklar)
    metinler.push_back(cubuk.kaynak + ": " + text::join(cubuk.kesimler, " ", yeri));
  return metinler;
}

TEST(Barfit, NoKerfFollowsTheLastCut) {
  const GrupNest grup = barfit_hesapla(KesimIsi().kesim({.boy = 1495, .adet = 10}).ha, {}).at(0);
  std::vector<std::pair<std::size_t, double>> doluluk;
  for (const Cubuk& cubuk : grup.cubuklar) doluluk.emplace_back(cubuk.kesimler.size(), cubuk.kalan_mm(grup.kerf));
  // Four cuts need 10 + 4 × 1495 + 3 × 3 = 5999 mm of the 6000; a kerf after the fourth would make
  // 6002 and push it to the next bar. What is left is given less one more kerf, and not below 0: 1
  // mm becomes 0, and on the last bar 6000 - 3003 - 3 = 2994.
  EXPECT_THAT(doluluk, ElementsAre(testing::Pair(4, 0), testing::Pair(4, 0), testing::Pair(2, 2994)));
  // The waste is the share of all bars that is not parts: 1 - 14950 / 18000 = 0.1694.
  EXPECT_NEAR(grup.fire(), 0.169, 0.0005);
}

TEST(Barfit, ShortCutsFillWhatLongOnesLeave) {
  KesimIsi is;
  for (const double boy : {900, 3000, 5000, 5990, 4000}) is.kesim({.boy = boy});
  // The end allowance of 10 mm is taken at the start of the bar only, so 5990 fills a bar exactly.
  // The 900 starts at 10 + 5000 + 3 = 5013.
  EXPECT_THAT(cubuklar(barfit_hesapla(is.ha, {}).at(0)),
              ElementsAre("Standart: 5990@10", "Standart: 5000@10 900@5013", "Standart: 4000@10", "Standart: 3000@10"));

  // A new analysis drops the five cuts above and brings settings of its own.
  is.ha = analiz::HammaddeAnalizi({{"cubuk_boyu_mm", 12000}, {"kerf_mm", 5}});
  is.kesim({.boy = 6000, .adet = 1.25}).kesim({.boy = 6000, .adet = 1.25});
  // The settings given to the call win over those of the analysis, and a null kerf counts as 0:
  // with the 5 mm set above, the second 6000 would end at 12005 and need another bar. The two
  // counts of 1.25 come out as two pieces.
  EXPECT_THAT(cubuklar(barfit_hesapla(is.ha, {}, {{"kerf_mm", nullptr}, {"uc_payi_mm", 0}}).at(0)),
              ElementsAre("Standart: 6000@0 6000@6000"));
}

/// First-fit decreasing worked by hand: a bar passes over what no longer fits and takes it up on the next, and what
/// is met on one bar is looked for on none after it.
TEST(Barfit, EachBarTakesInTurnWhatStillFitsOfWhatIsLeft) {
  KesimIsi is;
  is.ha = analiz::HammaddeAnalizi({{"cubuk_boyu_mm", 1000}, {"kerf_mm", 0}});
  // The cuts go in shortest first, so the falling order of the result is the nesting's own work.
  // After the 600 both 500s are passed over and the 400 fills the bar to 1000.
  for (const auto& [boy, adet] : {std::pair{100, 2}, {300, 3}, {400, 1}, {500, 2}, {600, 1}}) {
    is.kesim({.boy = static_cast<double>(boy), .adet = static_cast<double>(adet)});
  }
  EXPECT_THAT(cubuklar(barfit_hesapla(is.ha, {}, {{"uc_payi_mm", 0}}).at(0)),
              ElementsAre("Standart: 600@0 400@600", "Standart: 500@0 500@500",
                          "Standart: 300@0 300@300 300@600 100@900", "Standart: 100@0"));
}

// Section and grade are matched however they are written. The bars that must stay unused each fail
// in one way: too short, no count, another profile type, or another section with a length that is
// no number.
TEST(Barfit, UsesRemnantsThenGradedThenShortStockAndSharesItBetweenMaterials) {
  const auto stok = stok_oku(json::parse(R"([
    {"kesit": "40 X 40 × 3,0 mm", "boy": "900", "adet": 3},
    {"kesit": "40x40x3", "kalite": "s 235 jr", "tur": "BORU", "boy": 1000, "adet": 1, "etiket": "kaliteli"},
    {"kesit": "40x40x3", "boy": 1200, "adet": 1, "etiket": "artık", "artik": true},
    {"kesit": "40x40x3", "boy": 100, "adet": 9, "etiket": "kısa", "artik": true},
    {"kesit": "40x40x3", "boy": 6000, "etiket": "adetsiz"},
    {"kesit": "40x40x3", "tur": "Lama", "boy": 6000, "adet": 9},
    {"kesit": "50x50x3", "boy": "altı metre", "adet": 9}])"));
  KesimIsi is;
  is.kesim({.boy = 890, .adet = 2, .kalite = "S355J2"}).kesim({.boy = 890, .adet = 4});
  const auto sonuc = barfit_hesapla(is.ha, stok);
  // The grade entered second comes first in the result and so draws on the stock first. The
  // remnant goes before the graded bar and that before the ungraded ones, though these are
  // shorter. A 900 mm bar just holds 10 + 890.
  EXPECT_THAT(cubuklar(sonuc.at(0)), ElementsAre("Stok: artık: 890@10", "Stok: kaliteli: 890@10",
                                                 "Stok: 40x40x3: 890@10", "Stok: 40x40x3: 890@10"));
  // The other grade took two of the three ungraded bars, so one is left here and the second piece
  // needs a standard bar.
  EXPECT_THAT(cubuklar(sonuc.at(1)), ElementsAre("Stok: 40x40x3: 890@10", "Standart: 890@10"));
  EXPECT_TRUE(sonuc[0].cubuklar[0].artik);
  // Numbers run on through the group, whatever stock a bar comes from.
  EXPECT_EQ(sonuc[0].cubuklar[3].no, 4);
}

TEST(Barfit, OneGradeWrittenTwoWaysIsCutFromOneStockAsOneMaterial) {
  KesimIsi is;
  is.kesim({.id = "A", .boy = 2900, .kalite = "6061"}).kesim({.id = "B", .boy = 2900, .kalite = "EN AW-6061"});
  const std::vector<StokCubukKaydi> stok{{.kesit = "40x40x3", .kalite = "AA 6061", .boy = 6000, .adet = 1}};
  const auto sonuc = barfit_hesapla(is.ha, stok);
  ASSERT_EQ(sonuc.size(), 1u);
  // A single stock bar holds both only if the three spellings of the grade meet: 10 + 2900 + 3 +
  // 2900 = 5813.
  EXPECT_THAT(cubuklar(sonuc.at(0)), ElementsAre("Stok: 40x40x3: 2900@10 2900@2913"));
}

TEST(Barfit, OverLongPiecesOfTwoRevisionsStayOnThePurchaseList) {
  KesimIsi is;
  is.kesim({.boy = 7000, .adet = 2, .rev = "A"}).kesim({.boy = 7000, .adet = 2, .rev = "B"});
  const std::vector<StokCubukKaydi> stok{{.kesit = "40x40x3", .boy = 8000, .adet = 3}};
  // Each 8000 mm bar holds one piece of 7000, so three of the four are cut from stock. The one
  // left over is listed once, under its part number, with no split by revision.
  EXPECT_THAT(barfit_hesapla(is.ha, stok).at(0).uzun, ElementsAre(UzunParca{"P", "Parça P", 7000, 1}));
}

TEST(Barfit, EveryPieceIsPlacedOrOverLong) {
  // The seed is fixed, and the standard defines the numbers of mt19937, so each run nests the same
  // 600 pieces. Lengths run from 100 to 7000 mm, past both the standard bar and the 6500 mm stock.
  std::mt19937 rastgele(5);
  KesimIsi is;
  for (int no = 0; no < 200; ++no)
    is.kesim({.id = std::to_string(no % 50), .boy = 100.0 * (1 + rastgele() % 70), .adet = 3});
  const std::vector<StokCubukKaydi> stok{{.kesit = "40x40x3", .boy = 6500, .adet = 5}};
  const GrupNest grup = barfit_hesapla(is.ha, stok).at(0);
  const auto yerlesen = order::sum(grup.cubuklar, [](const Cubuk& cubuk) { return std::ssize(cubuk.kesimler); });
  EXPECT_EQ(yerlesen + order::sum(grup.uzun, &UzunParca::adet), 600);
  for (const Cubuk& cubuk : grup.cubuklar) EXPECT_LE(cubuk.kalan(), cubuk.boy);
}

TEST(Barfit, FailsRatherThanRunningForever) {
  // A NaN compares false with every length, so it would neither fit a bar nor be found too long
  // for one. A count of 1e12 would be nested piece by piece.
  EXPECT_THROW(barfit_hesapla(KesimIsi().kesim({.boy = std::nan("")}).ha, {}), InvalidValue);
  EXPECT_THROW(barfit_hesapla(KesimIsi().kesim({.boy = 100}).ha, {}, {{"uc_payi_mm", "nan"}}), InvalidValue);
  EXPECT_THROW(barfit_hesapla(KesimIsi().kesim({.boy = 100, .adet = 1e12}).ha, {}), InvalidValue);
}

// Nests one small job for the tests below. Only P-3 fits the 500 mm stock bar; Ş-1 and P-2 share a
// standard bar and P-9 is longer than any bar. Each test has its own copy of the result and may
// change it.
class BarfitCiktisi : public test::FreshData {
 protected:
  BarfitCiktisi() {
    is_.kesim({"Ş-1", 2000, 2}).kesim({"P-2", 1684, 1}).kesim({"P-3", 73.5, 1}).kesim({"P-9", 7250, 2});
    sonuc = barfit_hesapla(is_.ha,
                           std::vector<StokCubukKaydi>{{.kesit = "40x40x3", .boy = 500, .adet = 1, .etiket = "Raf 2"}});
  }

  std::vector<GrupNest> sonuc;

 private:
  KesimIsi is_;
};

TEST_F(BarfitCiktisi, ListsBarsPurchasesAndOverLongParts) {
  // Figures are rounded only when written, halves to the even number: 73.5 gives 74, and 500 -
  // 83.5 - 3 = 413.5 gives 414. The total's 742 is 6500 - 5757.5, all that is not parts, and so
  // more than 414 + 297.
  EXPECT_THAT(barfit_satirlari(sonuc),
              ElementsAre(Row{"Boru", "40x40x3", "S235JR", 1, "Stok: Raf 2", 500, 1, "P-3 (73.5)", 74, 414, 14.7, ""},
                          Row{"Boru", "40x40x3", "S235JR", 2, "Standart", 6000, 3, "2×Ş-1 (2000), P-2 (1684)", 5684,
                              297, 94.7, ""},
                          Row{"Boru", "40x40x3", "S235JR", "TOPLAM", "1 stok + 1 standart", 6500, 4, "fire %11.4", 5758,
                              742, 88.6, "1 parça standart boydan uzun"}));
  // The stock bar is not bought and shows only in the note. P-9 is ordered at its own length, 2 ×
  // 7.25 = 14.5 m.
  EXPECT_THAT(
      satin_alma_listesi(sonuc),
      ElementsAre(Row{"Boru", "40x40x3", "S235JR", "EN 10219", 6000, 1, 6, 3.3, 19.8, "1 çubuk stoktan karşılandı"},
                  Row{"Boru", "40x40x3", "S235JR", "EN 10219", 7250, 2, 14.5, 3.3, 47.8,
                      "ÖZEL BOY: P-9 Parça P-9 standart 6000 mm'den uzun — özel boy sipariş ya da ekli imalat"}));
  EXPECT_THAT(uzun_parcalar(sonuc),
              ElementsAre(Row{"Boru", "40x40x3", "S235JR", "P-9", "Parça P-9", 7250, 2,
                              "standart boy 6000 mm; daha uzun stok çubuğu ekleyin ya da özel boy sipariş edin"}));
  // The limit of 1 leaves out the second bar. Each cut is its start, its length and its part
  // number.
  EXPECT_EQ(json::write(cizim_verisi(sonuc, 1)),
            R"([{"grup": "Boru 40x40x3 S235JR", "no": 1, "boy": 500.0, "kaynak": "Stok: Raf 2", "kullanim": 14.7, )"
            R"("kalan": 414, "kesimler": [[10.0, 73.5, "P-3"]]}])");

  sonuc[0].kerf = 0;  // Leaves exactly the shortest end worth keeping.
  // The second bar is cut up to 5700, so without a kerf 300 mm remain; at 297 the same note was
  // empty.
  EXPECT_EQ(barfit_satirlari(sonuc).at(1).back(), "artık stoğa eklenebilir");
}

TEST_F(BarfitCiktisi, DrawsEachCutAtItsTrueLengthInsideTheFolder) {
  // A plan without bars gives no path and leaves no folder behind.
  EXPECT_FALSE(barfit_dxf(std::vector{GrupNest{}}, dir / "plan", "4711"));
  EXPECT_FALSE(os::exists(dir / "plan"));

  const fs::path yol = barfit_dxf(sonuc, dir / "plan", "../Şase").value();
  EXPECT_EQ(yol, dir / "plan" / "__Şase_Barfit.dxf");
  std::vector<Box2> kesimler;
  std::vector<std::string> yazilar;
  for (const dxffile::Entity& varlik : dxffile::read(yol).entities) {
    if (varlik.layer == "PARCA") kesimler.push_back(Box2::of(dxffile::flatten(varlik, 1)));
    if (const auto* yazi = varlik.as<dxffile::Text>()) yazilar.push_back(yazi->content);
  }
  // Bars lie 200 mm apart going down and are drawn 120 mm high, while x is in true millimetres:
  // P-3 runs from 10 to 10 + 73.5.
  EXPECT_THAT(kesimler, ElementsAre(Box2{{10, -300}, {83.5, -180}}, Box2{{10, -500}, {2010, -380}},
                                    Box2{{2013, -500}, {4013, -380}}, Box2{{4016, -500}, {5700, -380}}));
  // Texts in the drawing are folded to ASCII, "Şase" to "Sase", while the file name above keeps
  // its letter. The order number is made harmless to the path only in the name; the title still
  // shows "../".
  EXPECT_THAT(yazilar,
              ElementsAre("PROFIL KESIM PLANI Boru 40x40x3 S235JR - 1 stok + 1 standart cubuk, fire %11.4 - ../Sase",
                          "#1 Stok: Raf 2 500 mm kullanim %15", "P-3 73.5", "KALAN 414",
                          "#2 Standart 6000 mm kullanim %95", "S-1 2000", "S-1 2000", "P-2 1684", "KALAN 297"));
}

}  // namespace
}  // namespace morvel::barfit
