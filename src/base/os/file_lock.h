// A lock that threads and programs share through a file, for changes of files that several may make at once.
#pragma once

#include <filesystem>

namespace morvel::os {

/// Holds an exclusive lock on the file `path` while it lives, waiting while another thread or program holds it. The
/// file is created when missing and stays: removed, a second holder could lock a new file of the same name while the
/// first still held the old one. A thread that holds the lock already passes at once, so locks of one thread nest.
/// A program that dies loses its locks.
class FileLock {
 public:
  /// Fails with a SystemError that names the file when it cannot be made or locked.
  explicit FileLock(const std::filesystem::path& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace morvel::os
