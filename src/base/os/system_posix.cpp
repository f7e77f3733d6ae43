// Files, environment and facts about this process on Linux and macOS.
#include <fcntl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fmt/core.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

#include "base/error.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/os/native.h"
#include "base/os/system.h"

namespace morvel::os {
namespace native {
namespace {

std::error_code error_of(int status) { return status == 0 ? std::error_code() : last_errno(); }

}  // namespace

// A reader opens without waiting, so that a pipe or a device whose other end nobody holds cannot hold it, and takes
// only a regular file.
std::FILE* open_file(const fs::path& path, Access access) {
  if (access != Access::kRead) return std::fopen(path.c_str(), access == Access::kAppend ? "abe" : "wbe");
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file < 0) return nullptr;
  struct stat record {};
  if (::fstat(file, &record) != 0 || !S_ISREG(record.st_mode) ||
      ::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int error = S_ISREG(record.st_mode) ? errno : EINVAL;
    ::close(file);
    errno = error;
    return nullptr;
  }
  std::FILE* stream = ::fdopen(file, "rb");
  if (!stream) {
    const int error = errno;
    ::close(file);
    errno = error;
  }
  return stream;
}

std::error_code stat_file(const fs::path& path, std::uint64_t& size, std::int64_t& modified_ns) {
  struct stat record {};
  if (::stat(path.c_str(), &record) != 0) return last_errno();
#ifdef __APPLE__
  const timespec modified = record.st_mtimespec;
#else
  const timespec modified = record.st_mtim;
#endif
  size = static_cast<std::uint64_t>(record.st_size);
  // Unsigned, so that a file dated centuries ahead wraps and does not overflow.
  modified_ns =
      static_cast<std::int64_t>(static_cast<std::uint64_t>(modified.tv_sec) * 1'000'000'000 + modified.tv_nsec);
  return {};
}

std::error_code file_record(const fs::path& path, FileRecord& record) {
  struct stat found {};
  if (::stat(path.c_str(), &found) != 0) return last_errno();
  if (!S_ISREG(found.st_mode)) return std::make_error_code(std::errc::not_supported);
#ifdef __APPLE__
  const timespec modified = found.st_mtimespec;
  const timespec changed = found.st_ctimespec;
#else
  const timespec modified = found.st_mtim;
  const timespec changed = found.st_ctim;
#endif
  const auto nanoseconds = [](timespec time) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec);
  };
  record = {static_cast<std::uint64_t>(found.st_dev), static_cast<std::uint64_t>(found.st_ino),
            static_cast<std::uint64_t>(found.st_size), nanoseconds(modified), nanoseconds(changed)};
  return {};
}

std::error_code flush_to_disk(const fs::path& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return last_errno();
  const std::error_code error = error_of(::fsync(file));
  ::close(file);
  // Some network file systems cannot flush; the file itself is sound there.
  return error == std::errc::invalid_argument || error == std::errc::not_supported ? std::error_code() : error;
}

std::error_code replace_file(const fs::path& from, const fs::path& to) {
  return error_of(::rename(from.c_str(), to.c_str()));
}

std::error_code make_private_dir(const fs::path& path) { return error_of(::mkdir(path.c_str(), S_IRWXU)); }

// flock, not fcntl: a lock of fcntl belongs to the process, so a second thread would pass it, and closing any other
// descriptor of the file would drop it. flock needs no write access, so the lock file of a data directory shared by
// several users serves one who may only read it; it is made with the mode that the umask gives the stores beside it.
std::error_code lock_file(const fs::path& path, std::intptr_t& handle, const std::function<bool(double)>& wait) {
  constexpr mode_t kAsStores = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
  int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kAsStores);
  if (file < 0 && (errno == EACCES || errno == EROFS)) {
    const std::error_code refused = last_errno();
    file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Where there is no lock file to share, the cause is what kept this user from making one.
    if (file < 0) return errno == ENOENT ? refused : last_errno();
  }
  if (file < 0) return last_errno();
  const auto start = std::chrono::steady_clock::now();
  // Short naps at first, for the lock that is held for a moment; longer ones for a holder that has stopped.
  auto nap = std::chrono::milliseconds(2);
  constexpr auto kLongestNap = std::chrono::milliseconds(100);
  std::error_code error;
  while (::flock(file, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      error = last_errno();
      break;
    }
    if (!wait(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count())) {
      error = make_error_code(std::errc::timed_out);
      break;
    }
    std::this_thread::sleep_for(nap);
    nap = std::min(nap * 2, kLongestNap);
  }
  if (error) {
    ::close(file);
    return error;
  }
  handle = file;
  return {};
}

// Linux lists every lock in /proc/locks, by the device and inode of its file: "1: FLOCK ADVISORY WRITE 4521
// fd:01:1318463 0 EOF". A line with "->" is a process that waits for it.
std::optional<std::string> lock_holder(const fs::path& path) {
  struct stat record {};
  if (::stat(path.c_str(), &record) != 0) return std::nullopt;
  std::ifstream locks("/proc/locks");
  const std::string file = fmt::format("{:02x}:{:02x}:{}", major(record.st_dev), minor(record.st_dev), record.st_ino);
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid, id;
    fields >> number >> kind;
    if (kind == "->") continue;
    fields >> mode >> access >> pid >> id;
    if (id != file || !num::parse_int64(pid)) continue;
    std::string name;
    std::getline(std::ifstream("/proc/" + pid + "/comm"), name);
    return name.empty() ? pid : fmt::format("{} ({})", pid, name);
  }
  return std::nullopt;
}

void unlock_file(std::intptr_t handle) noexcept { ::close(static_cast<int>(handle)); }

std::tm local_time(std::time_t time) {
  std::tm fields{};
  ::localtime_r(&time, &fields);
  return fields;
}

}  // namespace native

std::optional<std::string> env(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void set_env(std::string_view name, const std::optional<std::string>& value) {
  const std::string variable(name);
  if ((value ? ::setenv(variable.c_str(), value->c_str(), 1) : ::unsetenv(variable.c_str())) != 0) {
    throw SystemError("Ortam değişkeni ayarlanamadı: {}", name);
  }
}

fs::path home_dir() {
  if (const auto home = env("HOME"); home && !home->empty()) return *home;
  char texts[16 * 1024];
  passwd record{};
  passwd* found = nullptr;
  ::getpwuid_r(::getuid(), &record, texts, sizeof texts, &found);
  if (!found) throw SystemError("Kullanıcı klasörü bulunamadı.");
  return found->pw_dir;
}

fs::path program_path() {
#ifdef __APPLE__
  std::uint32_t size = 0;
  _NSGetExecutablePath(nullptr, &size);
  std::string path(size, '\0');
  _NSGetExecutablePath(path.data(), &size);
  return resolve(path.c_str());
#else
  constexpr char kLink[] = "/proc/self/exe";
  std::error_code error;
  fs::path path = fs::read_symlink(kLink, error);
  native::check(error, "Programın yeri bulunamadı", kLink);
  return path;
#endif
}

bool is_executable(const fs::path& path) { return is_file(path) && ::access(path.c_str(), X_OK) == 0; }

bool is_writable_dir(const fs::path& path) { return is_dir(path) && ::access(path.c_str(), W_OK | X_OK) == 0; }

int process_id() { return ::getpid(); }

std::uint64_t peak_memory() {
  constexpr std::uint64_t kBytesPerUnit = kPlatform == Platform::kMacOs ? 1 : 1024;
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::uint64_t>(usage.ru_maxrss) * kBytesPerUnit;
}

void release_free_memory() noexcept {
#ifdef __GLIBC__
  ::malloc_trim(0);
#endif
}

bool stderr_is_terminal() { return ::isatty(STDERR_FILENO) != 0; }

void use_binary_stdio() {}

}  // namespace morvel::os
