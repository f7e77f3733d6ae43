// DEFLATE on zlib.
#include "base/deflate.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "base/error.h"

namespace morvel::deflate {
namespace {

constexpr int kMemoryLevel = 8;  // zlib's own default.
constexpr std::size_t kPieceBytes = 32 * 1024;

using StreamEnd = std::unique_ptr<z_stream, int (*)(z_stream*)>;

int window_bits(Framing framing) { return framing == Framing::kRaw ? -MAX_WBITS : MAX_WBITS; }

// zlib counts in 32 bits, so a large input is handed over in several turns.
void refill(z_stream& stream, std::string_view& rest) {
  if (stream.avail_in > 0) return;
  stream.next_in = reinterpret_cast<const Bytef*>(rest.data());
  stream.avail_in = static_cast<uInt>(std::min<std::size_t>(rest.size(), std::numeric_limits<uInt>::max()));
  rest.remove_prefix(stream.avail_in);
}

// Runs one call of zlib and appends what it yields.
int step(int (*code)(z_stream*, int), z_stream& stream, int flush, std::string& output) {
  char piece[kPieceBytes];
  stream.next_out = reinterpret_cast<Bytef*>(piece);
  stream.avail_out = sizeof piece;
  const int status = code(&stream, flush);
  output.append(piece, sizeof piece - stream.avail_out);
  stream.next_out = nullptr;
  return status;
}

// Gives the number of plain bytes, and appends them to `plain` unless that is null.
std::optional<std::size_t> inflate_into(std::string* plain, std::string_view packed, Framing framing,
                                        std::size_t max_size) {
  z_stream stream{};
  if (inflateInit2(&stream, window_bits(framing)) != Z_OK) throw std::bad_alloc();
  const StreamEnd end(&stream, inflateEnd);
  std::string piece;
  std::size_t size = 0;
  int status = Z_OK;
  while (status == Z_OK) {
    refill(stream, packed);
    piece.clear();
    status = step(::inflate, stream, Z_NO_FLUSH, piece);
    size += piece.size();
    if (size > max_size) return std::nullopt;
    if (plain) *plain += piece;
  }
  const bool cut_short = status == Z_BUF_ERROR;
  if (status != Z_STREAM_END && !cut_short) return std::nullopt;
  return size;
}

}  // namespace

std::string compress(std::string_view bytes, Framing framing, int level) {
  Deflater deflater(framing, level);
  deflater.add(bytes);
  return deflater.finish();
}

struct Deflater::State {
  z_stream stream{};
  std::string packed;
  bool finished = false;

  State(Framing framing, int level) {
    if (deflateInit2(&stream, level, Z_DEFLATED, window_bits(framing), kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw InvalidValue("Sıkıştırma başlatılamadı (düzey {}).", level);
    }
  }
  ~State() { deflateEnd(&stream); }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  /// Feeds all of `bytes`, and with `flush` Z_FINISH ends the stream. Gives zlib's last status.
  int run(std::string_view bytes, int flush) {
    if (finished) throw InvalidValue("Sıkıştırma zaten tamamlandı.");
    while (true) {
      refill(stream, bytes);
      const bool all_handed_over = bytes.empty();
      const int status = step(::deflate, stream, all_handed_over ? flush : Z_NO_FLUSH, packed);
      // Z_BUF_ERROR only says that a turn without input had nothing to give.
      if (flush == Z_NO_FLUSH && status == Z_BUF_ERROR) return Z_OK;
      if (status != Z_OK) return status;
      // Without finishing, zlib holds back nothing it could give once it leaves room in its output.
      if (flush == Z_NO_FLUSH && all_handed_over && stream.avail_in == 0 && stream.avail_out > 0) return Z_OK;
    }
  }
};

Deflater::Deflater(Framing framing, int level) : state_(std::make_unique<State>(framing, level)) {}
Deflater::~Deflater() = default;
Deflater::Deflater(Deflater&&) noexcept = default;
Deflater& Deflater::operator=(Deflater&&) noexcept = default;

void Deflater::add(std::string_view bytes) {
  if (!bytes.empty() && state_->run(bytes, Z_NO_FLUSH) != Z_OK) throw SystemError("Sıkıştırma tamamlanamadı.");
}

std::string Deflater::finish() {
  if (state_->run({}, Z_FINISH) != Z_STREAM_END) throw SystemError("Sıkıştırma tamamlanamadı.");
  state_->finished = true;
  return std::move(state_->packed);
}

// A sync flush aligns the output to a byte with an empty stored block and leaves the stream open; a fresh stream a
// piece needs no dictionary of the pieces before it.
std::string compress_piece(std::string_view bytes, int level, bool last) {
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, window_bits(Framing::kRaw), kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
    throw InvalidValue("Sıkıştırma başlatılamadı (düzey {}).", level);
  const StreamEnd end(&stream, deflateEnd);
  const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
  std::string packed;
  while (true) {
    refill(stream, bytes);
    const bool handed_over = bytes.empty();
    const int status = step(::deflate, stream, handed_over ? flush : Z_NO_FLUSH, packed);
    if (status == Z_STREAM_END) return packed;
    // A second flush with nothing new to give, where the first filled the output exactly.
    if (status == Z_BUF_ERROR && !last && handed_over) return packed;
    if (status != Z_OK) throw SystemError("Sıkıştırma tamamlanamadı.");
    // A flush is done once zlib leaves room in its output with nothing left to take.
    if (!last && handed_over && stream.avail_in == 0 && stream.avail_out > 0) return packed;
  }
}

std::optional<std::string> inflate(std::string_view packed, Framing framing, std::size_t max_size) {
  std::string plain;
  if (!inflate_into(&plain, packed, framing, max_size)) return std::nullopt;
  return plain;
}

std::optional<std::size_t> inflated_size(std::string_view packed, Framing framing, std::size_t max_size) {
  return inflate_into(nullptr, packed, framing, max_size);
}

}  // namespace morvel::deflate
