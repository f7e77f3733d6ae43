// Digests and check sums of bytes. Digests are given as lower-case hexadecimal text.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace morvel::digest {

/// 40 digits. Good for cache names, not for trust.
std::string sha1(std::string_view bytes);
/// The name of this build's disk-cache entry for a key: 20 digits of the `sha1` of the key and the `build_identity`,
/// "_", and 8 digits that tell the build. Every cache on disk of what a file says is named by it, so that no entry that
/// another build wrote is looked up, and such an entry is known for another build's by its name alone.
std::string cache_name(std::string_view key);
/// Whether a file or folder name holds a cache name of another build than this one.
bool names_other_build(std::string_view file_name);
/// 64 digits.
std::string sha256(std::string_view bytes);
/// The CRC-32 of zip and PNG. Pass the result for the bytes so far as `running` to continue it.
std::uint32_t crc32(std::string_view bytes, std::uint32_t running = 0);

/// SHA-256 of bytes that arrive in pieces.
class Sha256 {
 public:
  Sha256();
  ~Sha256();

  void update(std::string_view bytes);
  /// The digest of everything so far.
  std::string hex() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// A SHA-256 of values each written with its length or count first, so that no value can pass for another's: the key
/// of a cache that binds every input. A number goes in as its eight bytes, a real to its last bit.
class FieldDigest {
 public:
  void number(std::uint64_t value) { sha_.update({reinterpret_cast<const char*>(&value), sizeof value}); }
  void real(double value) { number(std::bit_cast<std::uint64_t>(value)); }
  void text(std::string_view value) {
    number(value.size());
    sha_.update(value);
  }
  /// Bytes as they stand, where their length is fixed or told before.
  void raw(std::string_view bytes) { sha_.update(bytes); }
  std::string hex() const { return sha_.hex(); }

 private:
  Sha256 sha_;
};

}  // namespace morvel::digest
