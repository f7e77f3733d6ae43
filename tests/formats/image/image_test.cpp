// Pictures: files, resampling and drawing.
#include "formats/image/image.h"

#include "base/encoding.h"
#include "base/os/files.h"
#include "support/common/expect.h"

namespace morvel::image {
namespace {

constexpr Rgb kRed{200, 0, 0};

std::vector<Vec2> square(double from, double to) { return {{from, from}, {to, from}, {to, to}, {from, to}}; }

Image red_square() {
  Image picture(64, 48);
  picture.fill_polygon(square(10, 29.6), kRed);
  return picture;
}

TEST(Image, DrawsCropsAndPastes) {
  Image picture = red_square();
  picture.outline_polygon(square(10, 30), kBlack);
  ASSERT_EQ(picture.ink_bounds(), (Rect{10, 10, 21, 21}));
  EXPECT_EQ(picture.pixel(10, 20), kBlack);
  EXPECT_EQ(picture.grey()[20 * 64 + 20], 60);  // 0.299 × 200

  Image frame(30, 30);
  EXPECT_EQ(frame.ink_bounds(), std::nullopt);
  frame.paste(picture.cropped(*picture.ink_bounds()), 20, -5);
  EXPECT_EQ(frame.ink_bounds(), (Rect{20, 0, 10, 16}));
  EXPECT_THROW(picture.cropped({60, 0, 5, 5}), InvalidValue);

  frame.fill_polygon(square(-1e300, 1e300), kRed);
  EXPECT_EQ(frame.pixel(15, 15), kRed);
}

TEST(Image, FitsWithoutEnlargingAndKeepsWhiteWhite) {
  const Image reduced = Image(720, 360).fitted(180, 129);
  EXPECT_EQ(reduced.bounds(), (Rect{0, 0, 180, 90}));
  EXPECT_EQ(reduced.ink_bounds(), std::nullopt);
  EXPECT_EQ(Image(120, 80).fitted(180, 129).bounds(), (Rect{0, 0, 120, 80}));
  EXPECT_EQ(Image(2000, 1).fitted(100, 100).bounds(), (Rect{0, 0, 100, 1}));
}

TEST(Image, ReducingTurnsFineStripesIntoEvenGrey) {
  Image stripes(210, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 210; x += 2) stripes.set_pixel(x, y, kBlack);
  const Image reduced = stripes.resized(50, 10);
  for (int x = 5; x < 45; ++x) EXPECT_NEAR(reduced.pixel(x, 5).g, 128, 4) << x;
}

TEST(Image, TextHangsFromItsCornerAndIsTakenLiterally) {
  const auto ink = [](std::string_view text) {
    Image picture(200, 60);
    picture.draw_text(20, 20, text, kBlack, 20);
    return picture.ink_bounds().value();
  };
  EXPECT_NEAR(ink("H").y, 24, 1);
  EXPECT_NEAR(ink("H").height, 14.6, 1.5);
  EXPECT_LT(ink("İ").y, ink("I").y);
  EXPECT_GT(ink("&#72;").width, 4 * ink("H").width);
}

TEST(Image, SurvivesPngExactlyAndJpegNearly) {
  const os::TempDir dir;
  red_square().save(dir / "a.png");
  red_square().save(dir / "a.JPG");
  EXPECT_EQ(Image::load(dir / "a.png").grey(), red_square().grey());
  EXPECT_THAT(os::read_file(dir / "a.JPG"), testing::StartsWith("\xFF\xD8"));
  EXPECT_NEAR(Image::load(dir / "a.JPG").pixel(20, 20).r, kRed.r, 10);
  EXPECT_THROW(red_square().save(dir / "a.gif"), InvalidValue);
}

TEST(Image, TransparentPixelsBecomeWhite) {
  // Two RGBA pixels: transparent black and opaque red.
  const Image picture = Image::decode(text::base64_decode(
      "iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAAEUlEQVR4nGNgYGBgOMHA8B8ABCgByEpbPOoAAAAASUVORK5CYII="));
  EXPECT_EQ(picture.pixel(0, 0), kWhite);
  EXPECT_EQ(picture.pixel(1, 0), kRed);
}

TEST(Image, RefusesCutOffFilesAndAbsurdSizes) {
  const std::string png = red_square().png();
  const std::string jpeg = red_square().jpeg();
  for (const std::string& bytes : {png, jpeg})
    for (std::size_t size = 0; size + 20 < bytes.size(); size += 7)
      EXPECT_THROW(Image::decode(bytes.substr(0, size)), InvalidValue) << size << " of " << bytes.size();

  const auto absurd = testing::HasSubstr("Resim boyutu");
  EXPECT_ERROR(Image::decode(std::string(png).replace(16, 8, std::string(8, '\x01'))), InvalidValue, absurd);
  EXPECT_ERROR(Image::decode(std::string(jpeg).replace(jpeg.find("\xFF\xC0") + 5, 4, "\xF0\x01\xF0\x01")), InvalidValue,
               absurd);
}

}  // namespace
}  // namespace morvel::image
