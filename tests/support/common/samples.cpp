// Finds the real shop files.
#include "support/common/samples.h"

#include <algorithm>
#include <cctype>

#include "base/os/files.h"
#include "base/os/system.h"

namespace morvel::test {
namespace {

// Read anew on each call. An unset variable and an empty one both give an empty path.
fs::path samples_dir() { return os::to_path(os::env("MORVEL_SAMPLES").value_or("")); }

}  // namespace

bool has_samples() { return !samples_dir().empty(); }

// Without samples this is just `relative`, resolved against the working directory, so test
// `has_samples` first.
fs::path sample(const fs::path& relative) { return samples_dir() / relative; }

std::vector<fs::path> sample_files(const fs::path& folder, std::string_view extension) {
  // Unsigned, because `std::tolower` is undefined for negative char values.
  const auto same_letter = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
  std::vector<fs::path> files = os::list_files_below(sample(folder));
  std::erase_if(files, [&](const fs::path& file) {
    return !std::ranges::equal(os::to_text(file.extension()), extension, same_letter);
  });
  return files;
}

}  // namespace morvel::test
