// The usage pulse.
#include "services/nabiz/nabiz.h"

#include <gtest/gtest.h>

#include <future>

namespace morvel::nabiz {
namespace {

TEST(Nabiz, SendsOnlyAfterRecentActivityAndWhileSwitchedOn) {
  int gonderilen = 0;
  bool acik = true;
  // This sender always succeeds and counts its calls, so the last check can tell a skipped round
  // from a failed one.
  Nabiz nabiz([&] { return ++gonderilen > 0; }, ARALIK, [&] { return acik; });
  EXPECT_FALSE(nabiz.adim(100));
  nabiz.etkin(1000);
  EXPECT_TRUE(nabiz.adim(1300));
  EXPECT_FALSE(nabiz.adim(1300.5));
  acik = false;
  // The activity at 1000 is just a second old here, so it is the switch that holds the pulse back.
  EXPECT_FALSE(nabiz.adim(1001));
  EXPECT_EQ(gonderilen, 1);
}

TEST(Nabiz, AFailedSendIsTriedAgainInTheNextRound) {
  int deneme = 0;
  // The first call throws, the second returns false and the third true. The int shows that a
  // sender may throw something other than a std::exception without ending the round's caller.
  Nabiz nabiz([&] { return ++deneme == 1 ? throw 42 : deneme == 3; });
  // Activity is reported once only: a failed round must not use it up.
  nabiz.etkin();
  EXPECT_FALSE(nabiz.adim());
  EXPECT_FALSE(nabiz.adim());
  EXPECT_TRUE(nabiz.adim());
}

TEST(Nabiz, ARoundMayOutlastItsOwner) {
  std::promise<void> sahip_gitti;
  const auto basladi = std::make_shared<std::promise<void>>();
  auto bitti = std::make_shared<std::promise<void>>();
  auto son = bitti->get_future();
  {
    // The promise is moved in, so the sender and its copies are all that keep it alive.
    const auto gonder = [basladi, bitti = std::move(bitti), bekle = sahip_gitti.get_future().share()] {
      basladi->set_value();
      bekle.wait();
      return true;
    };
    Nabiz nabiz(gonder, 1);
    // A time this far ahead keeps the activity recent by the real clock that the thread goes by.
    nabiz.etkin(1e18);
    nabiz.baslat();
    // The owner may go only once the thread is inside the sender, or the test would not cover a
    // round in progress.
    basladi->get_future().wait();
  }
  // The owner is gone and the future is still not ready, so the thread still holds the sender.
  EXPECT_EQ(son.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  sahip_gitti.set_value();
  // The promise breaks when the thread lets go of the sender, which alone holds it.
  EXPECT_THROW(son.get(), std::future_error);
}

}  // namespace
}  // namespace morvel::nabiz
