// Files, environment and facts about this process on Linux and macOS.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

#include "base/error.h"
#include "base/os/files.h"
#include "base/os/native.h"
#include "base/os/system.h"

namespace morvel::os {
namespace native {
namespace {

std::error_code error_of(int status) { return status == 0 ? std::error_code() : last_errno(); }

}  // namespace

std::FILE* open_file(const fs::path& path, Access access) {
  return std::fopen(path.c_str(), access == Access::kRead ? "rbe" : access == Access::kAppend ? "abe" : "wbe");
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
std::error_code lock_file(const fs::path& path, std::intptr_t& handle) {
  constexpr mode_t kAsStores = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
  int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kAsStores);
  if (file < 0 && (errno == EACCES || errno == EROFS)) file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return last_errno();
  int status = 0;
  do {
    status = ::flock(file, LOCK_EX);
  } while (status != 0 && errno == EINTR);
  if (status != 0) {
    const std::error_code error = last_errno();
    ::close(file);
    return error;
  }
  handle = file;
  return {};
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

bool stderr_is_terminal() { return ::isatty(STDERR_FILENO) != 0; }

void use_binary_stdio() {}

}  // namespace morvel::os
