// What each operating system must supply; the rest of this folder is portable. Not for use outside `base`.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "base/os/process.h"

namespace morvel::os::native {

/// Turns a set `error` into the SystemError "action: path (reason)".
void check(std::error_code error, std::string_view action, const std::filesystem::path& path);
/// `errno` as an error code.
std::error_code last_errno();

enum class Access { kRead, kOverwrite, kAppend };

/// Opens a binary stream that no child inherits. Null, with `errno` set, on failure.
std::FILE* open_file(const std::filesystem::path& path, Access access);
std::error_code stat_file(const std::filesystem::path& path, std::uint64_t& size, std::int64_t& modified_ns);

/// What the system records of a regular file that changes whenever its bytes do: the file itself, its size, and the
/// times of its last write and of its last change of any kind. The change time is the system's own, which no program
/// can put back.
struct FileRecord {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  std::int64_t changed_ns = 0;  ///< Since the Unix epoch.

  bool operator==(const FileRecord&) const = default;
};
/// Fails for anything but a regular file, and where the system keeps no change time that a program cannot set.
std::error_code file_record(const std::filesystem::path& path, FileRecord& record);
/// Waits until the file's content is on the disk.
std::error_code flush_to_disk(const std::filesystem::path& path);
std::error_code replace_file(const std::filesystem::path& from, const std::filesystem::path& to);
/// Creates a folder that only this user can enter, and fails when the name is taken.
std::error_code make_private_dir(const std::filesystem::path& path);

/// Opens the file, creating it when missing, and takes an exclusive lock on all of it. The lock is another process's
/// or another handle's of this one alike, and ends with `unlock_file`, or when the process ends. While another holds
/// it, `wait` is called with the seconds waited so far, until it returns false: then the result is `timed_out`.
std::error_code lock_file(const std::filesystem::path& path, std::intptr_t& handle,
                          const std::function<bool(double seconds)>& wait);
void unlock_file(std::intptr_t handle) noexcept;
/// The process that holds a lock on the file, as its number and name ("4521 (morvel)"), where the system tells.
std::optional<std::string> lock_holder(const std::filesystem::path& path);

std::tm local_time(std::time_t time);

enum class ErrorRoute { kDiscard, kInherit, kMergeWithOutput, kOwnPipe };

/// A started child, in a group of its own, with our ends of its pipes. The destructor kills it.
class Child {
 public:
  /// A failed start is a SystemError.
  Child(const Command& command, ErrorRoute errors);
  ~Child();

  /// Waits up to `seconds` for a pipe to be ready. Then writes off the front of `input` and appends to `out` and
  /// `err`, as far as that goes without blocking. False when nothing happened.
  bool exchange(std::string_view& input, std::string& out, std::string& err, double seconds);
  bool input_open() const;
  /// Whether either output may still bring something.
  bool output_open() const;
  void close_input();

  int id() const;
  /// Negative after a crash; no value while the child runs.
  std::optional<int> exit_code();
  /// Ends the group and waits for the child.
  void kill();

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
};

}  // namespace morvel::os::native
