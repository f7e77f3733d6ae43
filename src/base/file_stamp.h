// The identity of a file's content, as caches see it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace morvel {

/// A cache key that changes when the file does.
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
