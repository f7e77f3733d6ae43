// A hostile DXF file: read strictly and tolerantly, measured, flattened, exploded, its blocks placed and written again.
#include <cstdint>
#include <string_view>

#include "base/error.h"
#include "formats/dxffile/dxffile.h"

namespace {

void read_and_use(std::string_view bytes, morvel::dxffile::Damage damage) {
  using namespace morvel::dxffile;
  try {
    const Document document = parse(bytes, damage);
    (void)bounding_box(document);
    for (const Entity& entity : document.entities) {
      (void)ends(entity);
      (void)flatten(entity, 0.05);
      (void)explode(document, entity);
    }
    (void)placed_model_space(document);
    (void)serialize(document);
  } catch (const morvel::Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  read_and_use(bytes, morvel::dxffile::Damage::refuse);
  read_and_use(bytes, morvel::dxffile::Damage::tolerate);
  return 0;
}
