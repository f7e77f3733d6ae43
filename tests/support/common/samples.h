// Real shop files, which are not part of the project: MORVEL_SAMPLES names their folder.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

/// Skips the rest of a test when there are no samples.
#define SKIP_WITHOUT_SAMPLES() \
  if (!::morvel::test::has_samples()) GTEST_SKIP() << "MORVEL_SAMPLES is not set"

namespace morvel::test {

bool has_samples();
/// A file or folder of the samples.
std::filesystem::path sample(const std::filesystem::path& relative);
/// The sample files below `folder` with that extension (".dxf") in either case, sorted by path.
std::vector<std::filesystem::path> sample_files(const std::filesystem::path& folder, std::string_view extension);

}  // namespace morvel::test
