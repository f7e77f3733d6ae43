// The single rules of sheet nesting: grades, shelves, trial orders and special sheets.
#include <cmath>
#include <random>

#include "cutting/nesting/kalite.h"
#include "cutting/nesting/levha_levha.h"
#include "cutting/nesting/siralama.h"
#include "support/common/expect.h"

namespace morvel::nesting {
namespace {

using testing::ElementsAre;

TEST(Kalite, FallsIntoFamilies) {
  using enum KaliteAilesi;
  const std::pair<KaliteAilesi, std::vector<const char*>> ornekler[] = {
      {kYapi, {"", "Yapı çeliği", "S235JR", "s 355 j2", "St 37-2", "DC01", "P265GH", "A36", "SS400", "1.0038"}},
      {kAsinma, {"HARDOX 450", "Raex 400", "NM 400", "AR400", "HB500"}},
      {kPaslanmaz, {"1.4301", "1.4404", "inox"}},
      {kDiger, {"3161", "yapı çeliği"}},
  };
  for (const auto& [aile, kaliteler] : ornekler) {
    for (const char* kalite : kaliteler) {
      EXPECT_EQ(kalite_ailesi(kalite), aile) << kalite;
      EXPECT_EQ(grup_kalitesi(kalite), aile == kYapi ? YAPI_CELIGI : kalite);
      if (aile == kYapi) {
        EXPECT_EQ(grup_kalitesi(kalite, {.kalite_birlestir = false}), kalite);
      }
    }
  }
}

TEST(Kalite, OneGradeUnderTwoNamesIsNestedOnOneSheet) {
  const std::pair<const char*, std::vector<const char*>> ornekler[] = {
      {"EN AW-6061", {"6061", "EN AW-6061", "AA6061"}},
      {"EN AW-5754", {"AlMg3", "EN AW-5754", "AW-5754"}},
      {"1.4301", {"AISI 304", "304", "X5CrNi18-10", "SS304"}},
  };
  for (const auto& [grup, kaliteler] : ornekler) {
    for (const char* kalite : kaliteler) EXPECT_EQ(grup_kalitesi(kalite), grup) << kalite;
  }
}

TEST(Kalite, DecidesWithTheThicknessWhichStockServesAGroup) {
  const std::tuple<Cell, const char*, const char*, bool> ornekler[] = {
      {"5", "", YAPI_CELIGI, true},    {5.0000005, " ", "S235JR", true},     {5.00001, "", YAPI_CELIGI, false},
      {"5,0", "", YAPI_CELIGI, false}, {"nan", "", YAPI_CELIGI, false},      {{}, "", YAPI_CELIGI, false},
      {5, "", "1.4301", false},        {5, "DC01", YAPI_CELIGI, true},       {5, "1.4301", YAPI_CELIGI, false},
      {5, "S235", "S235JR", false},    {5, "Hardox450", "HARDOX 450", true}, {5, "AISI 304", "1.4301", true},
  };
  for (const auto& [kalinlik, kalite, grup, uyar] : ornekler) {
    EXPECT_EQ(stok_eslesir({.kalinlik = kalinlik, .kalite = kalite}, 5, grup, {}), uyar) << kalinlik << kalite << grup;
  }
}

/// Structural steels merged on one sheet ask a stock sheet to be as strong and tough as the most demanding of them.
TEST(Kalite, AStockSheetServesAMergedGroupOnlyIfItServesEachGradeOfIt) {
  const std::tuple<const char*, std::vector<std::string>, bool> ornekler[] = {
      {"S235JR", {"S355JR"}, false},
      {"S355JR", {"S235JR"}, true},
      {"S355J2", {"S235JR", "S355JR"}, true},
      {"S355JR", {"S355J2"}, false},
      {"", {"S235JR"}, true},
      {"", {"S355JR"}, false},
      {"DC01", {"S235JR"}, false},
      {"DC01", {}, true},
      {"1.0038", {"S235JR"}, true},
      {"St 52-3", {"S355JR"}, true},
      {"S275J2", {"S355JR"}, false},
      {"S460ML", {"S355J2", "S275JR"}, true},
      {"S235JR", {"S235JR", "S355JR"}, false},
      {"1.4301", {}, false},
  };
  for (const auto& [kalite, istenenler, uyar] : ornekler) {
    EXPECT_EQ(stok_eslesir({.kalinlik = 5, .kalite = kalite}, 5, YAPI_CELIGI, istenenler), uyar) << kalite;
  }
}

TEST(Raf, APartOpensAShelfLyingDownAndJoinsOneUnturnedIfItCan) {
  const SekilParca dik{{"A", "", 200, 500}}, kucuk{{"B", "", 100, 150}}, uzun{{"C", "", 50, 370}},
      kare{{"D", "", 300, 300}};
  Levha levha{1000, 520};
  EXPECT_THAT(raf_yerlestir(levha, {&dik, &kucuk, &kare, &uzun}, {.parca_arasi_mm = 5}), ElementsAre(&kare));
  EXPECT_THAT(levha.parcalar,
              ElementsAre(Yerlesim{"A", "", 10, 10, 500, 200, true}, Yerlesim{"B", "", 515, 10, 100, 150, false},
                          Yerlesim{"C", "", 620, 10, 370, 50, true}));
}

TEST(Raf, APartFarDownTheListStillTakesTheRoomThatTheLargeOnesLeft) {
  // The first part fills a shelf; the large ones then fit nowhere, in runs long enough to be passed over whole. The
  // strip fits only lying down, above the first shelf, and the small part next to it.
  const SekilParca genis{{"A", "", 980, 300}}, buyuk{{"B", "", 600, 600}}, serit{{"C", "", 140, 450}},
      kucuk{{"D", "", 300, 100}};
  const Parcalar buyukler(40, &buyuk), sonrakiler(20, &buyuk);
  Parcalar parcalar{&genis};
  parcalar.insert(parcalar.end(), buyukler.begin(), buyukler.end());
  parcalar.push_back(&serit);
  parcalar.insert(parcalar.end(), sonrakiler.begin(), sonrakiler.end());
  parcalar.push_back(&kucuk);

  Levha donerek{1000, 520};
  EXPECT_EQ(raf_yerlestir(donerek, parcalar, {.parca_arasi_mm = 5}), Parcalar(60, &buyuk));
  EXPECT_THAT(donerek.parcalar,
              ElementsAre(Yerlesim{"A", "", 10, 10, 980, 300, false}, Yerlesim{"C", "", 10, 315, 450, 140, true},
                          Yerlesim{"D", "", 465, 315, 300, 100, false}));

  Levha donmeden{1000, 520};
  Parcalar kalan = buyukler;
  kalan.push_back(&serit);
  kalan.insert(kalan.end(), sonrakiler.begin(), sonrakiler.end());
  EXPECT_EQ(raf_yerlestir(donmeden, parcalar, {.parca_arasi_mm = 5, .hadde_yonu = true}), kalan);
  EXPECT_THAT(donmeden.parcalar,
              ElementsAre(Yerlesim{"A", "", 10, 10, 980, 300, false}, Yerlesim{"D", "", 10, 315, 300, 100, false}));
}

TEST(Raf, ABlockOfPartsThatFindNoRoomIsPassedOverButNotThePartsWithinOrBeyondIt) {
  // Only the first large part finds room; the small ones, one among the first few hundred and one behind them all, take
  // what it leaves. The list is kept for the next sheet, less what this one took.
  const SekilParca buyuk{{"A", "", 700, 700}}, kucuk{{"B", "", 200, 250}}, yassi{{"C", "", 300, 260}};
  Parcalar parcalar(600, &buyuk);
  parcalar[300] = &kucuk;
  parcalar.push_back(&yassi);
  Kalanlar kalan(parcalar, true);

  Levha levha{1000, 1000};
  EXPECT_THAT(raf_doldur(levha, kalan, {.parca_arasi_mm = 5}), ElementsAre(0, 300, 600));
  EXPECT_THAT(levha.parcalar,
              ElementsAre(Yerlesim{"A", "", 10, 10, 700, 700, false}, Yerlesim{"B", "", 715, 10, 200, 250, false},
                          Yerlesim{"C", "", 10, 715, 300, 260, false}));
  kalan.cikar(std::vector<std::size_t>{0, 300, 600});
  EXPECT_EQ(kalan.parcalar(), Parcalar(598, &buyuk));
}

TEST(Raf, AListKeptFromSheetToSheetFillsThemAsAFreshOneWould) {
  for (std::uint32_t tohum = 0; tohum < 20; ++tohum) {
    std::mt19937 rastgele(tohum);
    std::vector<SekilParca> turler;
    for (int i = 0; i < 300; ++i) {
      const bool ufak = rastgele() % 8 == 0;
      const auto kenar = [&] { return ufak ? 5.0 + rastgele() % 60 : 100.0 + rastgele() % 700; };
      turler.push_back({{std::to_string(i), "", kenar(), kenar()}});
    }
    Parcalar parcalar;
    for (const SekilParca& tur : turler) parcalar.insert(parcalar.end(), 1 + rastgele() % 4, &tur);
    std::ranges::shuffle(parcalar, rastgele);
    const NestingAyari ayar{.parca_arasi_mm = 5, .hadde_yonu = tohum % 2 == 1};
    Kalanlar kalan(parcalar, ayar.donebilir());
    // Sheets of other sizes in turn, as the sizes tried for one sheet, so that what one left out another may take.
    for (int no = 0, bos = 0; !kalan.empty() && bos < 5; ++no) {
      const double en = no % 2 == 0 ? 3000 : 1000 + 50.0 * (no % 5), boy = no % 2 == 0 ? 600 : 1000;
      Levha levha{en, boy}, yeniden{en, boy};
      const std::vector<std::size_t> alinan = raf_doldur(levha, kalan, ayar);
      parcalar = raf_yerlestir(yeniden, parcalar, ayar);
      ASSERT_EQ(levha.parcalar, yeniden.parcalar) << tohum;
      bos = alinan.empty() ? bos + 1 : 0;
      kalan.cikar(alinan);
      ASSERT_EQ(kalan.parcalar(), parcalar) << tohum;
    }
  }
}

TEST(Siralama, ShufflesAreTheSameEverywhere) {
  const std::pair<std::uint32_t, std::vector<double>> ornekler[] = {{1004, {0.76844996, 0.99044293, 0.84531201}},
                                                                    {1005, {0.79324416, 0.96087320, 0.81498288}}};
  for (const auto& [tohum, carpanlar] : ornekler) {
    Karistirici karistirici(tohum);
    for (const double carpan : carpanlar) EXPECT_NEAR(karistirici.carpan(), carpan, 5e-9);
  }
}

TEST(Siralama, EachTrialHasItsOwnMeasure) {
  const SekilParca kare{{"", "", 100, 100}}, serit{{"", "", 10, 300}}, plaka{{"", "", 40, 280}};
  const Parcalar parcalar{&kare, &serit, &plaka};
  EXPECT_THAT(deneme_sirasi(parcalar, 0), ElementsAre(&plaka, &kare, &serit));
  EXPECT_THAT(deneme_sirasi(parcalar, 1), ElementsAre(&serit, &plaka, &kare));
  EXPECT_THAT(deneme_sirasi(parcalar, 2), ElementsAre(&kare, &plaka, &serit));
  EXPECT_THAT(deneme_sirasi(parcalar, 3), ElementsAre(&plaka, &serit, &kare));
  const SekilParca ikinci = kare, ucuncu = kare;
  EXPECT_THAT(deneme_sirasi({&kare, &ikinci, &ucuncu}, 4), ElementsAre(&ikinci, &ucuncu, &kare));
}

TEST(Denemeler, OfTwoWithAsManySheetsTheOneWithMoreAreaWins) {
  const SekilParca kare{{"", "", 100, 100}}, serit{{"", "", 10, 300}};
  const std::vector<LevhaEbadi> ebatlar{{500, 500}, {900, 900}};
  // One piece to a sheet, and the large sheet exactly when the strip leads, as it does in the second trial.
  const Yerles yerles = [&](Levha& levha, const Parcalar& kalan) {
    if ((levha.en == 900) != (kalan == Parcalar{&serit, &kare})) return kalan;
    levha.parcalar.push_back({.en = 1, .boy = 1});
    return Parcalar(kalan.begin() + 1, kalan.end());
  };
  const KesimPlani plan = levhalara_dagit({&kare, &serit}, {{}, ebatlar}, {.deneme_sayisi = 3}, yerlesen(yerles));
  EXPECT_THAT(plan.levhalar, ElementsAre(testing::Field(&Levha::en, 900), testing::Field(&Levha::en, 500)));
}

TEST(Denemeler, OfPartsAsHardToPlaceTheFirstOpensTheSheet) {
  // As hard by every measure, but each fits only one of the sizes, so the first sheet tells which part opened it. A
  // part of no size is opened first and found to fit nowhere, and it makes the weights lose their order.
  const SekilParca dik{{"A", "", 100, 400}}, yatik{{"B", "", 400, 100}}, bos{{"C", "", NAN, 100}};
  const std::vector<LevhaEbadi> ebatlar{{1000, 300}, {300, 1000}};
  const NestingAyari ayar{.ozel_levha = false, .deneme_sayisi = 1, .hadde_yonu = true};
  const auto ilk_levha = [&](const Parcalar& parcalar) {
    const KesimPlani plan = levhalara_dagit(parcalar, {{}, ebatlar}, ayar, [&](Levha& levha, const Kalanlar& kalan) {
      return raf_doldur(levha, kalan, ayar);
    });
    return plan.levhalar.empty() ? 0.0 : plan.levhalar.front().en;
  };
  EXPECT_EQ(ilk_levha({&dik, &yatik}), 300);
  EXPECT_EQ(ilk_levha({&yatik, &dik}), 1000);
  EXPECT_EQ(ilk_levha({&bos, &dik, &yatik}), 300);
  EXPECT_EQ(ilk_levha({&bos, &yatik, &dik}), 1000);
}

TEST(OzelLevha, HasRoomForMarginAndGridAndIsRoundedUp) {
  EXPECT_EQ(ozel_levha_ebadi(1234, 567, {.ozel_adim_mm = 0}), (LevhaEbadi{600, 1270}));
  EXPECT_EQ(ozel_levha_ebadi(1234, 567, {.hadde_yonu = true}), (LevhaEbadi{1270, 600}));
  EXPECT_EQ(ozel_levha_ebadi(1234, 567, {.ozel_adim_mm = 50}), (LevhaEbadi{600, 1300}));
  EXPECT_EQ(ozel_levha_ebadi(580, 580, {}), (LevhaEbadi{610, 610}));
}

}  // namespace
}  // namespace morvel::nesting
