// A hostile STEP file measured as sheet parts and tubes, each flat pattern written out as DXF and weighed.
#include <cstdint>

#include "base/error.h"
#include "base/os/files.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "support/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvel;
  const fs::path dosya = test::fuzz_file(test::fuzz_bytes(data, size), "parca.step");
  try {
    for (const auto& [ad, geometri] : sheetgeom::katilar(dosya, std::nullopt)) {
      if (!geometri) continue;
      try {
        (void)geometri->kg();
      } catch (const Error&) {
      }
      (void)sheetgeom::dxf_yaz(*geometri, dosya.parent_path() / "acinim.dxf");
    }
  } catch (const Error&) {
  }
  return 0;
}
