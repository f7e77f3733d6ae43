// Where tests and benchmarks find the files that they do not make themselves.
#pragma once

#include <filesystem>

namespace morvel::test {

/// The project's `examples` folder.
std::filesystem::path examples_dir();
/// The checkout itself, for checks that read the sources.
std::filesystem::path source_dir();

}  // namespace morvel::test
