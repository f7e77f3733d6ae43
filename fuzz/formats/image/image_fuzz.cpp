// A hostile PNG or JPEG file: a picture within the pixel limit, or an error.
#include <cstdint>
#include <string_view>

#include "base/error.h"
#include "formats/image/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto picture = morvel::image::Image::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)picture.png();
  } catch (const morvel::Error&) {
  }
  return 0;
}
