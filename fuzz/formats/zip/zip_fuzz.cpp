// A hostile zip archive: its entries within the limit on unpacked bytes, or an error.
#include <cstdint>
#include <string>

#include "base/error.h"
#include "formats/zip/zip.h"

namespace {
constexpr std::size_t kMaxUnpackedBytes = std::size_t{64} << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    morvel::zip::Archive archive(std::string(reinterpret_cast<const char*>(data), size), kMaxUnpackedBytes);
    for (const std::string& name : archive.names()) (void)archive.read(name);
  } catch (const morvel::Error&) {
  }
  return 0;
}
