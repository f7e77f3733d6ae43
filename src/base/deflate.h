// DEFLATE compression of bytes in memory.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace morvel::deflate {

enum class Framing {
  kRaw,   ///< The bare stream, as in zip entries.
  kZlib,  ///< With header and check sum, as in PDF and PNG.
};

/// `level` runs from 0 (stored) to 9 (smallest).
std::string compress(std::string_view bytes, Framing framing, int level = 6);

/// One piece of a raw stream cut into pieces that are compressed apart, and so may be compressed side by side: each
/// but the `last` ends on a whole byte without ending the stream, so that the pieces joined in order are one stream.
std::string compress_piece(std::string_view bytes, int level, bool last);

/// Compresses bytes that arrive in pieces, so that the plain bytes need never be in memory whole.
class Deflater {
 public:
  explicit Deflater(Framing framing, int level = 6);
  ~Deflater();
  Deflater(Deflater&&) noexcept;
  Deflater& operator=(Deflater&&) noexcept;

  void add(std::string_view bytes);
  /// The whole stream. Nothing may be added after.
  std::string finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// The plain bytes; no value when the stream is invalid or holds more than `max_size` bytes. Memory grows with the
/// output, never with `max_size`. Bytes after the stream are ignored, and a stream cut short gives what it has.
std::optional<std::string> inflate(std::string_view stream, Framing framing, std::size_t max_size);
/// The size of what `inflate` gives, found without keeping the bytes.
std::optional<std::size_t> inflated_size(std::string_view stream, Framing framing, std::size_t max_size);

}  // namespace morvel::deflate
