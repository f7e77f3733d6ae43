// What the fuzz targets share, whichever driver runs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace morvel::test {

/// The bytes of one round.
inline std::string_view fuzz_bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Writes one round's input as `name` in a folder of its own, new for every call, so that no cache keyed by path,
/// size and time hands back what an earlier input gave. The previous round's folder is removed.
std::filesystem::path fuzz_file(std::string_view bytes, std::string_view name);

}  // namespace morvel::test
