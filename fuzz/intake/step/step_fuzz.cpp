// A hostile STEP file: its product structure read into a parts list, and the checks made before that.
#include <cstdint>

#include "base/error.h"
#include "base/os/files.h"
#include "intake/step/step.h"
#include "support/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvel;
  const fs::path dosya = test::fuzz_file(test::fuzz_bytes(data, size), "parca.step");
  try {
    (void)step::yapi_eksik(dosya);
    (void)step::katilar_adsiz(dosya);
    (void)step::uzunluklar_mm(dosya);
    (void)step::step_oku(dosya);
  } catch (const Error&) {
  }
  return 0;
}
