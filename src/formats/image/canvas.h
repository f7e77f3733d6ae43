// The libgd picture behind an Image. Internal to this library.
#pragma once

#include <gd.h>

#include <cstdint>
#include <new>

#include "formats/image/image.h"

namespace morvel::image {

struct Image::Canvas {
  /// Takes `picture` over; null means that libgd ran out of memory.
  explicit Canvas(gdImagePtr picture) : gd(picture) {
    if (picture == nullptr) throw std::bad_alloc();
  }
  ~Canvas() { gdImageDestroy(gd); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  gdImagePtr gd;
};

/// Throws unless a picture of this size is allowed.
void check_size(std::int64_t width, std::int64_t height);

inline int to_gd(Rgb colour) { return gdTrueColor(colour.r, colour.g, colour.b); }

}  // namespace morvel::image
