// Labour by weight.
#include "costing/maliyet/maliyet.h"

#include <gmock/gmock.h>

#include "support/urun/urun.h"

namespace morvel::maliyet {
namespace {

using std::nullopt;

// Checks the labour cost that maliyet_hesapla draws from the weights of a product tree. A test
// builds the tree in test::UrunAgaci and passes its bom with the cost settings; ozet comes back as
// rows of label and value, dagilim as a row for each level-one item with a total below. Labour
// follows the weight made in house unless the caller hands in an IsEmegi, which then takes its
// place.
TEST(Maliyet, PurchasedWeightCostsNoLabour) {
  test::UrunAgaci urun;
  urun.montaj(urun.kok(), {.objekt_id = "A", .ad = "Şase", .miktar = 2, .net_kg = 75});
  urun.montaj(urun.kok(), {.net_kg = 75});
  urun.parca(urun.kok(), {.net_kg = 37.5});
  urun.satinalma(urun.kok(), {.objekt_id = "S", .ad = "Motor", .net_kg = 12.5});

  const auto [ozet, dagilim] = maliyet_hesapla(urun.bom, {.adam_gun_maliyeti = 200, .para_birimi = "TL"});

  ASSERT_EQ(dagilim.size(), 5u);
  EXPECT_EQ(dagilim[0], (Row{"1", "A", "Şase", "Üretim", 2, 150, 0, 150, 2, 400}));
  EXPECT_EQ(dagilim[3], (Row{"4", "S", "Motor", "Satınalma", 1, 12.5, 12.5, 0, 0, 0}));
  // 150 + 75 + 37.5 + 12.5 is 275 kg. Without the bought 12.5 that leaves 262.5, which at 75 kg a
  // man-day takes 3.5 days and at 200 a day costs 700.
  EXPECT_EQ(dagilim[4], (Row{"", "", "TOPLAM", "", "", 275, 12.5, 262.5, 3.5, 700}));
  EXPECT_EQ(ozet, (std::vector<Row>{{"Kök adedi", 1},
                                    {"Günlük üretim (kg / kişi / gün)", 75},
                                    {"Adam-gün maliyeti (TL)", 200},
                                    {},
                                    {"BOM toplam ağırlık (kg)", 275},
                                    {"Satınalma (ticari parça) ağırlığı (kg)", 12.5},
                                    {"Üretim ağırlığı (kg)", 262.5},
                                    {"Gereken adam-gün", 3.5},
                                    {"Tek kişiyle süre (iş günü)", 3.5},
                                    {"5 kişiyle süre (iş günü)", 0.7},
                                    {"İşçilik maliyeti (TL)", 700},
                                    {"İşçilik maliyeti / kg (TL/kg)", 2.667},
                                    {"İşçilik maliyeti / adet (TL)", 700}}));
}

TEST(Maliyet, LabourWorkedOutOtherwiseIsShownInPlaceOfThatByWeightAndItsRowsAddUpToIt) {
  test::UrunAgaci urun;
  for (int i = 0; i < 3; ++i) urun.montaj(urun.kok(), {.net_kg = 75});
  const IsEmegi emek{.gruplar = {{0.5 / 3, 100.0 / 3}, {0.5 / 3, 100.0 / 3}, {0.5 / 3, 100.0 / 3}},
                     .toplam = {0.5, 100}};

  const auto [ozet, dagilim] = maliyet_hesapla(urun.bom, {}, emek);

  // A third of 0.5 rounds to 0.17, and three of those would make 0.51, so the last row shows 0.16.
  // The odd cent of 100 goes to the first row.
  EXPECT_EQ(dagilim[0], (Row{"1", "", "", "Üretim", 1, 75, 0, 75, 0.17, 33.34}));
  EXPECT_EQ(dagilim[2], (Row{"3", "", "", "Üretim", 1, 75, 0, 75, 0.16, 33.33}));
  EXPECT_EQ(dagilim[3], (Row{"", "", "TOPLAM", "", "", 225, 0, 225, 0.5, 100}));
  EXPECT_EQ(ozet[7], (Row{"Gereken adam-gün", 0.5}));
  EXPECT_EQ(ozet[10], (Row{"İşçilik maliyeti (EUR)", 100}));
  EXPECT_EQ(ozet.size(), 13u) << "no note on a man-day cost that this labour does not use";
}

TEST(Maliyet, AnItemWithoutAWeightWeighsWhatItsChildrenDo) {
  test::UrunAgaci urun;
  Kalem& grup = urun.montaj(urun.kok(), {});
  urun.parca(grup, {.net_kg = 20});
  Kalem& motor = urun.satinalma(urun.montaj(grup, {}), {.net_kg = 5});
  urun.satinalma(motor, {.net_kg = 2});
  EXPECT_EQ(toplam_kg(grup), 25);
  // The count stops at the bought motor with its own 5 kg, which covers the 2 kg inside. Asked of
  // the motor itself, it takes what is bought below it.
  EXPECT_EQ(satinalma_kg(grup), 5);
  EXPECT_EQ(satinalma_kg(motor), 2);
  EXPECT_EQ(uretim_kg(grup), 20);

  // A stated zero counts as a weight, unlike a missing one, so the children are no longer summed;
  // 0 less the bought 5 would be negative.
  grup.net_kg = 0;
  EXPECT_EQ(toplam_kg(grup), 0);
  EXPECT_EQ(uretim_kg(grup), 0) << "never negative";
}

TEST(Maliyet, NothingIsDividedByZero) {
  test::UrunAgaci urun(/*kok_adedi=*/0);
  const auto ozet = maliyet_hesapla(urun.bom, {.kg_gun = 0}).ozet;
  ASSERT_EQ(ozet.size(), 14u);
  EXPECT_EQ(ozet[7], (Row{"Gereken adam-gün", 0}));
  // Cost per kilogram and per piece have no divisor in an empty tree with a root count of 0, so
  // their cells stay empty.
  EXPECT_EQ(ozet[11][1], nullopt);
  EXPECT_EQ(ozet[12][1], nullopt);
  EXPECT_EQ(ozet[13], (Row{"Not", "Adam-gün maliyeti girilmedi; maliyet sütunları 0"}));
}

}  // namespace
}  // namespace morvel::maliyet
