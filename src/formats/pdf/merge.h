// Several PDF files joined into one with a bookmark for each.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace morvel::pdf {

struct MergeSource {
  std::filesystem::path file;
  /// The title of the bookmark that leads to this file's first page.
  std::string bookmark;
};

/// Writes all pages of `sources`, in order, to `target`. When one of them cannot be read or has no page, this throws
/// and `target` stays as it was.
void merge(std::span<const MergeSource> sources, const std::filesystem::path& target);

}  // namespace morvel::pdf
