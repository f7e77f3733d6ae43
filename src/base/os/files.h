// Files and folders. Every failure is a SystemError that names the path, unless a function says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvel {
namespace fs = std::filesystem;
}  // namespace morvel

namespace morvel::os {

/// Between paths and UTF-8 text. The standard conversions use the local code page on Windows, so use these.
fs::path to_path(std::string_view text);
std::string to_text(const fs::path& path);
/// The extension with its point, in lower case, for telling a file's kind: "Parça.STEP" gives ".step".
std::string lower_extension(const fs::path& path);

/// `path` with `suffix` added to its whole name: "a.json" and ".tmp" give "a.json.tmp".
fs::path with_appended(fs::path path, std::string_view suffix);
/// The absolute path with links, "." and ".." resolved as far as it exists. Never fails.
fs::path resolve(const fs::path& path);

/// These three never fail: what cannot be examined is not there.
bool exists(const fs::path& path);
bool is_file(const fs::path& path);
bool is_dir(const fs::path& path);
/// Whether the path is there as something that is neither a regular file nor a folder: a pipe, a device or a socket,
/// which a reader could wait on for ever. Such a file is never opened for reading.
bool is_special(const fs::path& path);
/// Where the link at `path` leads, as the link spells it; nothing where the path is no link. Never fails.
std::optional<fs::path> link_target(const fs::path& path);
/// Whether an absolute path with its links resolved lies in one of the operating system's own folders (/etc, /proc,
/// /dev, /usr and the like on POSIX), which hold no file of a customer's job.
bool in_system_folder(const fs::path& resolved);
/// Why a reader cannot take the path for a regular file, in the words the user sees ("bulunamadı", "bir klasör, dosya
/// değil", "normal bir dosya değil", "kendine dönen bir bağlantı"); empty for a regular file.
std::string_view not_a_file_reason(const fs::path& path);

/// The entries of a folder, sorted by name; none when it is missing or unreadable.
std::vector<fs::path> list_dir(const fs::path& folder);
/// The files at any depth, sorted by path. Links to folders and unreadable folders are passed over.
std::vector<fs::path> list_files_below(const fs::path& folder);

/// Creates the folder and its parents where missing, and gives it back. An empty path is the working folder.
fs::path make_dirs(const fs::path& folder);
/// Renames, replacing a file at `to`.
void rename(const fs::path& from, const fs::path& to);
/// Copies a file over `to`, or a folder with all it holds.
void copy(const fs::path& from, const fs::path& to);
/// Removes a file or an empty folder; false when there was none.
bool remove(const fs::path& path);
/// Removes a file or a folder with all it holds, as far as it can. Never fails.
void discard(const fs::path& path) noexcept;
/// Sets the modification time of an existing file to now.
void touch(const fs::path& path);
/// Lets the owner, and nobody else, read, write and run the file.
void make_executable(const fs::path& path);

/// The file's bytes, or only the first `max_bytes` of them.
std::string read_file(const fs::path& path, std::size_t max_bytes = SIZE_MAX);
/// Hands the file's bytes to `take` in order, a piece at a time, so that a large file is never held whole.
void read_pieces(const fs::path& path, const std::function<void(std::string_view piece)>& take);
/// Creates or overwrites the file in place. For anything that a user keeps, prefer write_atomic.
void write_file(const fs::path& path, std::string_view bytes);
/// Writes beside the target, flushes to disk and renames: a crash leaves the whole old or the whole new file.
/// The file in between is `staging`, or by default has a name of its own, so that writers cannot disturb each other.
void write_atomic(const fs::path& path, std::string_view bytes, const fs::path& staging = {});
/// The same for a file of several pieces, written one after the other, so that they need not be joined first.
void write_atomic(const fs::path& path, std::span<const std::string_view> pieces, const fs::path& staging = {});

/// write_atomic for the entries of a cache on disk, which runs that may be killed write side by side. While the file
/// is staged, its writer holds a lock on a mark beside it, so that `sweep_cache` tells the staging file of a writer
/// that was killed from that of one that still writes. An entry that carries a check sum of its own need not wait for
/// the disk (`flush`): a power cut that tears it leaves no entry that its reader takes. An entry that holds the bytes
/// already stays as it is.
void write_cache_file(const fs::path& path, std::string_view bytes, bool flush = true);
/// Removes, in `folder` and at any depth below it, the staging files of write_cache_file and the work folders of
/// CacheWorkDir whose owners are dead, with their marks. One whose owner lives, and every other file, stays; what
/// cannot be removed stays too.
void sweep_cache(const fs::path& folder);

/// A file written piece by piece.
class OutputFile {
 public:
  enum class Mode { kOverwrite, kAppend };

  /// Creates the file when it is missing.
  explicit OutputFile(fs::path path, Mode mode = Mode::kOverwrite);

  void write(std::string_view bytes);
  /// Hands what was written to the system, so that other readers see it.
  void flush();
  /// Reports what could not be written. Without this call the file is closed silently.
  void close();

 private:
  fs::path path_;
  std::unique_ptr<std::FILE, void (*)(std::FILE*)> file_;
};

/// An atomic replace for writers that want a path: write and close `path()`, then `commit()`.
/// Without the commit the staged file is removed and the target stays as it was.
class StagedFile {
 public:
  /// `staging` is as for write_atomic.
  explicit StagedFile(fs::path target, fs::path staging = {});
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  const fs::path& path() const { return staging_; }
  /// Flushes the staged file to disk, unless told not to, and renames it to the target.
  void commit(bool flush = true);

  /// The staging files beside `target` that this class named for it and that no writer committed or removed: those of
  /// writers that were killed. They are nobody's only where every writer stages under a lock that the caller holds.
  static std::vector<fs::path> left_behind(const fs::path& target);

 private:
  fs::path target_;
  fs::path staging_;
  bool committed_ = false;
};

/// A new private folder that is removed, with all it holds, when this object goes.
class TempDir {
 public:
  /// In `parent`, by default the system's temporary folder.
  explicit TempDir(std::string_view prefix = "morvel-", const fs::path& parent = {});
  ~TempDir();
  TempDir(TempDir&& other) noexcept;
  TempDir& operator=(TempDir&& other) noexcept;

  const fs::path& path() const { return path_; }
  fs::path operator/(const fs::path& name) const { return path_ / name; }
  /// Gives the folder up, so that it stays.
  fs::path release();

 private:
  fs::path path_;
};

/// A private folder for one run's work in a cache, removed with all it holds when this object goes. While it lives
/// its owner holds a mark beside it locked, as a writer of `write_cache_file` does, so that `sweep_cache` removes the
/// folder of a run that was killed, and that one alone.
class CacheWorkDir {
 public:
  /// In `parent`, named by `prefix` and a random part.
  CacheWorkDir(std::string_view prefix, const fs::path& parent);
  ~CacheWorkDir();
  CacheWorkDir(CacheWorkDir&&) noexcept;
  CacheWorkDir& operator=(CacheWorkDir&&) noexcept;

  const fs::path& path() const;
  fs::path operator/(const fs::path& name) const { return path() / name; }

 private:
  struct Held;
  std::unique_ptr<Held> held_;
};

}  // namespace morvel::os
