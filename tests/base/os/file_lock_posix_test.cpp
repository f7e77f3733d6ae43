// Lock files in a data directory that several users share.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "base/os/file_lock.h"
#include "base/os/files.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel {
namespace {

using SharedLock = test::FreshData;

/// The mode bits of the file.
mode_t mode_of(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0);
  return status.st_mode & 0777;
}

/// Whether a lock can be taken in a child process of another user, that may only read the file. Without root the
/// child stays this user, for whom the read-only file is just as closed.
bool others_can_lock(const fs::path& file) {
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
    try {
      const os::FileLock lock(file);
      ::_exit(0);
    } catch (...) {
      ::_exit(1);
    }
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SharedLock, TakesTheUmaskAsAStoreDoesAndLocksForWhoMayOnlyRead) {
  const mode_t previous = ::umask(002);
  { const os::FileLock lock(dir / "store.json.kilit"); }
  os::write_file(dir / "store.json", "{}");
  ::umask(previous);
  EXPECT_EQ(mode_of(dir / "store.json.kilit"), 0664);
  EXPECT_EQ(mode_of(dir / "store.json.kilit"), mode_of(dir / "store.json"));

  // One who may only read the folder and the lock file still takes the lock.
  for (fs::path folder = dir.path(); folder != folder.root_path(); folder = folder.parent_path()) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0 && status.st_uid == ::geteuid() && !(status.st_mode & S_ISVTX)) {
      ::chmod(folder.c_str(), 0755);
    }
  }
  ::chmod((dir / "store.json.kilit").c_str(), 0444);
  EXPECT_TRUE(others_can_lock(dir / "store.json.kilit"));
}

/// A child process that takes the lock and stops, as a run does on Ctrl-Z; killed when this ends.
class StoppedHolder {
 public:
  explicit StoppedHolder(const fs::path& file) : pid_(::fork()) {
    if (pid_ == 0) {
      [&]() noexcept {
        const os::FileLock lock(file);
        ::raise(SIGSTOP);
        ::_exit(0);
      }();
    }
    int status = 0;
    ::waitpid(pid_, &status, WUNTRACED);
    stopped_ = WIFSTOPPED(status);
  }
  ~StoppedHolder() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  StoppedHolder(const StoppedHolder&) = delete;
  StoppedHolder& operator=(const StoppedHolder&) = delete;

  pid_t pid() const { return pid_; }
  bool stopped() const { return stopped_; }

 private:
  pid_t pid_;
  bool stopped_ = false;
};

TEST_F(SharedLock, AStoppedHolderIsWaitedForOnlyUpToTheLimitAndNamed) {
  const fs::path file = dir / "store.json.kilit";
  {
    const StoppedHolder holder(file);
    ASSERT_TRUE(holder.stopped());
    EXPECT_ERROR(os::FileLock(file, 0.2), os::LockTimeout,
                 testing::AllOf(testing::HasSubstr("store.json.kilit"),
                                testing::HasSubstr(fmt::format("tutan süreç {} (", holder.pid()))));
  }
  // A holder that is gone has let go.
  const os::FileLock lock(file, 0.2);
}

}  // namespace
}  // namespace morvel
