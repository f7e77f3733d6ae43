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

/// Why a lock cannot be taken in a child process of another user, that may only read the file; empty where it can.
/// Without root the child stays this user, for whom the read-only file is just as closed.
std::string why_others_cannot_lock(const fs::path& file) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
    try {
      const os::FileLock lock(file);
      ::_exit(0);
    } catch (const std::exception& error) {
      const std::string_view message = error.what();
      [[maybe_unused]] const ssize_t written = ::write(pipe[1], message.data(), message.size());
      ::_exit(1);
    }
  }
  ::close(pipe[1]);
  std::string message;
  char piece[256];
  for (ssize_t got; (got = ::read(pipe[0], piece, sizeof piece)) > 0;) message.append(piece, got);
  ::close(pipe[0]);
  int status = -1;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  return message.empty() ? "failed" : message;
}

/// Lets other users into the test's folders, as a shared data directory is.
void open_to_others(const fs::path& dir) {
  for (fs::path folder = dir; folder != folder.root_path(); folder = folder.parent_path()) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0 && status.st_uid == ::geteuid() && !(status.st_mode & S_ISVTX)) {
      ::chmod(folder.c_str(), 0755);
    }
  }
}

TEST_F(SharedLock, TakesTheUmaskAsAStoreDoesAndLocksForWhoMayOnlyRead) {
  const mode_t previous = ::umask(002);
  { const os::FileLock lock(dir / "store.json.kilit"); }
  os::write_file(dir / "store.json", "{}");
  ::umask(previous);
  EXPECT_EQ(mode_of(dir / "store.json.kilit"), 0664);
  EXPECT_EQ(mode_of(dir / "store.json.kilit"), mode_of(dir / "store.json"));

  // One who may only read the folder and the lock file still takes the lock.
  open_to_others(dir.path());
  ::chmod((dir / "store.json.kilit").c_str(), 0444);
  EXPECT_EQ(why_others_cannot_lock(dir / "store.json.kilit"), "");

  // Where no lock file is there yet, the cause is the permission, not the missing file.
  const fs::path closed = os::make_dirs(dir / "salt okunur");
  ::chmod(closed.c_str(), 0555);
  EXPECT_EQ(why_others_cannot_lock(closed / "projeler.json.kilit"),
            "Dosya kilitlenemedi: " + os::to_text(closed / "projeler.json.kilit") + " (Permission denied)");
  ::chmod(closed.c_str(), 0755);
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
