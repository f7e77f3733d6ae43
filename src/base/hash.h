// One hash for every kind of key the engine uses: plain values, paths, pairs, tuples, sequences and records.
#pragma once

#include <cstddef>
#include <functional>
#include <tuple>

namespace morvel {

/// The default hash of OrderedMap and Cache; it suits the standard unordered containers too.
/// A record becomes a key by having `operator==` and a member `hash()`, usually `return hash_of(a, b);`.
struct Hash {
  template <class T>
  std::size_t operator()(const T& value) const {
    if constexpr (requires { value.hash(); }) {
      return value.hash();
    } else if constexpr (requires { std::hash<T>{}(value); }) {
      return std::hash<T>{}(value);
    } else if constexpr (requires { hash_value(value); }) {
      return hash_value(value);
    } else if constexpr (requires { value.has_value(); }) {
      return value ? mix(1, (*this)(*value)) : 0;
    } else if constexpr (requires { value.begin(); }) {
      std::size_t seed = 0;
      for (const auto& element : value) seed = mix(seed, (*this)(element));
      return seed;
    } else {
      std::size_t seed = 0;
      std::apply([&](const auto&... field) { ((seed = mix(seed, (*this)(field))), ...); }, value);
      return seed;
    }
  }

 private:
  // Integers hash to themselves, so neighbouring grid cells need the multiplication to spread them.
  static constexpr std::size_t mix(std::size_t seed, std::size_t hash) {
    const std::size_t spread = (seed + hash + 1) * 0x9e3779b97f4a7c15ULL;
    return spread ^ (spread >> 32);
  }
};

/// The hash of several fields together.
template <class... Fields>
std::size_t hash_of(const Fields&... fields) {
  return Hash{}(std::tie(fields...));
}

}  // namespace morvel
