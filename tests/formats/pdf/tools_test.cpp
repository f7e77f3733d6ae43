// The outside Poppler tools, and our words measured against theirs.
#include "formats/pdf/tools.h"

#include <algorithm>

#include "base/number.h"
#include "base/os/process.h"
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
using testing::HasSubstr;

using Tools = test::FreshData;

TEST_F(Tools, PdftotextTakesANameLikeAnOptionForAFile) {
  PdfBuilder().text({50, 50}, "90° R1").new_page().text({50, 50}, "second").save(dir / "-v");
  const fs::path working_dir = fs::current_path();
  fs::current_path(dir.path());
  const auto first = pdftotext("-v", {.layout = true});
  fs::current_path(working_dir);

  ASSERT_TRUE(first && first->succeeded);
  EXPECT_THAT(first->text, testing::AllOf(HasSubstr("90° R1"), testing::Not(HasSubstr("second"))));
  EXPECT_THAT(pdftotext(dir / "-v", {.last_page = 2}).value().text, HasSubstr("second"));
  EXPECT_FALSE(pdftotext(dir / "missing.pdf").value().succeeded);
}

TEST_F(Tools, PdftoppmRendersAWindow) {
  const auto file = PdfBuilder().raw("100 50 20 10 re f").save(dir / "a.pdf");
  const auto picture =
      image::Image::decode(pdftoppm(file, {.dpi = 144, .x = 190, .y = 90, .width = 80, .height = 50}).value());
  EXPECT_EQ(picture.bounds(), (image::Rect{0, 0, 80, 50}));
  EXPECT_EQ(picture.pixel(12, 12), image::kBlack);
  EXPECT_EQ(picture.pixel(8, 8), image::kWhite);
  EXPECT_EQ(pdftoppm(dir / "missing.pdf", {}), std::nullopt);
}

TEST_F(Tools, AMissingProgramGivesNoValue) {
  const auto file = PdfBuilder().save(dir / "a.pdf");
  const test::ScopedEnv no_programs("PATH", os::to_text(dir.path()));
  EXPECT_FALSE(pdftoppm_installed());
  EXPECT_FALSE(pdftoppm(file, {}));
  EXPECT_FALSE(pdftotext(file));
}

TEST_F(Tools, TheWordsOfARealDrawingAreThoseOfPdftotext) {
  SKIP_WITHOUT_SAMPLES();
  const fs::path file = test::sample_files("shredder", ".pdf").at(0);
  const std::vector<Word> ours = read_page(file).words(1.5);
  const xml::Element theirs = xml::parse(os::run({"pdftotext", {"-l", "1", "-bbox", os::to_text(file), "-"}}).out);
  std::size_t count = 0;
  for (const xml::Element* word : theirs.walk()) {
    if (word->name != "word") continue;
    ++count;
    const auto at = [&](const char* edge, double value) {
      return std::abs(num::to_real(word->attribute(edge).value()) - value) < 0.01;
    };
    EXPECT_TRUE(std::ranges::any_of(ours, [&](const Word& our) {
      return our.text == word->text && at("xMin", our.x0) && at("yMin", our.top) && at("xMax", our.x1) &&
             at("yMax", our.bottom);
    })) << word->text;
  }
  EXPECT_GT(count, 20);
  EXPECT_EQ(count, ours.size());
}

}  // namespace
}  // namespace morvel::pdf
