// The bounded, locked cache behind every result that outlives a call.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <utility>

#include "base/ordered_map.h"

namespace morvel {

/// Which entry a full cache drops.
enum class Eviction { kLeastRecentlyUsed, kFirstInFirstOut };

/// A thread-safe map of at most `capacity` entries. Values are handed out as copies, so keep large ones as
/// `std::shared_ptr<const T>`. A null pointer or an empty optional is remembered like any other value.
///
///   static Cache<FileStamp, std::shared_ptr<const Drawing>> drawings(64);
///   return drawings.get_or_compute(*stamp, [&] { return read_drawing(path); });
template <class Key, class Value, class Hasher = Hash>
class Cache {
 public:
  using KeyView = typename OrderedMap<Key, Value, Hasher>::KeyView;

  explicit Cache(std::size_t capacity, Eviction eviction = Eviction::kLeastRecentlyUsed)
      : capacity_(capacity), eviction_(eviction) {}

  /// The held value, or else the result of `compute()`, which is then held. `compute` runs without the lock, so it may
  /// use this cache, and two threads may both run it for one key. When it throws, nothing is held.
  template <class Compute>
  Value get_or_compute(KeyView key, Compute&& compute) {
    if (std::optional<Value> held = find(key)) return *std::move(held);
    Value value = std::forward<Compute>(compute)();
    put(key, value);
    return value;
  }

  /// The held value; a hit counts as a use.
  std::optional<Value> find(KeyView key) {
    const std::lock_guard lock(mutex_);
    const Value* value = eviction_ == Eviction::kLeastRecentlyUsed ? entries_.move_to_back(key) : entries_.find(key);
    if (!value) return std::nullopt;
    return std::optional<Value>(std::in_place, *value);
  }

  void put(KeyView key, Value value) {
    const std::lock_guard lock(mutex_);
    entries_.set(key, std::move(value));
    if (eviction_ == Eviction::kLeastRecentlyUsed) entries_.move_to_back(key);
    if (entries_.size() > capacity_) entries_.erase(entries_.begin()->first);
  }

  void erase(KeyView key) {
    const std::lock_guard lock(mutex_);
    entries_.erase(key);
  }

  void clear() {
    const std::lock_guard lock(mutex_);
    entries_.clear();
  }

  std::size_t size() const {
    const std::lock_guard lock(mutex_);
    return entries_.size();
  }

 private:
  const std::size_t capacity_;
  const Eviction eviction_;
  mutable std::mutex mutex_;
  OrderedMap<Key, Value, Hasher> entries_;  // The next one to go comes first.
};

}  // namespace morvel
