// A hostile XML document: a tree or an error, and never an entity from outside.
#include <cstdint>
#include <string_view>

#include "base/error.h"
#include "formats/xml/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)morvel::xml::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const morvel::Error&) {
  }
  return 0;
}
