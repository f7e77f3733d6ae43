// Keeps a fuzz target away from the user's files, and gives each round's input a file of its own.
#include "support/fuzz/fuzz.h"

#include <optional>
#include <string>

#include "base/os/files.h"
#include "support/common/sandbox.h"

namespace morvel::test {
namespace {

std::optional<Sandbox> sandbox;

}  // namespace

std::filesystem::path fuzz_file(std::string_view bytes, std::string_view name) {
  static std::optional<os::TempDir> round;
  round.reset();
  round.emplace("fuzz-");
  const fs::path file = *round / os::to_path(name);
  os::write_file(file, bytes);
  return file;
}

}  // namespace morvel::test

/// Run once by either driver before the first round.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  morvel::test::sandbox.emplace();
  return 0;
}
