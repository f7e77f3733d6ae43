/*
 * Checks the font reader against known numbers of the built-in font, then cuts a subset, writes it
 * to a file and subsets that again, expecting the same glyph numbers and advances.
 */
#include "formats/font/font.h"

#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::font {
namespace {

using FontFile = test::FreshData;

TEST(Font, KnowsTheSizesOfDejaVuSans) {
  const Metrics& metrics = default_font().metrics();
  EXPECT_THAT(metrics.box, testing::ElementsAre(-1021, -463, 1793, 1232));
  EXPECT_EQ(metrics.ascent, 760);
  EXPECT_EQ(metrics.descent, -240);
  EXPECT_EQ(metrics.cap_height, 729);
  // Advances are fractions of the em, 1303 / 2048 being about 0.636 for each digit, whereas the
  // metrics above are in thousandths of it.
  EXPECT_DOUBLE_EQ(default_font().advance("10"), 2 * 1303.0 / 2048);
}

TEST_F(FontFile, ASubsetIsASmallFontWithTheSameGlyphNumbers) {
  const Subset subset = default_font().subset("AŞA?中");
  EXPECT_THAT(subset.glyphs,
              testing::ElementsAre(testing::Pair(U'?', 34), testing::Pair(U'A', 36), testing::Key(U'Ş')));
  EXPECT_DOUBLE_EQ(subset.advances.at(36), 1401.0 / 2048);
  EXPECT_LT(subset.program.size(), 10'000u);

  // B was not in the first text, so it adds no entry here.
  const Subset again = Font(write("subset.ttf", subset.program)).subset("ABŞ?");
  EXPECT_EQ(again.glyphs, subset.glyphs);
  EXPECT_EQ(again.advances, subset.advances);
}

TEST_F(FontFile, RefusesWhatIsNoFont) {
  EXPECT_THROW(Font(write("text.ttf", "not a font")), InvalidValue);
  EXPECT_THROW(Font(dir / "missing.ttf"), SystemError);
}

}  // namespace
}  // namespace morvel::font
