// A hostile GLB file: its mesh nodes listed and its scene merged into one mesh.
#include <cstdint>

#include "base/error.h"
#include "formats/glb/glb.h"
#include "support/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvel;
  const std::string_view bytes = test::fuzz_bytes(data, size);
  try {
    (void)glb::mesh_node_names(bytes);
  } catch (const Error&) {
  }
  try {
    const glb::Mesh mesh = glb::merged_mesh(bytes);
    if (!mesh.empty()) (void)mesh.bounds();
  } catch (const Error&) {
  }
  return 0;
}
