// The process's one pool of threads, and the parallel steps on it.
#include "base/os/thread.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>

#include "support/common/expect.h"

namespace morvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Pool, GivesResultsInTheOrderAskedWhateverOrderTheyEnd) {
  const auto squares = os::map_parallel(200, 7, [](std::size_t i) { return i * i; });
  ASSERT_EQ(squares.size(), 200U);
  for (std::size_t i = 0; i < squares.size(); ++i) EXPECT_EQ(squares[i], i * i);

  EXPECT_THAT(os::map_parallel(3, 0, [](std::size_t i) { return static_cast<int>(i); }), ElementsAre(0, 1, 2));
  EXPECT_THAT(os::map_parallel(0, 4, [](std::size_t i) { return static_cast<int>(i); }), IsEmpty());
}

TEST(Pool, MakesEveryCallAndThrowsTheFailureOfTheLowestIndex) {
  std::mutex lock;
  std::set<std::size_t> made;
  const auto work = [&](std::size_t i) {
    {
      const std::lock_guard guard(lock);
      made.insert(i);
    }
    if (i == 40 || i == 9 || i == 77) throw std::runtime_error(std::to_string(i));
  };
  try {
    os::for_each_parallel(100, 4, work);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& hata) {
    EXPECT_STREQ(hata.what(), "9");
  }
  EXPECT_EQ(made.size(), 100U);
}

TEST(Pool, WorkInParallelWithinWorkInParallelEndsEvenWithEveryWorkerWaiting) {
  // More steps at once than the pool has workers, each of which waits on steps of its own: the waiting thread takes
  // what no worker is free for, so nothing waits for ever.
  const std::size_t outer = os::ThreadPool::shared().size() * 3;
  std::atomic<std::size_t> inner_made = 0;
  os::for_each_parallel(outer, outer, [&](std::size_t) {
    auto half = os::in_parallel([&] { os::for_each_parallel(10, 10, [&](std::size_t) { ++inner_made; }); });
    os::for_each_parallel(10, 10, [&](std::size_t) { ++inner_made; });
    half.get();
  });
  EXPECT_EQ(inner_made, outer * 20);
}

TEST(Pool, AStepStartedInParallelGivesItsResultOrFailureAndIsWaitedForAsItGoes) {
  EXPECT_EQ(os::in_parallel([] { return 6 * 7; }).get(), 42);
  auto fails = os::in_parallel([]() -> int { throw std::runtime_error("no"); });
  EXPECT_THROW(fails.get(), std::runtime_error);

  std::atomic<bool> ended = false;
  {
    const auto slow = os::in_parallel([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ended = true;
    });
  }
  EXPECT_TRUE(ended) << "what holds the caller's references never outlives them";
}

}  // namespace
}  // namespace morvel
