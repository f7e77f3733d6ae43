// The lock that threads and programs share through a file.
#include "base/os/file_lock.h"

#include <thread>
#include <vector>

#include "base/error.h"
#include "base/number.h"
#include "base/os/files.h"
#include "support/common/fixtures.h"

namespace morvel {
namespace {

using FileLockTest = test::FreshData;

/// Reads a count from a file and writes it back one higher, slowly enough that unguarded turns would overlap.
void count_once(const fs::path& file) {
  const int seen = num::parse_int(os::read_file(file)).value_or(0);
  std::this_thread::yield();
  os::write_atomic(file, std::to_string(seen + 1));
}

TEST_F(FileLockTest, ThreadsThatReadAndWriteUnderItLoseNoTurn) {
  constexpr int kThreads = 6;
  constexpr int kTurns = 50;
  const fs::path count = write("count", "0");
  std::vector<std::jthread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int turn = 0; turn < kTurns; ++turn) {
        const os::FileLock lock(dir / "count.lock");
        count_once(count);
      }
    });
  }
  threads.clear();
  EXPECT_EQ(os::read_file(count), std::to_string(kThreads * kTurns));
}

TEST_F(FileLockTest, NestsInOneThreadAndStaysAsAFile) {
  const fs::path file = dir / "store.lock";
  {
    const os::FileLock outer(file);
    const os::FileLock inner(dir / "." / "store.lock");
    std::jthread other([&] {
      const os::FileLock own(dir / "other.lock");  // Another file does not wait.
    });
  }
  EXPECT_TRUE(os::is_file(file));
  std::jthread([&] { const os::FileLock again(file); }).join();  // Released when the outer one went.

  write("folder.lock/x", "");
  for (const fs::path& unlockable : {dir / "folder.lock", dir / "none" / "a.lock"}) {
    EXPECT_THROW(os::FileLock{unlockable}, SystemError) << unlockable;
  }
}

}  // namespace
}  // namespace morvel
