// The identity of a file's content, as caches see it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morvel {

/// The SHA-256 of a file's bytes, or of bytes read from it: the key of every cache of what a file says. A stamp of
/// size and time is not enough for that, since a same-size edit whose time was put back, as `cp -p` or unpacking an
/// archive gives, is another file all the same. The bytes of a file are read once for as long as the system's record of
/// it, with the change time that no program can set back, stays as it was. Throws when the file cannot be read.
std::string content_digest(const std::filesystem::path& path);
std::string content_digest_of(std::string_view bytes);

/// A file's bytes and their content_digest, for a reader that keeps what it makes of them by their digest.
struct ContentRead {
  std::string bytes;
  std::string digest;
};

/// Reads a file once and gives its bytes with their digest: the one kept for the file by content_digest where the
/// system's record of the file stayed as it was while it was read, so that a file read again is not digested again.
/// Throws when the file cannot be read.
ContentRead read_content(const std::filesystem::path& path);

/// The key of a cache of what a file says: the file as the caller named it, and the digest of its bytes.
struct ContentKey {
  std::filesystem::path path;  ///< As the caller gave it.
  std::string digest;          ///< content_digest of its bytes.

  /// No value when the file is missing, cannot be read, or is no regular file (a pipe would hold its reader for ever).
  static std::optional<ContentKey> of(const std::filesystem::path& path);
  /// The same, but with the system's error for such a file.
  static ContentKey require(const std::filesystem::path& path);

  std::size_t hash() const;
  bool operator==(const ContentKey&) const = default;
};

/// A cache key that changes when the file does, as its system records tell: for the files of a cache's own, never
/// for what a file says (ContentKey).
struct FileStamp {
  std::filesystem::path path;    ///< As the caller gave it.
  std::uint64_t size = 0;        ///< Bytes.
  std::int64_t modified_ns = 0;  ///< Since the Unix epoch.

  /// No value when the file is missing or cannot be examined.
  static std::optional<FileStamp> of(const std::filesystem::path& path);
  /// The same, but with the system's error for such a file.
  static FileStamp require(const std::filesystem::path& path);

  std::size_t hash() const;
  bool operator==(const FileStamp&) const = default;
};

}  // namespace morvel
