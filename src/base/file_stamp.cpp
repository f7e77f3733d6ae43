// File stamps from the system's file records.
#include "base/file_stamp.h"

#include <optional>
#include <tuple>

#include "base/cache.h"
#include "base/clock.h"
#include "base/digest.h"
#include "base/error.h"
#include "base/hash.h"
#include "base/os/files.h"
#include "base/os/native.h"

namespace morvel {
namespace {

// A run asks for the digest of one drawing many times, once for each cache of what it says. The bytes are read again
// only where the system's record of the file may have changed since they were: the change time moves with every write
// and no program can set it back. A file changed within this long before it was read is read again every time, since
// its next write may fall on the same tick of the file system's clock.
constexpr double kSettledSeconds = 2;
constexpr std::size_t kKeptDigests = 4096;

using Record = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, std::int64_t, std::int64_t>;

std::optional<Record> record_of(const std::filesystem::path& path) {
  os::native::FileRecord found;
  if (os::native::file_record(path, found)) return std::nullopt;
  return Record{found.device, found.inode, found.size, found.modified_ns, found.changed_ns};
}

std::string digest_of_file(const std::filesystem::path& path) {
  digest::Sha256 digest;
  os::read_pieces(path, [&](std::string_view piece) { digest.update(piece); });
  return digest.hex();
}

Cache<Record, std::string>& kept_digests() {
  static Cache<Record, std::string> digests(kKeptDigests);
  return digests;
}

bool settled(const Record& record, double started) {
  return static_cast<double>(std::get<4>(record)) / 1e9 <= started - kSettledSeconds;
}

}  // namespace

std::string content_digest(const std::filesystem::path& path) {
  const std::optional<Record> before = record_of(path);
  if (!before) return digest_of_file(path);
  if (std::optional<std::string> held = kept_digests().find(*before)) return *std::move(held);
  const double started = clock::unix_seconds();
  std::string digest = digest_of_file(path);
  if (settled(*before, started) && record_of(path) == before) kept_digests().put(*before, digest);
  return digest;
}

ContentRead read_content(const std::filesystem::path& path) {
  const std::optional<Record> before = record_of(path);
  const double started = clock::unix_seconds();
  ContentRead read{.bytes = os::read_file(path)};
  // The bytes are those of the record only where it held from before the read to after it.
  const bool held_still = before && record_of(path) == before;
  if (held_still) {
    if (std::optional<std::string> held = kept_digests().find(*before)) {
      read.digest = *std::move(held);
      return read;
    }
  }
  read.digest = content_digest_of(read.bytes);
  if (held_still && settled(*before, started)) kept_digests().put(*before, read.digest);
  return read;
}

std::string content_digest_of(std::string_view bytes) { return digest::sha256(bytes); }

std::optional<ContentKey> ContentKey::of(const std::filesystem::path& path) {
  if (!os::is_file(path)) return std::nullopt;
  try {
    return ContentKey{path, content_digest(path)};
  } catch (const Error&) {
    return std::nullopt;  // Gone or unreadable since it was looked at: the reader meets it again.
  }
}

ContentKey ContentKey::require(const std::filesystem::path& path) {
  if (os::is_special(path)) throw SystemError("Normal bir dosya değil: {}", os::to_text(path));
  return {path, content_digest(path)};
}

std::size_t ContentKey::hash() const { return hash_of(path, digest); }

std::optional<FileStamp> FileStamp::of(const std::filesystem::path& path) {
  FileStamp stamp{path};
  if (os::native::stat_file(path, stamp.size, stamp.modified_ns)) return std::nullopt;
  return stamp;
}

FileStamp FileStamp::require(const std::filesystem::path& path) {
  FileStamp stamp{path};
  os::native::check(os::native::stat_file(path, stamp.size, stamp.modified_ns), "Dosya okunamadı", path);
  return stamp;
}

std::size_t FileStamp::hash() const { return hash_of(path, size, modified_ns); }

}  // namespace morvel
