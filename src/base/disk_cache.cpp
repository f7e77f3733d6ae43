// Entries as files: a line with the check sum and the size of the bytes and the digest of the key, then the bytes. The
// modification time of an entry is its last use.
#include "base/disk_cache.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/digest.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/os/file_lock.h"
#include "base/os/files.h"

namespace morvel {
namespace {

constexpr std::string_view kEntryEnd = ".bin";
/// Held while entries are removed, so that two programs do not both take the cache down.
constexpr std::string_view kEvictionLock = ".kilit";
/// How long an eviction waits for another, in seconds: the other does the same work.
constexpr double kEvictionWaitS = 0;

/// The key is in the entry too, so that an entry renamed to another's name, or found there, is none.
std::string header(std::string_view key, std::string_view bytes) {
  return fmt::format("{:08x} {} {}\n", digest::crc32(bytes), bytes.size(), digest::sha1(key));
}

/// A cache that its user may only read serves all the same; its entries then age as they were made.
void mark_used(const fs::path& entry) {
  try {
    os::touch(entry);
  } catch (const SystemError&) {
  }
}

}  // namespace

DiskCache::DiskCache(std::filesystem::path folder, std::uintmax_t capacity_bytes)
    : folder_(std::move(folder)), capacity_bytes_(capacity_bytes) {}

fs::path DiskCache::entry(std::string_view key) const {
  return folder_ / (digest::cache_name(key) + std::string(kEntryEnd));
}

std::optional<std::string> DiskCache::find(std::string_view key) const {
  const fs::path file = entry(key);
  try {
    if (!os::is_file(file)) return std::nullopt;
    std::string held = os::read_file(file);
    const std::size_t line_end = held.find('\n');
    if (line_end == std::string::npos) return std::nullopt;
    std::string bytes = held.substr(line_end + 1);
    if (held.compare(0, line_end + 1, header(key, bytes)) != 0) return std::nullopt;
    mark_used(file);
    return bytes;
  } catch (const SystemError&) {
    return std::nullopt;  // Removed by an eviction as it was read, or never readable.
  }
}

void DiskCache::put(std::string_view key, std::string_view bytes) const {
  try {
    os::make_dirs(folder_);
    // The check sum tells an entry that a power cut tore, so the write need not wait for the disk.
    const std::string held = header(key, bytes) + std::string(bytes);
    os::write_cache_file(entry(key), held, /*flush=*/false);
    evict(held.size());
  } catch (const SystemError&) {
    // A full disk or a folder that may only be read: the entry is computed again when it is next asked for.
  }
}

void DiskCache::evict(std::uintmax_t added) const {
  const std::lock_guard counting(held_lock_);
  if (held_ && *held_ + added <= capacity_bytes_) {
    *held_ += added;
    return;
  }
  held_.reset();  // Counted again below, the new entry with the others.
  std::vector<FileStamp> entries;
  std::uintmax_t held = 0;
  for (const fs::path& file : os::list_dir(folder_)) {
    if (!os::to_text(file.filename()).ends_with(kEntryEnd)) continue;
    if (std::optional<FileStamp> stamp = FileStamp::of(file)) {
      held += stamp->size;
      entries.push_back(*std::move(stamp));
    }
  }
  if (held > capacity_bytes_) {
    const os::FileLock evicting(folder_ / kEvictionLock, kEvictionWaitS);
    // Another build never looks its entries up again: they go first, and then the oldest.
    std::ranges::stable_sort(entries, {}, [](const FileStamp& stamp) {
      return std::pair(!digest::names_other_build(os::to_text(stamp.path.filename())), stamp.modified_ns);
    });
    for (const FileStamp& oldest : entries) {
      if (held <= capacity_bytes_) break;
      os::remove(oldest.path);
      held -= oldest.size;
    }
  }
  held_ = held;
}

}  // namespace morvel
