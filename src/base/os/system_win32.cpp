// Files, environment and facts about this process on Windows.
#include "base/os/native_win32.h"

// These need windows.h before them.
#include <fcntl.h>
#include <io.h>
#include <malloc.h>
#include <psapi.h>
#include <share.h>

#include <algorithm>
#include <chrono>

#include "base/error.h"
#include "base/os/native.h"
#include "base/os/system.h"
#include "base/random.h"

namespace morvel::os {
namespace native {
namespace {

// In ticks of 100 ns, this is the 11,644,473,600 seconds between the start of 1601 and the start
// of 1970.
constexpr std::uint64_t kTicksBeforeUnixEpoch = 116'444'736'000'000'000;  // Windows counts from 1601.
constexpr std::uint64_t kNanosecondsPerTick = 100;

// A failure is read from the thread's last error, so the call being judged must be the last system
// call before this one.
std::error_code error_of(BOOL succeeded) { return succeeded ? std::error_code() : last_error(); }

// The high half is widened before the shift, since a DWORD has no room for it: high 1 and low 5
// give 4,294,967,301.
std::uint64_t joined(DWORD high, DWORD low) { return std::uint64_t{high} << 32 | low; }

}  // namespace

std::FILE* open_file(const fs::path& path, Access access) {
  // The N keeps child processes from inheriting the file.
  const wchar_t* mode = access == Access::kRead ? L"rbN" : access == Access::kAppend ? L"abN" : L"wbN";
  return ::_wfsopen(path.c_str(), mode, _SH_DENYNO);
}

std::error_code stat_file(const fs::path& path, std::uint64_t& size, std::int64_t& modified_ns) {
  WIN32_FILE_ATTRIBUTE_DATA record{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &record)) return last_error();
  size = joined(record.nFileSizeHigh, record.nFileSizeLow);
  const std::uint64_t ticks = joined(record.ftLastWriteTime.dwHighDateTime, record.ftLastWriteTime.dwLowDateTime);
  // The subtraction is unsigned, and a time before 1970 wraps and comes back negative in the cast:
  // one tick before the epoch gives -100.
  modified_ns = static_cast<std::int64_t>((ticks - kTicksBeforeUnixEpoch) * kNanosecondsPerTick);
  return {};
}

// Every time that Windows keeps of a file can be set by a program, so no record here vouches for its bytes.
std::error_code file_record(const fs::path&, FileRecord&) { return std::make_error_code(std::errc::not_supported); }

std::error_code flush_to_disk(const fs::path& path) {
  // FlushFileBuffers needs a handle with write access, though nothing is written here.
  // OPEN_EXISTING makes a missing file an error instead of creating it.
  const Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // When the open failed, the flush is skipped and the last error is still that of CreateFileW.
  return error_of(file.is_open() && ::FlushFileBuffers(file.get()));
}

std::error_code replace_file(const fs::path& from, const fs::path& to) {
  // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails and is not turned into a copy.
  return error_of(::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

// The folder takes its access rules from its parent, and the temporary folder is the user's own.
std::error_code make_private_dir(const fs::path& path) { return error_of(::CreateDirectoryW(path.c_str(), nullptr)); }

std::error_code lock_file(const fs::path& path, std::intptr_t& handle, const std::function<bool(double)>& wait) {
  // Full sharing lets every contender open the file, so that they compete for the lock below and
  // not for the open.
  Handle file(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.is_open()) return last_error();
  const auto start = std::chrono::steady_clock::now();
  DWORD nap_ms = 2;
  constexpr DWORD kLongestNapMs = 100;
  for (;;) {
    // The zeroed offset and the largest length lock the whole range from byte 0, which works for
    // an empty file too.
    OVERLAPPED from_start{};
    if (::LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                     &from_start))
      break;
    // Only a lock held elsewhere is worth waiting for; any other error ends the attempt at once.
    if (::GetLastError() != ERROR_LOCK_VIOLATION) return last_error();
    // `wait` gets the seconds spent so far and is asked after each failed try, before the nap; if
    // it refuses the first time, the lock is tried just once.
    if (!wait(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()))
      return make_error_code(std::errc::timed_out);
    ::Sleep(nap_ms);
    // The naps run 2, 4, 8, 16, 32, 64 and then 100 ms.
    nap_ms = std::min(nap_ms * 2, kLongestNapMs);
  }
  // `handle` is set only on success. From here the caller owns the lock and must end it with
  // `unlock_file`.
  handle = reinterpret_cast<std::intptr_t>(file.get());
  file.release();
  return {};
}

// Windows does not tell who holds a lock.
std::optional<std::string> lock_holder(const fs::path&) { return std::nullopt; }

// Closing the handle ends its lock.
void unlock_file(std::intptr_t handle) noexcept { ::CloseHandle(reinterpret_cast<HANDLE>(handle)); }

std::tm local_time(std::time_t time) {
  std::tm fields{};
  ::localtime_s(&fields, &time);
  return fields;
}

}  // namespace native

namespace {

constexpr DWORD kLongestText = 32'768;  // Of a path, and of an environment variable.

}  // namespace

std::optional<std::string> env(std::string_view name) {
  const std::wstring variable = native::widen(name);
  std::wstring value(kLongestText, L'\0');
  ::SetLastError(ERROR_SUCCESS);
  const DWORD length = ::GetEnvironmentVariableW(variable.c_str(), value.data(), kLongestText);
  // A variable that is set but empty also has length 0, so the error, cleared before the call,
  // tells the two apart.
  if (length == 0 && ::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
  value.resize(length);
  return native::narrow(value);
}

void set_env(std::string_view name, const std::optional<std::string>& value) {
  // A null value removes the variable. A failed removal is ignored, and only a failed setting
  // throws.
  if (!::SetEnvironmentVariableW(native::widen(name).c_str(), value ? native::widen(*value).c_str() : nullptr) &&
      value) {
    throw SystemError("Ortam değişkeni ayarlanamadı: {}", name);
  }
}

fs::path home_dir() {
  if (const auto home = env("USERPROFILE"); home && !home->empty()) return to_path(*home);
  throw SystemError("Kullanıcı klasörü bulunamadı.");
}

fs::path program_path() {
  std::wstring path(kLongestText, L'\0');
  // The length is 0 on failure, which leaves the path empty for the check below.
  path.resize(::GetModuleFileNameW(nullptr, path.data(), kLongestText));
  if (path.empty()) native::check(native::last_error(), "Programın yeri bulunamadı", {});
  return path;
}

// Batch files are left out: Windows would pass their arguments through the command shell.
bool is_executable(const fs::path& path) {
  // The name alone decides, in any letter case; `program_at` tries the same two extensions.
  const fs::path extension = path.extension();
  return is_file(path) && (::_wcsicmp(extension.c_str(), L".exe") == 0 || ::_wcsicmp(extension.c_str(), L".com") == 0);
}

// Only an attempt tells what the access rules allow.
bool is_writable_dir(const fs::path& path) {
  // The random name and CREATE_NEW keep the probe from touching an existing file, and closing the
  // handle deletes it. A path that is no folder fails here as well.
  const fs::path probe = path / (random_hex() + ".tmp");
  return native::Handle(::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr))
      .is_open();
}

int process_id() { return static_cast<int>(::GetCurrentProcessId()); }

std::uint64_t peak_memory() {
  PROCESS_MEMORY_COUNTERS counters{};
  ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
  // Already in bytes, unlike the POSIX figure, which may need scaling.
  return counters.PeakWorkingSetSize;
}

void release_free_memory() noexcept { ::_heapmin(); }

// `_isatty` accepts any character device, not only a console.
bool stderr_is_terminal() { return ::_isatty(::_fileno(stderr)) != 0; }

// Call this before any input or output, as data already passed through the streams has been
// translated.
void use_binary_stdio() {
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
}

}  // namespace morvel::os
