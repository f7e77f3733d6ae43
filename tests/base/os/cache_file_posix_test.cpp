// Cache entries written by programs that are killed while they write, and swept by the next.
#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <random>

#include "base/os/files.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel {
namespace {

using CacheWriters = test::FreshData;

constexpr std::size_t kEntryBytes = 200'000;
constexpr std::size_t kEntryStep = 1'000;

/// One letter many times over, so that an entry cut short or mixed from two writes shows.
std::string entry_bytes(int writer, int round) {
  return std::string(kEntryBytes + kEntryStep * (round % 50), static_cast<char>('a' + (writer + round) % 26));
}

bool whole(const std::string& bytes) {
  return bytes.size() >= kEntryBytes && (bytes.size() - kEntryBytes) % kEntryStep == 0 &&
         std::ranges::all_of(bytes, [&](char c) { return c == bytes.front(); });
}

TEST_F(CacheWriters, KilledAtRandomLeaveNoStagingFileAfterTheNextSweepAndNoHalfEntry) {
  constexpr int kWriters = 12;
  constexpr int kEntries = 4;
  std::vector<pid_t> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t child = ::fork();
    if (child == 0) {
      try {
        for (int round = 0;; ++round) {
          os::write_cache_file(dir / fmt::format("e{}.bin", round % kEntries), entry_bytes(writer, round));
        }
      } catch (...) {
        ::_exit(1);  // A sweep took what it was writing.
      }
    }
    ASSERT_GT(child, 0);
    writers.push_back(child);
  }
  // Sweeps run while the others write, and each writer is killed wherever it is.
  std::mt19937 random(56);
  std::uniform_int_distribution<int> wait_us(0, 20'000);
  for (const pid_t writer : writers) {
    os::sweep_cache(dir.path());
    ::usleep(static_cast<useconds_t>(wait_us(random)));
    ::kill(writer, SIGKILL);
  }
  for (const pid_t writer : writers) {
    int status = 0;
    ::waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "a writer failed while another swept";
  }

  os::sweep_cache(dir.path());
  for (const fs::path& file : os::list_files_below(dir.path())) {
    const std::string name = os::to_text(file.filename());
    EXPECT_TRUE(name.size() == 6 && name.starts_with("e") && name.ends_with(".bin")) << name;
    EXPECT_TRUE(whole(os::read_file(file))) << name;
  }
}

}  // namespace
}  // namespace morvel
