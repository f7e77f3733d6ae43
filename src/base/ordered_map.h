// A hash map and a hash set that remember the order of insertion, which is the order of most of our reports.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/hash.h"

namespace morvel {

namespace detail {
[[noreturn]] void throw_missing_key(std::string_view key);
}  // namespace detail

/// A hash map that iterates in the order of first insertion; overwriting a value keeps its place.
/// References to an entry stay valid until that entry is erased. Keys are anything that Hash takes.
template <class Key, class Value, class Hasher = Hash>
class OrderedMap {
  static constexpr bool kTextKeys = std::is_same_v<Key, std::string>;

 public:
  using value_type = std::pair<const Key, Value>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;
  /// Text keys are looked up without being copied.
  using KeyView = std::conditional_t<kTextKeys, std::string_view, const Key&>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& [key, value] : entries) set(key, value);
  }
  OrderedMap(const OrderedMap& other) {
    for (const auto& [key, value] : other) try_emplace(key, value);
  }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(const OrderedMap& other) { return *this = OrderedMap(other); }
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  /// The value of `key`, or null.
  Value* find(KeyView key) {
    const auto place = index_.find(key);
    return place == index_.end() ? nullptr : &place->second->second;
  }
  const Value* find(KeyView key) const { return const_cast<OrderedMap*>(this)->find(key); }
  bool contains(KeyView key) const { return index_.contains(key); }

  /// The value of `key`; a missing key is an invalid-value error.
  Value& at(KeyView key) {
    if (Value* value = find(key)) return *value;
    if constexpr (kTextKeys) detail::throw_missing_key(key);
    detail::throw_missing_key("?");
  }
  const Value& at(KeyView key) const { return const_cast<OrderedMap*>(this)->at(key); }

  /// A copy of the value of `key`, or `fallback`.
  Value value_or(KeyView key, Value fallback) const {
    const Value* value = find(key);
    return value ? *value : std::move(fallback);
  }

  /// The value of `key`, appended with its default when the key is new.
  Value& operator[](KeyView key) { return try_emplace(key).first->second; }

  /// Appends a value made of `args` unless the key exists. Gives the key's entry and whether it is new.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(KeyView key, Args&&... args) {
    if (const auto place = index_.find(key); place != index_.end()) return {place->second, false};
    std::list<value_type> fresh;  // Joins the entries only once nothing can throw any more.
    fresh.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                       std::forward_as_tuple(std::forward<Args>(args)...));
    const iterator entry = fresh.begin();
    index_.emplace(entry->first, entry);
    entries_.splice(entries_.end(), fresh);
    return {entry, true};
  }

  /// Appends the value, or overwrites the key's value in its place.
  Value& set(KeyView key, Value value) {
    if (Value* held = find(key)) return *held = std::move(value);
    return try_emplace(key, std::move(value)).first->second;
  }

  /// Removes the key; false when it was not there.
  bool erase(KeyView key) {
    const auto place = index_.find(key);
    if (place == index_.end()) return false;
    const iterator entry = place->second;
    index_.erase(place);
    entries_.erase(entry);
    return true;
  }

  /// Makes the key the newest one. Gives its value, or null when it is not there.
  Value* move_to_back(KeyView key) {
    const auto place = index_.find(key);
    if (place == index_.end()) return nullptr;
    entries_.splice(entries_.end(), entries_, place->second);
    return &place->second->second;
  }

  void clear() {
    index_.clear();
    entries_.clear();
  }

  /// Makes room for `count` keys, so that filling a large map does not grow its index again and again.
  void reserve(std::size_t count) { index_.reserve(count); }

  std::vector<Key> keys() const {
    std::vector<Key> result;
    result.reserve(size());
    for (const auto& entry : entries_) result.push_back(entry.first);
    return result;
  }

  /// The values in order; `std::move(map).values()` moves them out.
  std::vector<Value> values() const& {
    std::vector<Value> result;
    result.reserve(size());
    for (const auto& entry : entries_) result.push_back(entry.second);
    return result;
  }
  std::vector<Value> values() && {
    std::vector<Value> result;
    result.reserve(size());
    for (auto& entry : entries_) result.push_back(std::move(entry.second));
    return result;
  }

  /// A copy of the entries that can be sorted.
  std::vector<std::pair<Key, Value>> items() const { return {begin(), end()}; }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  /// Equal maps have equal entries in the same order.
  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  std::list<value_type> entries_;
  std::unordered_map<std::remove_cvref_t<KeyView>, iterator, Hasher> index_;
};

/// Distinct values in the order of their first insertion.
template <class Key, class Hasher = Hash>
class OrderedSet {
 public:
  using value_type = Key;
  using KeyView = typename OrderedMap<Key, bool, Hasher>::KeyView;
  using const_iterator = typename std::vector<Key>::const_iterator;

  OrderedSet() = default;
  OrderedSet(std::initializer_list<Key> keys) {
    for (const Key& key : keys) insert(key);
  }

  /// Appends the key; false when it was there already.
  bool insert(KeyView key) {
    const bool is_new = seen_.try_emplace(key).second;
    if (is_new) keys_.emplace_back(key);
    return is_new;
  }
  bool contains(KeyView key) const { return seen_.contains(key); }

  const std::vector<Key>& values() const { return keys_; }
  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  const_iterator begin() const { return keys_.begin(); }
  const_iterator end() const { return keys_.end(); }

 private:
  OrderedMap<Key, bool, Hasher> seen_;
  std::vector<Key> keys_;
};

}  // namespace morvel
