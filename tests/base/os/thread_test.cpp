// The bounded pool for work that waits on child processes.
#include "base/os/thread.h"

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

}  // namespace
}  // namespace morvel
