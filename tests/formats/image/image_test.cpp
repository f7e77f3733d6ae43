// Pictures: files, resampling and drawing.
#include "formats/image/image.h"

#include "base/encoding.h"
#include "base/os/files.h"
#include "support/common/expect.h"

namespace morvel::image {
namespace {

constexpr Rgb kRed{200, 0, 0};

// The corners in drawing order, without repeating the first: the polygon closes itself.
std::vector<Vec2> square(double from, double to) { return {{from, from}, {to, from}, {to, to}, {from, to}}; }

Image red_square() {
  Image picture(64, 48);
  picture.fill_polygon(square(10, 29.6), kRed);
  return picture;
}

TEST(Image, DrawsCropsAndPastes) {
  Image picture = red_square();
  picture.outline_polygon(square(10, 30), kBlack);
  // The outline covers pixels 10 to 30 with both ends, which makes 21 and not 20.
  ASSERT_EQ(picture.ink_bounds(), (Rect{10, 10, 21, 21}));
  EXPECT_EQ(picture.pixel(10, 20), kBlack);
  // Row 20, column 20 of a picture 64 wide is index 1300. The 59.8 is rounded, not cut to 59.
  EXPECT_EQ(picture.grey()[20 * 64 + 20], 60);  // 0.299 × 200

  Image frame(30, 30);
  EXPECT_EQ(frame.ink_bounds(), std::nullopt);
  frame.paste(picture.cropped(*picture.ink_bounds()), 20, -5);
  // The 21 × 21 piece is clipped on two sides: columns 20 to 29 remain of its width, and rows 0 to
  // 15 once five are lost above the top.
  EXPECT_EQ(frame.ink_bounds(), (Rect{20, 0, 10, 16}));
  // 60 + 5 passes the width of 64. Unlike pasting, cropping refuses what lies outside.
  EXPECT_THROW(picture.cropped({60, 0, 5, 5}), InvalidValue);

  // No integer type holds 1e300, so the corners must be limited to the picture before they are
  // turned into pixel numbers.
  frame.fill_polygon(square(-1e300, 1e300), kRed);
  EXPECT_EQ(frame.pixel(15, 15), kRed);
}

TEST(Image, FitsWithoutEnlargingAndKeepsWhiteWhite) {
  const Image reduced = Image(720, 360).fitted(180, 129);
  // The width allows a scale of 0.25 and the height about 0.36. The smaller one counts for both
  // sides, so 360 becomes 90.
  EXPECT_EQ(reduced.bounds(), (Rect{0, 0, 180, 90}));
  // Averaging white must give exactly white; a rounding loss of one step would show as ink over
  // the whole picture.
  EXPECT_EQ(reduced.ink_bounds(), std::nullopt);
  EXPECT_EQ(Image(120, 80).fitted(180, 129).bounds(), (Rect{0, 0, 120, 80}));
  // At a scale of 1/20 the height would be 0.05, so it is held at one pixel.
  EXPECT_EQ(Image(2000, 1).fitted(100, 100).bounds(), (Rect{0, 0, 100, 1}));
}

TEST(Image, ReducingTurnsFineStripesIntoEvenGrey) {
  Image stripes(210, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 210; x += 2) stripes.set_pixel(x, y, kBlack);
  // Each new column covers 4.2 old ones, half of them black. Taking single pixels instead of
  // averages would give a pattern of black and white.
  const Image reduced = stripes.resized(50, 10);
  for (int x = 5; x < 45; ++x) EXPECT_NEAR(reduced.pixel(x, 5).g, 128, 4) << x;
}

TEST(Image, TextHangsFromItsCornerAndIsTakenLiterally) {
  const auto ink = [](std::string_view text) {
    Image picture(200, 60);
    picture.draw_text(20, 20, text, kBlack, 20);
    // value() throws if nothing was drawn, so a missing font or glyph fails the test rather than
    // passing as an empty box.
    return picture.ink_bounds().value();
  };
  // y is the top of the line and not the baseline: the capital begins about 4 pixels below it and
  // is about 0.73 of the size tall.
  EXPECT_NEAR(ink("H").y, 24, 1);
  EXPECT_NEAR(ink("H").height, 14.6, 1.5);
  EXPECT_LT(ink("İ").y, ink("I").y);
  // Read as markup this would be a single H. Taken literally it is five characters, hence the
  // width.
  EXPECT_GT(ink("&#72;").width, 4 * ink("H").width);
}

TEST(Image, SurvivesPngExactlyAndJpegNearly) {
  const os::TempDir dir;
  red_square().save(dir / "a.png");
  // The ending chooses the format, whatever its case.
  red_square().save(dir / "a.JPG");
  EXPECT_EQ(Image::load(dir / "a.png").grey(), red_square().grey());
  EXPECT_THAT(os::read_file(dir / "a.JPG"), testing::StartsWith("\xFF\xD8"));
  // JPEG changes colours a little, so the middle of the square is compared with some room.
  EXPECT_NEAR(Image::load(dir / "a.JPG").pixel(20, 20).r, kRed.r, 10);
  EXPECT_THROW(red_square().save(dir / "a.gif"), InvalidValue);
}

/// An uncompressed RGB TIFF of one strip, such as pdftoppm writes, in either byte order.
std::string tiff(int width, int height, std::string_view rgb, bool little_endian) {
  // Writes a number in the asked byte order: 258 in two bytes is 02 01 in little endian and 01 02
  // in big endian.
  const auto number = [&](std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> 8 * (little_endian ? i : bytes - 1 - i));
    return out;
  };
  const std::pair<std::uint16_t, std::uint32_t> entries[] = {
      {256, width}, {257, height}, {258, 8},
      {259, 1},     {262, 2},      {273, 8},
      {277, 3},     {278, height}, {279, static_cast<std::uint32_t>(rgb.size())},
      {284, 1}};
  // The lengths are given because both marks hold a zero byte, at which a plain literal would end.
  // The header takes 8 bytes, the pixels follow it, and the directory comes after them, at 8 +
  // rgb.size().
  std::string file = (little_endian ? std::string("II*\0", 4) : std::string("MM\0*", 4)) +
                     number(static_cast<std::uint32_t>(8 + rgb.size()), 4) + std::string(rgb);
  file += number(std::size(entries), 2);
  // An entry is 12 bytes: tag, type, a count of one and the value. All values are written as
  // 32-bit numbers, so none needs padding in either byte order.
  for (const auto& [tag, value] : entries) file += number(tag, 2) + number(4, 2) + number(1, 4) + number(value, 4);
  // The zero says that no further directory follows.
  return file + number(0, 4);
}

TEST(Image, ReadsTiffInBothByteOrdersAndRefusesItsDamage) {
  const std::string pixels("\xff\0\0\0\0\xff", 6);
  for (const bool little : {true, false}) {
    const Image picture = Image::decode(tiff(2, 1, pixels, little));
    EXPECT_EQ(picture.bounds(), (Rect{0, 0, 2, 1})) << little;
    EXPECT_EQ(picture.pixel(0, 0), (Rgb{255, 0, 0})) << little;
    EXPECT_EQ(picture.pixel(1, 0), (Rgb{0, 0, 255})) << little;
  }
  const std::string whole = tiff(2, 1, pixels, true);
  // The whole is 140 bytes: 8 of header, 6 of pixels, 2 for the number of entries, 120 of entries
  // and 4 at the end. The cuts fall in the header, the pixels, the number of entries, an early
  // entry (40) and the last entry (133).
  for (const std::size_t size : {4ul, 10ul, 15ul, whole.size() - 100, whole.size() - 7})
    EXPECT_THROW(Image::decode(whole.substr(0, size)), InvalidValue) << size;
  // Six bytes of pixels claim 120 GB, so the size has to be judged before memory is taken for it.
  EXPECT_ERROR(Image::decode(tiff(200'000, 200'000, pixels, true)), InvalidValue, testing::HasSubstr("Resim boyutu"));
}

TEST(Image, TransparentPixelsBecomeWhite) {
  // Two RGBA pixels: transparent black and opaque red.
  const Image picture = Image::decode(text::base64_decode(
      "iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAAEUlEQVR4nGNgYGBgOMHA8B8ABCgByEpbPOoAAAAASUVORK5CYII="));
  // The pixel's colour is black, so a decoder that merely dropped the transparency would show
  // black here.
  EXPECT_EQ(picture.pixel(0, 0), kWhite);
  EXPECT_EQ(picture.pixel(1, 0), kRed);
}

TEST(Image, RefusesCutOffFilesAndAbsurdSizes) {
  const std::string png = red_square().png();
  const std::string jpeg = red_square().jpeg();
  // The cuts stop short of the last 20 bytes, so each one takes away more than the closing marks.
  for (const std::string& bytes : {png, jpeg})
    for (std::size_t size = 0; size + 20 < bytes.size(); size += 7)
      EXPECT_THROW(Image::decode(bytes.substr(0, size)), InvalidValue) << size << " of " << bytes.size();

  const auto absurd = testing::HasSubstr("Resim boyutu");
  // Width and height follow the 8-byte signature and the length and name of the first chunk, hence
  // offset 16. Both become 0x01010101, about 16.8 million.
  EXPECT_ERROR(Image::decode(std::string(png).replace(16, 8, std::string(8, '\x01'))), InvalidValue, absurd);
  // After the marker come two bytes of length and one of precision, hence + 5. Height and width
  // each become 0xF001, which is 61,441.
  EXPECT_ERROR(Image::decode(std::string(jpeg).replace(jpeg.find("\xFF\xC0") + 5, 4, "\xF0\x01\xF0\x01")), InvalidValue,
               absurd);
}

}  // namespace
}  // namespace morvel::image
