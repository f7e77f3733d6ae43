// The places of the keys of a long list, for the work orders' plans of a large job.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/hash.h"

namespace morvel::workorder {

/// The place of each key in the order it was first given. The keys stand in one array and are found by open
/// addressing, so that neither making nor dropping the index allocates, visits or frees an entry on its own: a job
/// of tens of thousands of parts is then not scattered over the memory that its rows will need.
template <class Key>
class SiraDizini {
 public:
  /// The place of `key`, and whether it is new; a new key takes the next place.
  std::pair<std::size_t, bool> ekle(Key key) {
    const std::size_t ozet = Hash{}(key);
    if (const auto yer = bul(key, ozet)) return {*yer, false};
    if (2 * (anahtarlar_.size() + 1) > yuvalar_.size()) buyut();
    yerlestir(ozet, anahtarlar_.size());
    anahtarlar_.push_back(std::move(key));
    ozetler_.push_back(ozet);
    return {anahtarlar_.size() - 1, true};
  }

  /// The place of `key`, or none.
  std::optional<std::size_t> bul(const Key& key) const { return bul(key, Hash{}(key)); }

 private:
  static constexpr std::size_t kBos = SIZE_MAX;
  static constexpr std::size_t kIlkYuva = 16;

  /// The first slot to try. A hash may leave its low bits alike (a pointer's are), so its high bits are spread over
  /// the table (Fibonacci hashing).
  std::size_t ilk_yuva(std::size_t ozet) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(ozet) * 0x9e3779b97f4a7c15ULL) >> kayma_);
  }

  std::optional<std::size_t> bul(const Key& key, std::size_t ozet) const {
    if (yuvalar_.empty()) return std::nullopt;
    const std::size_t maske = yuvalar_.size() - 1;
    for (std::size_t i = ilk_yuva(ozet);; i = (i + 1) & maske) {
      const std::size_t yer = yuvalar_[i];
      if (yer == kBos) return std::nullopt;
      if (ozetler_[yer] == ozet && anahtarlar_[yer] == key) return yer;
    }
  }

  void yerlestir(std::size_t ozet, std::size_t yer) {
    const std::size_t maske = yuvalar_.size() - 1;
    std::size_t i = ilk_yuva(ozet);
    while (yuvalar_[i] != kBos) i = (i + 1) & maske;
    yuvalar_[i] = yer;
  }

  /// Doubles the slots, which are at most half full, and places every key again by the hash it keeps.
  void buyut() {
    const std::size_t yuva = std::max(kIlkYuva, 2 * yuvalar_.size());
    kayma_ = 64 - std::countr_zero(yuva);
    yuvalar_.assign(yuva, kBos);
    for (std::size_t yer = 0; yer < ozetler_.size(); ++yer) yerlestir(ozetler_[yer], yer);
  }

  std::vector<Key> anahtarlar_;
  std::vector<std::size_t> ozetler_;
  std::vector<std::size_t> yuvalar_;  ///< A power of two of places, or kBos.
  int kayma_ = 64;
};

}  // namespace morvel::workorder
