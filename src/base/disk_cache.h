// A cache of byte strings on disk, which the programs that use one folder share, and which outlives them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace morvel {

/// Entries by key, in files named by `digest::cache_name`, so that an entry that another build wrote is never looked
/// up. Each is written whole (`os::write_cache_file`) with a check sum of its bytes and the digest of its key, and one
/// that does not match both is no entry. At most `capacity_bytes` stay: past that, another build's entries go first,
/// then those used least recently. The folder is counted once, at the first entry kept, and then again only when what
/// this cache has added since would take it past its size: what other programs write meanwhile goes when one of them,
/// or the next cache of the folder, counts.
///
///   const DiskCache readings(data_dir / "onbellek" / "pdf", 256 << 20);
///   if (auto held = readings.find(key)) return *held;
class DiskCache {
 public:
  DiskCache(std::filesystem::path folder, std::uintmax_t capacity_bytes);

  /// The bytes kept for the key. A hit counts as a use. Never fails: what cannot be read is not there.
  std::optional<std::string> find(std::string_view key) const;
  /// Keeps the bytes for the key. Never fails: what cannot be written is computed again by the next who asks.
  void put(std::string_view key, std::string_view bytes) const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path entry(std::string_view key) const;
  /// After an entry of `added` bytes was written.
  void evict(std::uintmax_t added) const;

  std::filesystem::path folder_;
  std::uintmax_t capacity_bytes_;
  mutable std::mutex held_lock_;
  mutable std::optional<std::uintmax_t> held_;  ///< The bytes of the entries, as last counted and added to since.
};

/// Where a library keeps the disk cache that a job hands it once it knows its data directory: set by the job, looked
/// up by any thread of it; empty until set, or after an empty one was set.
///
///   DiskCacheSlot& kept() { static DiskCacheSlot slot; return slot; }
///   if (const auto cache = kept().get()) ...
class DiskCacheSlot {
 public:
  void set(std::shared_ptr<const DiskCache> cache) {
    const std::lock_guard lock(lock_);
    cache_ = std::move(cache);
  }
  std::shared_ptr<const DiskCache> get() const {
    const std::lock_guard lock(lock_);
    return cache_;
  }

 private:
  mutable std::mutex lock_;
  std::shared_ptr<const DiskCache> cache_;
};

}  // namespace morvel
