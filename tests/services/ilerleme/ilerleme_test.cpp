// The progress state and its estimates.
#include "services/ilerleme/ilerleme.h"

#include <nlohmann/json.hpp>
#include <thread>

#include "support/common/fixtures.h"

namespace morvel::ilerleme {
namespace {

TEST(Ilerleme, AnIdleClockStartsAtTheFirstReport) {
  test::FixedClock saat;
  sifirla(false);
  // These five seconds pass before any report and must not be counted.
  saat.advance(5);
  EXPECT_EQ(json::write(durum()),
            R"({"adim": "", "i": null, "n": null, "mesgul": false, "sure_s": 0.0, "kalan_s": null})");
  bildir("Okuma");
  saat.advance(1.26);
  // Time runs from the report, so 1.26 seconds are rounded to 1.3 and the idle five are left out.
  EXPECT_EQ(durum().sure_s, 1.3);
}

TEST(Ilerleme, AGivenEstimateCountsDownToZero) {
  test::FixedClock saat;
  sifirla(true, 600);
  bildir("Levha nesting", 5, 10);
  saat.advance(100);
  EXPECT_EQ(durum().kalan_s, 500);
  saat.advance(550);
  // 650 of the 600 seconds have passed; the estimate stops at 0 and does not turn negative.
  EXPECT_EQ(durum().kalan_s, 0);
}

TEST(Ilerleme, WithoutOneTheCurrentStepIsExtrapolated) {
  test::FixedClock saat;
  sifirla(true, 0);
  bildir("Okuma");
  saat.advance(100);
  bildir("Levha nesting", 1, 10);
  saat.advance(30);
  // The step has only its first report, so there is no progress yet to measure by.
  EXPECT_EQ(durum().kalan_s, std::nullopt);
  bildir("Levha nesting", 3, 10);
  // The step has taken 30 seconds for 3 of 10, so the other 7 need 70. The 100 seconds of "Okuma"
  // do not enter into it.
  EXPECT_EQ(durum().kalan_s, 70);
  bitir();
  EXPECT_EQ(json::write(durum()),
            R"({"adim": "Levha nesting", "i": 3, "n": 10, "mesgul": false, "sure_s": 130.0, "kalan_s": 70})");
}

TEST(Ilerleme, APollNeverMixesTwoReports) {
  sifirla();
  // The first report is made before the thread starts, so `i` has a value in whatever the loop
  // reads.
  bildir("0", 0);
  std::thread yazan([] {
    for (int i = 1; i < 20000; ++i) bildir(std::to_string(i), i);
    bitir();
  });
  // Each report gives the same number as text and as count, so a state mixed from two would
  // differ. The loop ends when bitir() clears `mesgul`.
  for (auto an = durum(); an.mesgul; an = durum()) EXPECT_EQ(an.adim, std::to_string(an.i.value()));
  yazan.join();
}

}  // namespace
}  // namespace morvel::ilerleme
