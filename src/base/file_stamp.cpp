// File stamps from the system's file records.
#include "base/file_stamp.h"

#include "base/digest.h"
#include "base/error.h"
#include "base/hash.h"
#include "base/os/files.h"
#include "base/os/native.h"

namespace morvel {

std::string content_digest(const std::filesystem::path& path) {
  digest::Sha256 digest;
  os::read_pieces(path, [&](std::string_view piece) { digest.update(piece); });
  return digest.hex();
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
