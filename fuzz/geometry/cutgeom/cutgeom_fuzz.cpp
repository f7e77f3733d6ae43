// A hostile contour DXF: the outline and holes of a sheet part told apart, as nesting and drawing see them.
#include <cstdint>

#include "base/error.h"
#include "base/os/files.h"
#include "geometry/cutgeom/parca.h"
#include "support/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvel;
  const fs::path dosya = test::fuzz_file(test::fuzz_bytes(data, size), "parca.dxf");
  try {
    if (const auto parca = cutgeom::parca_geometri(dosya)) (void)parca->net_alan();
  } catch (const Error&) {
  }
  return 0;
}
