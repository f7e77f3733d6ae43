// Raster pictures: PNG and JPEG in and out, cropping, resampling and simple drawing.
//
// Pixels are counted from 0 at the top left corner, y growing downward.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/vec.h"

namespace morvel::image {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

/// No larger picture is read or made.
inline constexpr std::int64_t kMaxPixels = 50'000'000;

/// The version of the library that reads and writes the pictures, as it runs: what a kept encoding was made by.
std::string codec_identity();
inline constexpr int kDefaultJpegQuality = 75;

/// An opaque RGB picture of at least one pixel. It can be moved; `cropped` with its `bounds` copies it.
class Image {
 public:
  Image(int width, int height, Rgb background = kWhite);
  Image(Image&&) noexcept;
  Image& operator=(Image&&) noexcept;
  ~Image();

  /// Reads a PNG, JPEG or TIFF, told by its content; transparent parts become white. Throws `InvalidValue` for anything
  /// else, for damage and for more than `kMaxPixels`.
  static Image decode(std::string_view bytes);
  static Image load(const std::filesystem::path& file);

  /// The bytes of a PNG file that states no resolution.
  std::string png() const;
  std::string jpeg(int quality = kDefaultJpegQuality) const;
  /// Replaces `file` in one step. Its extension chooses the format: .png, .jpg or .jpeg.
  void save(const std::filesystem::path& file) const;

  int width() const;
  int height() const;
  Rect bounds() const { return {0, 0, width(), height()}; }
  /// Black outside the picture.
  Rgb pixel(int x, int y) const;
  /// The BT.601 luma of every pixel, row by row.
  std::vector<std::uint8_t> grey() const;
  /// The box of the pixels whose luma is below 255; no value for a white picture.
  std::optional<Rect> ink_bounds() const;

  /// `area` must lie inside the picture.
  Image cropped(const Rect& area) const;
  /// Resamples with the Lanczos filter.
  Image resized(int new_width, int new_height) const;
  /// Reduces to fit within the given size, keeping the aspect ratio. Never enlarges.
  Image fitted(int max_width, int max_height) const;

  // What these would draw outside the picture is dropped.
  void set_pixel(int x, int y, Rgb colour);
  void paste(const Image& other, int x, int y);
  /// Fills by the even-odd rule, outline included, with the corners at their nearest pixels.
  void fill_polygon(std::span<const Vec2> corners, Rgb colour);
  void outline_polygon(std::span<const Vec2> corners, Rgb colour);
  /// One line of DejaVu Sans with its top left corner at (x, y); `size` is the em size in pixels.
  void draw_text(int x, int y, std::string_view text, Rgb colour, double size = 11);

 private:
  struct Canvas;
  explicit Image(std::unique_ptr<Canvas> canvas);

  std::unique_ptr<Canvas> canvas_;
};

}  // namespace morvel::image
