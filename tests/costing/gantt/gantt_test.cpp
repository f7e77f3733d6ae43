// The production plan and its calendar.
#include "costing/gantt/gantt.h"

#include <climits>
#include <cmath>

#include "support/common/expect.h"
#include "support/urun/urun.h"

namespace morvel::gantt {
namespace {

// Plans assembly groups onto people's lanes and turns the fractional working days into dates. A
// plan from gantt_planla feeds the table, the summary and the list of days, and the last two need
// the parameters it was made with. Tests start on a Friday, so the very next working day already
// has to step over a weekend, to Monday the 10th.
constexpr Date kCuma{2025, 3, 7};

// The bought part has a weight too, yet it must not become a task: three groups give a plan of
// three.
Bom gruplar(std::initializer_list<double> agirliklar) {
  test::UrunAgaci urun;
  for (const double kg : agirliklar) urun.montaj(urun.kok(), {.objekt_id = "M", .ad = "Grup", .net_kg = kg});
  urun.satinalma(urun.kok(), {.net_kg = 12.5});
  // A member of a local object is not moved by a plain return, so without std::move the tree would
  // be copied.
  return std::move(urun.bom);
}

TEST(IsGunu, AgreesWithCountingOnACalendarFromEveryWeekday) {
  for (int kayma = 0; kayma < 7; ++kayma) {
    const Date baslangic = kCuma.plus_days(kayma);
    int sira = 0;
    for (Date gun = baslangic; sira < 30; gun = gun.plus_days(1)) {
      if (gun.is_weekend()) continue;
      // Number 0 is the first working day on or after the start, so a start on Saturday the 8th
      // gives Monday the 10th.
      EXPECT_EQ(is_gunu_ekle(baslangic, sira++), gun) << baslangic.iso();
    }
  }
  // A negative offset counts as 0, and a fraction is rounded up to the next whole day.
  EXPECT_EQ(is_gunu_ekle(kCuma, -3), kCuma);
  EXPECT_EQ(is_gunu_ekle(kCuma, 0.5), (Date{2025, 3, 10}));
}

TEST(Gantt, EachGroupGoesToThePersonWhoIsFreeFirst) {
  const GanttParametreleri iki_kisi{2, kCuma};
  const auto plan = gantt_planla(gruplar({150, 75, 37.5}), {}, iki_kisi);

  // At 75 kg a day the groups take 2, 1 and 0.5 days. Lane 2 is free at 1 and lane 1 at 2, so the
  // third group goes to lane 2. A task that ends exactly at 1 still finishes on the Friday, since
  // the next day is not begun.
  EXPECT_EQ(gantt_tablosu(plan), (std::vector<Row>{
                                     {"1", "M", "Grup", 1, 150, 2, 1, "2025-03-07", "2025-03-10", 0, 2},
                                     {"2", "M", "Grup", 1, 75, 1, 2, "2025-03-07", "2025-03-07", 0, 1},
                                     {"3", "M", "Grup", 1, 37.5, 0.5, 2, "2025-03-10", "2025-03-10", 1, 1.5},
                                 }));
  EXPECT_EQ(gantt_ozeti(plan, iki_kisi, {}), (std::vector<Row>{{"Kişi (paralel hat)", 2},
                                                               {"Günlük üretim (kg / kişi / gün)", 75},
                                                               {"Başlangıç", "2025-03-07"},
                                                               {"Toplam iş günü (takvim)", 2},
                                                               {"Bitiş (iş günü)", "2025-03-10"},
                                                               {"Toplam adam-gün", 3.5},
                                                               {"Görev sayısı", 3},
                                                               {"Hat 1 yükü (adam-gün)", 2},
                                                               {"Hat 2 yükü (adam-gün)", 1.5}}));
  EXPECT_THAT(gantt_gunleri(plan, iki_kisi), testing::ElementsAre(kCuma, Date{2025, 3, 10}));
}

TEST(Gantt, LanesAreAtLeastOneAndTheLowestOfEqualsWins) {
  const auto hatlar = [](int kisi, double kg_gun) {
    std::vector<int> sonuc;
    for (const Gorev& gorev : gantt_planla(gruplar({75, 75, 30}), {.kg_gun = kg_gun}, {kisi, kCuma})) {
      sonuc.push_back(gorev.hat);
    }
    return sonuc;
  };
  EXPECT_THAT(hatlar(0, 75), testing::ElementsAre(1, 1, 1));
  EXPECT_THAT(hatlar(2, 75), testing::ElementsAre(1, 2, 1));
  EXPECT_THAT(hatlar(INT_MAX, 75), testing::ElementsAre(1, 2, 3));
  // Without durations no lane gets busier, so each tie goes to lane 1.
  EXPECT_THAT(hatlar(3, 0), testing::ElementsAre(1, 1, 1)) << "tasks without a duration";
}

TEST(Gantt, LabourTimedByOperationPlansItsOwnManDaysAlsoForAGroupWithoutWeight) {
  // The groups of 150, 0 and 37.5 kg and the bought part take 0.5, 0.25, 0 and 0 man-days by their operations.
  const maliyet::IsEmegi emek{.gruplar = {{0.5, 0}, {0.25, 0}, {0, 0}, {0, 0}}, .toplam = {0.75, 0}};
  // By weight the first group would take 2 days and the second none; with the labour passed in,
  // the weights no longer decide.
  const auto plan = gantt_planla(gruplar({150, 0, 37.5}), {}, {1, kCuma}, &emek);
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[0].adam_gun, 0.5);
  EXPECT_EQ(plan[1].adam_gun, 0.25);
  EXPECT_EQ(plan[2].adam_gun, 0);
  EXPECT_EQ(plan[2].bit_gun, 0.75);
}

TEST(Gantt, TenTenthsAreOneDay) {
  const auto plan = gantt_planla(gruplar({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 10}), {.kg_gun = 10}, {1, kCuma});
  // Ten additions of 0.1 give slightly less than 1 in floating point. This confirms that the case
  // really arises, since the dates must treat the sum as a full day.
  ASSERT_LT(plan[10].bas_gun, 1);
  EXPECT_EQ(plan[9].bit_tarih, kCuma);
  EXPECT_EQ(plan[10].bas_tarih, (Date{2025, 3, 10}));
}

TEST(Gantt, AnEmptyPlanHasAStartButNoFinish) {
  const GanttParametreleri cumartesi{1, {2025, 3, 8}};
  const auto plan = gantt_planla(gruplar({0}), {}, cumartesi);
  const auto ozet = gantt_ozeti(plan, cumartesi, {});
  // The summary has seven fixed rows, and with no work no lane row follows them.
  ASSERT_EQ(ozet.size(), 7u);
  EXPECT_EQ(ozet[2][1], "2025-03-10");
  EXPECT_EQ(ozet[4][1], "");
  EXPECT_TRUE(gantt_gunleri(plan, cumartesi).empty());
}

TEST(Gantt, APlanBeyondTheCalendarIsRefused) {
  // At 75 kg a day 2e8 kg takes about 2.7 million working days, more than remain until the year
  // 9999. Infinity and NaN have to end in the same error.
  for (const double kg : {2e8, 1e300, HUGE_VAL, std::nan("")}) {
    EXPECT_ERROR(gantt_planla(gruplar({kg}), {}, {1, kCuma}), InvalidValue, testing::HasSubstr("9999")) << kg;
  }
  EXPECT_EQ(is_gunu_ekle({9999, 12, 30}, 1), (Date{9999, 12, 31}));
  // 31 December 9999 is a Friday and the last date there is, so a second working day has nowhere
  // to go.
  EXPECT_THROW(is_gunu_ekle({9999, 12, 30}, 2), InvalidValue);
}

}  // namespace
}  // namespace morvel::gantt
