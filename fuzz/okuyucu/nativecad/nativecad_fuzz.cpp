// A hostile native CAD container. Damage to a compressed section stops at its inflation, so the input holds the
// component tree, the custom properties and raw trailing bytes, separated by NUL bytes; the first two are packed as
// sections. The same file is written as an assembly and, for its components, as a part beside it.
#include <cstdint>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/os/files.h"
#include "base/text.h"
#include "okuyucu/nativecad/bolumler.h"
#include "okuyucu/nativecad/nativecad.h"
#include "support/fuzz/fuzz.h"
#include "support/kaynak/kaynak.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvel;
  const std::string_view bytes = test::fuzz_bytes(data, size);
  try {
    (void)nativecad::bolumler(bytes);
  } catch (const Error&) {
  }

  std::vector<std::string> parcalar = text::split(bytes, std::string_view("\0", 1), 2);
  parcalar.resize(3);
  const std::string kap = test::cad_bolumu(nativecad::AGAC_BOLUMU, parcalar[0]) +
                          test::cad_bolumu(nativecad::OZELLIK_BOLUMLERI[0], parcalar[1]) + parcalar[2];
  const fs::path montaj = test::fuzz_file(kap, "Stand.sldasm");
  os::write_file(montaj.parent_path() / "a.sldprt", kap);
  try {
    (void)nativecad::nativecad_oku(montaj);
  } catch (const Error&) {
  }
  return 0;
}
