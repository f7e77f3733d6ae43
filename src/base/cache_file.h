// Cache entries that their readers open as files of their own kind (a picture, a drawing, a prepared model's folder),
// each sealed with its key and the check sums of its bytes, and never a job's failure where the cache cannot be
// written.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace morvel::cache_file {

/// Writes `bytes` to `file` of a cache as `os::write_cache_file` does, and gives where they are: there, or, where the
/// cache cannot take them (a full disk, a folder that may only be read, a folder in the file's place), in a folder of
/// this process's own that goes when it ends. The first such failure is named in the log. Throws only when neither can
/// be written.
std::filesystem::path write(const std::filesystem::path& file, std::string_view bytes);

/// The same, with a seal beside the file that names `key` and the check sum of the bytes, for `holds`.
std::filesystem::path keep(const std::filesystem::path& file, std::string_view key, std::string_view bytes);

/// Whether `file` is what `keep` wrote there for `key`: its seal names the key, and its bytes are those it sealed.
/// A file damaged, emptied, exchanged with another entry or replaced by something that is no regular file is not.
bool holds(const std::filesystem::path& file, std::string_view key);

/// Seals a folder that a cache keeps whole (the files below it, by their paths within it) for `key`.
void seal_folder(const std::filesystem::path& folder, std::string_view key);

/// Whether the folder holds what `seal_folder` sealed for `key`, no file more, less or changed.
bool sealed(const std::filesystem::path& folder, std::string_view key);

/// Marks an entry (a file or a sealed folder) as used now, so that `bound` takes it last. Never fails.
void mark_used(const std::filesystem::path& entry);

/// What `bound` found and removed.
struct Bounded {
  std::uintmax_t held_bytes = 0;  ///< What stays.
  std::size_t removed = 0;        ///< Entries.
};

/// Holds the cache below `folder` to `max_bytes`, taking out another build's entries first (`digest::cache_name`
/// tells them), and then those used longest ago. An entry is a file
/// or folder in one of the areas (the folders of `folder`) or beside them, with its seal; one used within `in_use`
/// stays all the same, as a run under way may hold it. Names that begin with a dot (locks, staging) are left to their
/// owners. Never fails: what cannot be removed stays.
Bounded bound(const std::filesystem::path& folder, std::uintmax_t max_bytes, std::chrono::seconds in_use);

/// A folder of this process's own, removed when it ends, for what a cache that cannot be written cannot keep, and
/// where the bridge prepares a file; made at the first call, which removes the folders of processes that were killed.
/// Throws when it cannot be made.
const std::filesystem::path& own_folder();

/// Removes from `parent` the folders of `own_folder` whose processes have ended.
void sweep_own_folders(const std::filesystem::path& parent);

/// Names in the log, once in a process, that the cache could not be written at `where`, so that the entry is computed
/// again by the next job that needs it.
void note_unwritable(const std::filesystem::path& where, std::string_view why);

}  // namespace morvel::cache_file
