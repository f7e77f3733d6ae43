// A lock that threads and programs share through a file, for changes of files that several may make at once.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/error.h"

namespace morvel::os {

/// The logger that names a lock that is waited for.
inline constexpr std::string_view LOCK_LOG = "pelmora.kilit";

/// The lock was not had within its time limit; the message names the file and, where the system tells, its holder.
class LockTimeout : public SystemError {
 public:
  using SystemError::SystemError;
};

/// Holds an exclusive lock on the file `path` while it lives, waiting while another thread or program holds it. The
/// file is created when missing and stays: removed, a second holder could lock a new file of the same name while the
/// first still held the old one. A thread that holds the lock already passes at once, so locks of one thread nest.
/// A program that dies loses its locks; one that is stopped keeps them, so the wait has a limit.
class FileLock {
 public:
  /// How long a lock is waited for by default, in seconds.
  static constexpr double kTimeLimitS = 30;
  /// After this many seconds of waiting, the wait is logged with the lock's holder.
  static constexpr double kNoticeAfterS = 1;

  /// Fails with a SystemError that names the file when it cannot be made or locked, and with a LockTimeout when
  /// another holds it for longer than `time_limit_s`.
  explicit FileLock(const std::filesystem::path& path, double time_limit_s = kTimeLimitS);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace morvel::os
