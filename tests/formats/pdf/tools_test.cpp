// The outside Poppler tools, and our words measured against theirs.
#include "formats/pdf/tools.h"

#include <algorithm>

#include "base/number.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "formats/image/image.h"
#include "formats/pdf/pdf.h"
#include "formats/xml/xml.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"
#include "support/pdf/pdf_builder.h"

namespace morvel::pdf {
namespace {

using test::PdfBuilder;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::Throws;

using Tools = test::FreshData;

/// What the Poppler tool writes for the first pages of a file, in reading order or in the page's layout.
std::string pdftotext(const fs::path& file, int last_page, bool layout) {
  // The "-" at the end sends the text to standard output, where os::run collects it.
  std::vector<std::string> arguments{"-l", std::to_string(last_page), os::to_text(file), "-"};
  if (layout) arguments.insert(arguments.begin(), "-layout");
  return os::run({"pdftotext", arguments}).out;
}

TEST_F(Tools, PageTextIsWhatPdftotextWrites) {
  const fs::path file = PdfBuilder()
                            .text({50, 50}, "90° R1")
                            .text({300, 50}, "right")
                            .new_page()
                            .text({50, 50}, "second")
                            .save(dir / "-v");
  // Without last_page only the first page is given, so "second" must be missing.
  EXPECT_THAT(page_text(file, {.layout = true}), AllOf(HasSubstr("90° R1"), Not(HasSubstr("second"))));
  EXPECT_THAT(page_text(file, {.last_page = 2}), HasSubstr("second"));
  // A missing file throws here, whereas pdftoppm below gives no value.
  EXPECT_THAT([&] { page_text(dir / "missing.pdf"); }, Throws<SystemError>());
  // The checks above need only our own program, so they run even where the tool is not installed.
  if (!os::find_program("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  for (const bool layout : {false, true}) {
    // 5 is more than the file's two pages and must simply end at the last one.
    for (const int last_page : {1, 2, 5}) {
      EXPECT_EQ(page_text(file, {.last_page = last_page, .layout = layout}), pdftotext(file, last_page, layout))
          << layout << last_page;
    }
  }
}

TEST_F(Tools, PageTextOfEveryRealDrawingIsWhatPdftotextWrites) {
  SKIP_WITHOUT_SAMPLES();
  if (!os::find_program("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  for (const fs::path& file : test::sample_files("shredder", ".pdf")) {
    for (const bool layout : {false, true}) {
      // The texts are compared whole, blanks and form feeds included, so a difference in spacing
      // alone fails.
      EXPECT_EQ(page_text(file, {.last_page = 2, .layout = layout}), pdftotext(file, 2, layout)) << file << layout;
    }
  }
}

TEST_F(Tools, PdftoppmRendersAWindow) {
  const auto file = PdfBuilder().raw("100 50 20 10 re f").save(dir / "a.pdf");
  // At 144 dpi a point is 2 pixels, so the rectangle begins at pixel (200, 100). The window starts
  // at (190, 90), which puts its corner at (10, 10) of the picture.
  const auto picture =
      image::Image::decode(pdftoppm(file, {.dpi = 144, .x = 190, .y = 90, .width = 80, .height = 50}).value());
  EXPECT_EQ(picture.bounds(), (image::Rect{0, 0, 80, 50}));
  // (12, 12) lies just inside that corner and (8, 8) just outside, so a shift of a few pixels
  // either way would show.
  EXPECT_EQ(picture.pixel(12, 12), image::kBlack);
  EXPECT_EQ(picture.pixel(8, 8), image::kWhite);
  EXPECT_EQ(pdftoppm(dir / "missing.pdf", {}), std::nullopt);
}

TEST_F(Tools, AMissingProgramGivesNoValue) {
  const auto file = PdfBuilder().save(dir / "a.pdf");
  // The directory holds only a.pdf, so no program can be found through PATH while this lives.
  const test::ScopedEnv no_programs("PATH", os::to_text(dir.path()));
  EXPECT_FALSE(pdftoppm_installed());
  EXPECT_FALSE(pdftoppm(file, {}));
  // The page is empty, and its text is only the form feed that ends it.
  EXPECT_EQ(page_text(file), "\f");  // morvel-pdf is ours, and found beside us.
}

TEST_F(Tools, TheWordsOfARealDrawingAreThoseOfPdftotext) {
  SKIP_WITHOUT_SAMPLES();
  const fs::path file = test::sample_files("shredder", ".pdf").at(0);
  // The widest joining gap is given as 1.5 points, because a larger one would join words that the
  // tool keeps apart.
  const std::vector<Word> ours = read_page(file).words(1.5);
  const xml::Element theirs = xml::parse(os::run({"pdftotext", {"-l", "1", "-bbox", os::to_text(file), "-"}}).out);
  std::size_t count = 0;
  for (const xml::Element* word : theirs.walk()) {
    if (word->name != "word") continue;
    ++count;
    // The tool prints its numbers rounded, so the edges are compared with room for that.
    const auto at = [&](const char* edge, double value) {
      return std::abs(num::to_real(word->attribute(edge).value()) - value) < 0.01;
    };
    // A word is looked for by text and place together, since the same text can stand on a drawing
    // many times. The order of the words is not compared.
    EXPECT_TRUE(std::ranges::any_of(ours, [&](const Word& our) {
      return our.text == word->text && at("xMin", our.x0) && at("yMin", our.top) && at("xMax", our.x1) &&
             at("yMax", our.bottom);
    })) << word->text;
  }
  // Without this, an empty answer from both sides would pass.
  EXPECT_GT(count, 20);
  // The loop shows that each of their words is among ours; equal counts show that we have no extra
  // ones.
  EXPECT_EQ(count, ours.size());
}

}  // namespace
}  // namespace morvel::pdf
