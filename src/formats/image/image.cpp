// Pixels, cropping, resampling and drawing.
#include "formats/image/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "base/error.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "base/text.h"
#include "formats/image/canvas.h"

namespace morvel::image {
namespace {

/// Corners further out are drawn here, which keeps libgd's integer arithmetic from overflowing.
constexpr double kMaxCoordinatePx = 1 << 20;
/// libgd takes font sizes in points at 96 dpi.
constexpr double kPointsPerPixel = 72.0 / 96;
/// DejaVu Sans, in ems.
constexpr double kFontAscent = 0.928;

std::uint8_t luma(Rgb colour) {
  // The weights add up to 1000 and the 500 rounds to nearest: pure red gives 76745 / 1000 = 76,
  // and white exactly 255, so the cast loses nothing.
  return static_cast<std::uint8_t>((299 * colour.r + 587 * colour.g + 114 * colour.b + 500) / 1000);
}

std::vector<gdPoint> nearest_pixels(std::span<const Vec2> corners) {
  const auto nearest = [](double value) {
    // Clamped before rounding, since lround has no defined result for a value outside the range of
    // long.
    return static_cast<int>(std::lround(std::clamp(value, -kMaxCoordinatePx, kMaxCoordinatePx)));
  };
  std::vector<gdPoint> points;
  for (const Vec2& corner : corners) {
    // Tested before the clamp, which would let a NaN through and turn an infinity into a corner at
    // the limit.
    if (!corner.finite()) throw InvalidValue("Çokgenin köşesi sonlu bir sayı değil");
    points.push_back({nearest(corner.x), nearest(corner.y)});
  }
  return points;
}

}  // namespace

void check_size(std::int64_t width, std::int64_t height) {
  // Dividing avoids a product that could overflow, and the tests before it rule out a zero
  // divisor. If the limit were 100, a height of 30 would allow 100 / 30 = 3 columns, and 4 would
  // be refused as 120 pixels.
  if (width < 1 || height < 1 || width > kMaxPixels / height)
    throw InvalidValue("Resim boyutu geçersiz: {} × {} piksel", width, height);
}

Image::Image(int width, int height, Rgb background) {
  // Comes before the allocation, so a refused size costs no memory.
  check_size(width, height);
  canvas_ = std::make_unique<Canvas>(gdImageCreateTrueColor(width, height));
  for (int y = 0; y < height; ++y) std::fill_n(canvas_->gd->tpixels[y], width, to_gd(background));
}

Image::Image(std::unique_ptr<Canvas> canvas) : canvas_(std::move(canvas)) {}
Image::Image(Image&&) noexcept = default;
Image& Image::operator=(Image&&) noexcept = default;
Image::~Image() = default;

int Image::width() const { return gdImageSX(canvas_->gd); }
int Image::height() const { return gdImageSY(canvas_->gd); }

Rgb Image::pixel(int x, int y) const {
  // Positions outside read as black instead of failing.
  if (x < 0 || y < 0 || x >= width() || y >= height()) return kBlack;
  const int colour = gdImageTrueColorPixel(canvas_->gd, x, y);
  return {static_cast<std::uint8_t>(gdTrueColorGetRed(colour)), static_cast<std::uint8_t>(gdTrueColorGetGreen(colour)),
          static_cast<std::uint8_t>(gdTrueColorGetBlue(colour))};
}

std::vector<std::uint8_t> Image::grey() const {
  std::vector<std::uint8_t> values;
  // The cast comes before the multiplication, which is then done in size_t and not in int. Pixel
  // (x, y) ends up at index y * width + x.
  values.reserve(static_cast<std::size_t>(width()) * height());
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) values.push_back(luma(pixel(x, y)));
  return values;
}

std::optional<Rect> Image::ink_bounds() const {
  // Starts as an inside-out box that the first inked pixel sets right; a bottom still at -1 means
  // that there was none.
  int left = width(), top = height(), right = -1, bottom = -1;
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) {
      // Compares brightness and not colour, so a tint such as (255, 255, 254), whose luma rounds
      // to 255, still counts as paper.
      if (luma(pixel(x, y)) == luma(kWhite)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      // Rows are visited from top to bottom, so the latest one is the lowest and needs no max.
      bottom = y;
    }
  }
  if (bottom < 0) return std::nullopt;
  // Both edges are inclusive, hence the 1: columns 3 to 7 are 5 wide.
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

Image Image::cropped(const Rect& area) const {
  // Subtracting on the picture's side avoids the sum x + width, which could overflow. An area
  // without width or height passes here and is refused by the constructor below.
  if (area.x < 0 || area.y < 0 || area.width > width() - area.x || area.height > height() - area.y)
    throw InvalidValue("Kırpma alanı resmin dışına taşıyor");
  Image part(area.width, area.height);
  for (int y = 0; y < area.height; ++y)
    std::copy_n(canvas_->gd->tpixels[area.y + y] + area.x, area.width, part.canvas_->gd->tpixels[y]);
  return part;
}

Image Image::resized(int new_width, int new_height) const {
  check_size(new_width, new_height);
  // gdImageScale reads the method from the source picture, so it is set there first.
  gdImageSetInterpolationMethod(canvas_->gd, GD_LANCZOS3);
  // The result is a new picture, and Canvas throws if libgd returns null.
  return Image(std::make_unique<Canvas>(gdImageScale(canvas_->gd, new_width, new_height)));
}

Image Image::fitted(int max_width, int max_height) const {
  // The tighter side decides: 400 × 300 into 200 × 100 has scales 0.5 and 0.333, and becomes 133 ×
  // 100.
  const double scale = std::min(static_cast<double>(max_width) / width(), static_cast<double>(max_height) / height());
  // A picture that already fits is copied at its own size and not enlarged.
  if (scale >= 1) return cropped(bounds());
  // A thin side keeps at least one pixel: 1000 × 2 into 100 × 100 scales the 2 to 0.2, which would
  // round to 0 and be refused by check_size.
  const auto scaled = [scale](int side) { return std::max(1, static_cast<int>(std::lround(side * scale))); };
  return resized(scaled(width()), scaled(height()));
}

void Image::set_pixel(int x, int y, Rgb colour) { gdImageSetPixel(canvas_->gd, x, y, to_gd(colour)); }

void Image::paste(const Image& other, int x, int y) {
  gdImageCopy(canvas_->gd, other.canvas_->gd, x, y, 0, 0, other.width(), other.height());
}

void Image::fill_polygon(std::span<const Vec2> corners, Rgb colour) {
  auto points = nearest_pixels(corners);
  gdImageFilledPolygon(canvas_->gd, points.data(), static_cast<int>(points.size()), to_gd(colour));
}

void Image::outline_polygon(std::span<const Vec2> corners, Rgb colour) {
  auto points = nearest_pixels(corners);
  gdImagePolygon(canvas_->gd, points.data(), static_cast<int>(points.size()), to_gd(colour));
}

void Image::draw_text(int x, int y, std::string_view text, Rgb colour, double size) {
  static std::once_flag font_cache_made;
  // The font cache is shared by the whole process, so it is set up once, before the first text is
  // drawn.
  std::call_once(font_cache_made, gdFontCacheSetup);

  const std::string font = os::to_text(os::resource("arayuz/lib/DejaVuSans.ttf"));
  // libgd would read "&#65;" in a part number as a character reference.
  const std::string literal = text::translate(text, {{"&", "&#38;"}, {"\n", " "}, {"\r", " "}});
  gdFTStringExtra options{};
  // Tells libgd that the font argument is the path of a file and not a name to look up.
  options.flags = gdFTEX_FONTPATHNAME;
  std::array<int, 8> corners{};
  // The caller's y is the top of the text, but libgd wants the baseline: at size 20 it lies 18.56,
  // rounded to 19, pixels lower.
  const int baseline = y + static_cast<int>(std::lround(size * kFontAscent));
  // libgd returns null on success and otherwise a message, which goes into the exception. The size
  // is converted from pixels to points, 16 to 12.
  if (const char* error = gdImageStringFTEx(canvas_->gd, corners.data(), to_gd(colour), font.c_str(),
                                            size * kPointsPerPixel, 0, x, baseline, literal.c_str(), &options))
    throw SystemError("Yazı çizilemedi ({}): {}", font, error);
}

}  // namespace morvel::image
