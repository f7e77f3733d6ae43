// Strokes and words of built pages and of real drawings.
#include "formats/pdf/pdf.h"

#include <fmt/format.h>

#include <set>

#include "base/disk_cache.h"
#include "base/os/files.h"
#include "base/os/thread.h"
#include "base/text.h"
#include "formats/pdf/listing.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"
#include "support/pdf/pdf_builder.h"

namespace morvel::pdf {
namespace {

using test::IsNear;
using test::PdfBuilder;
using testing::ElementsAre;
using testing::HasSubstr;

// The file is only needed until the page is read: the result is used after dir has ended.
Page page_of(const PdfBuilder& builder) {
  const os::TempDir dir;
  return read_page(builder.save(dir / "a.pdf"));
}

TEST(Strokes, AreSortedIntoLinesRectanglesAndCurves) {
  const Page page = page_of(PdfBuilder()
                                .line({900, 20}, {10, 30}, {.dashes = {3, 1}})
                                .raw("1 1 m 2 2 l 3 3 m 4 4 l h 5 5 m S  0 0 9 9 re f")
                                .rectangle({10, 20}, {30, 40})
                                .polyline({{0, 0}, {0, 5}, {8, 5}, {8, 0}, {0, 0}})
                                .polygon({{0, 0}, {8, 0}, {9, 5}, {1, 5}})
                                .circle({100, 100}, 10)
                                .raw("0 0 m 0 50 10 50 10 0 c S"));
  // One comes from line() and two from the raw path, whose parts 1 1 to 2 2 and 3 3 to 4 4 count
  // separately. The lone "5 5 m" draws nothing and gives no line.
  ASSERT_EQ(page.lines.size(), 3);
  EXPECT_THAT(page.lines[0].pts, ElementsAre(Vec2{900, 20}, Vec2{10, 30}));
  // This part was closed with h, which adds no third point to a stroke of two.
  EXPECT_EQ(page.lines[2].pts.size(), 2);
  // The "re f" is filled but not stroked, so it is left out. The closed polyline with square
  // corners counts as a rectangle, though it was drawn as four strokes.
  ASSERT_EQ(page.rects.size(), 2);
  const PageObject& box = page.rects[0];
  // The second pair given to rectangle() is a size: 10 + 30 = 40 and 20 + 40 = 60.
  EXPECT_THAT((std::vector{box.x0, box.top, box.x1, box.bottom}), ElementsAre(10, 20, 40, 60));
  // The slanted polygon counts as a curve along with the circle and the raw one, since it is
  // neither a single line nor a rectangle.
  ASSERT_EQ(page.curves.size(), 3);
  // Only the ends of the circle's pieces are kept, and the last one is the first again.
  EXPECT_EQ(page.curves[1].pts.size(), 5);
  EXPECT_EQ(page.curves[1].pts.front(), page.curves[1].pts.back());
  EXPECT_EQ(page.curves[2].object_type, ObjectType::kCurve);
  EXPECT_EQ(page.curves[2].bottom, 0);  // Control points do not count.
}

TEST(Strokes, KeepRawColoursAndFollowThePageMatrix) {
  // Grey, RGB and CMYK, told apart by their number of components. They come back as written, not
  // converted to one colour space.
  for (const std::vector<double>& colour : {std::vector{0.2}, {1.0, 0, 0.35}, {0.0, 0, 0, 1}}) {
    const Page page = page_of(PdfBuilder().scale(0.1).line({0, 0}, {1000, 500}, {.width = 2.5, .colour = colour}));
    EXPECT_EQ(page.lines.at(0).stroking_color, colour);
    // The matrix scales the width too, 2.5 × 0.1, just as it takes the end (1000, 500) to (100,
    // 50).
    EXPECT_NEAR(page.lines.at(0).linewidth, 0.25, 1e-9);
    EXPECT_THAT(page.lines.at(0).pts.back(), IsNear(Vec2{100, 50}, 1e-9));
  }
}

TEST(Strokes, AreWhereARotatedPageShowsThem) {
  const Page page = page_of(PdfBuilder(200, 100).rotate_page(90).line({10, 20}, {30, 20}).text({50, 80}, "UP", 10, 90));
  EXPECT_EQ((Vec2{page.width, page.height}), (Vec2{100, 200}));
  // On this page of height 100 a quarter turn takes (x, y) to (100 − y, x), so (10, 20) is shown
  // at (80, 10) and (30, 20) at (80, 30).
  EXPECT_THAT(page.lines.at(0).pts, ElementsAre(Vec2{80, 10}, Vec2{80, 30}));
  // The text was written at 90 degrees, and the page's own turn makes it upright again. Turns are
  // counted as shown, not as written.
  EXPECT_EQ(page.characters.at(0).quarter_turns, 0);
}

TEST(Words, EndAtBlanksAndGapsAndComeInReadingOrder) {
  const Page page = page_of(PdfBuilder()
                                .text({64, 100}, "CD")  // 2 points after "AB"
                                .text({50, 100}, "AB")
                                .text({10, 101.5}, "first")
                                .text_below({50, 20}, "Ağırlık: 5 kg")
                                .text({300, 300}, "R 25", 10, 90));
  // Letters are 6 points wide here, so "AB" ends at 62, 2 points before "CD", and by default that
  // gap does not part them. "first" stands 1.5 points lower and still shares their line. The
  // turned text runs up the page, so its "25" lies above its "R" and comes first.
  EXPECT_EQ(page.text(), "Ağırlık: 5 kg\nfirst ABCD\n25\nR");
  // The argument is the widest gap that still joins: 2 points are more than 1.5.
  EXPECT_THAT(page.text(1.5), HasSubstr("first AB CD"));
  // A letter counts only if it lies wholly inside. The sixth letter of "Ağırlık:" runs from 80 to
  // 86 and so passes the right edge at 85.
  EXPECT_EQ(page.text_within({49, 0, 85, 110}), "Ağırl\nABCD");

  const Word word = page.words().front();
  EXPECT_THAT((Vec2{word.x0, word.top}), IsNear(Vec2{50, 20}, 1e-3));
  // Eight letters of 6 points from 50 end at 98: the colon belongs to the word, the blank after it
  // does not.
  EXPECT_THAT((Vec2{word.x1, word.bottom}), IsNear(Vec2{98, 27.86}, 1e-3));
}

TEST(Words, CharacterSpacingIsAGapAndNotPartOfTheLetter) {
  // Tc adds 40 points after each character. If they were counted as part of the letter, the 1
  // would reach up to the 2 and no gap would be seen.
  EXPECT_EQ(page_of(PdfBuilder().raw("BT /F1 10 Tf 1 0 0 -1 50 50 Tm 40 Tc (12) Tj ET")).text(), "1 2");
}

TEST(Read, GivesTheAskedPagesAndContent) {
  const os::TempDir dir;
  // The name begins with a dash and has a blank and a Turkish letter, any of which could be
  // misread on its way to another program.
  const auto file =
      PdfBuilder().new_page().text({9, 9}, "two").line({0, 0}, {1, 1}).new_page().save(dir / "-çizim 1.pdf");
  // first_page counts from 0, and asking for more pages than are left gives those that are there.
  const Document document = read(file, {.first_page = 1, .max_pages = 5, .content = Content::kText});
  // The count is that of the whole file, not of the pages returned.
  EXPECT_EQ(document.page_count, 3);
  ASSERT_EQ(document.pages.size(), 2);
  EXPECT_EQ(document.pages[0].text(), "two");
  EXPECT_TRUE(document.pages[0].lines.empty());
  EXPECT_EQ(read_page(file, 1, Content::kStrokes).lines.size(), 1);
  // Pages are asked for from 0 but named from 1 in the message, so index 3 is the fourth page.
  EXPECT_ERROR(read_page(file, 3), InvalidValue, HasSubstr("4. sayfa yok"));
}

TEST(Read, ReportsWhatItCannotRead) {
  const os::TempDir dir;
  os::write_file(dir / "text.pdf", "no PDF");
  EXPECT_ERROR(read(dir / "text.pdf"), InvalidValue, HasSubstr("PDF değil"));
  // A file that is not there is the system's error; only one that was opened and found wanting is
  // an InvalidValue.
  EXPECT_THROW(read(dir / "missing.pdf"), SystemError);
  const auto slow = PdfBuilder().raw(text::repeat("0 0 m 1 1 l S\n", 200'000)).save(dir / "slow.pdf");
  // Two hundred thousand strokes cannot be read in a millisecond, so the limit must end the work
  // while it is running.
  EXPECT_ERROR(read(slow, {.time_limit_s = 0.001}), InvalidValue, HasSubstr("süre aşıldı"));
}

/// A few megabytes that a hostile sender fills with strokes, or with content that unpacks to gigabytes, are refused at
/// their limit, naming the file and the limit, before the listing or the unpacking takes the memory and the minutes.
TEST(Read, RefusesStrokesAndContentBeyondTheirLimits) {
  const os::TempDir dir;
  // One stroke more than allowed. Compressed, the repeated line takes little room, so the size of
  // the file gives no warning of it.
  const auto strokes = PdfBuilder()
                           .raw(text::repeat("0 0 m 1 1 l S\n", listing::kMaxStrokes + 1))
                           .deflate_content()
                           .save(dir / "MS-121_A_DRW.pdf");
  EXPECT_ERROR(read(strokes), InvalidValue,
               HasSubstr("PDF okunamadı (MS-121_A_DRW.pdf): 200000 çizgi sınırından fazla çizgi içeriyor"));
  // An ordinary file straight after the refused one is read in full.
  EXPECT_EQ(read(PdfBuilder().raw(text::repeat("0 0 m 1 1 l S\n", 1'000)).save(dir / "a.pdf")).pages[0].lines.size(),
            1'000);
  // Blanks draw nothing, so the stroke limit is never met and only the unpacked size can stop this
  // one.
  const auto spaces =
      PdfBuilder().raw(std::string(listing::kMaxContentBytes + 1, ' ')).deflate_content().save(dir / "b.pdf");
  EXPECT_ERROR(read(spaces), InvalidValue,
               HasSubstr("PDF okunamadı (b.pdf): içeriği çok büyük: 256 MiB sınırını aşıyor"));
  // The plain text is asked for in another way than the pages and has to keep the same limit.
  EXPECT_ERROR(page_text(spaces), InvalidValue, HasSubstr("256 MiB sınırını aşıyor"));
}

// The programs that read PDF files stay running between files: one that fails on a file, or is stopped for its time,
// must cost that file alone, whichever thread asks next.
TEST(Read, AFileThatFailsSpoilsNoOtherFileReadBesideIt) {
  const os::TempDir dir;
  os::write_file(dir / "text.pdf", "no PDF");
  const auto slow = PdfBuilder().raw(text::repeat("0 0 m 1 1 l S\n", 200'000)).save(dir / "slow.pdf");
  std::vector<fs::path> good;
  for (int i = 0; i < 6; ++i)
    good.push_back(PdfBuilder().text({9, 9}, fmt::format("page{}", i)).save(dir / fmt::format("{}.pdf", i)));

  // Each good file is read three times: by itself, after a file that is no PDF, and after one
  // stopped for its time.
  std::vector<std::string> texts(3 * good.size());
  os::for_each_parallel(texts.size(), 4, [&](std::size_t i) {
    if (i % 3 == 1) {
      EXPECT_ERROR(read(dir / "text.pdf"), InvalidValue, HasSubstr("PDF değil"));
    } else if (i % 3 == 2) {
      EXPECT_ERROR(read(slow, {.time_limit_s = 0.001}), InvalidValue, HasSubstr("süre aşıldı"));
    }
    // Runs on the thread that has just seen the failure, so a reader left in a bad state would
    // show here. Each call writes only its own element, so no lock is needed.
    texts[i] = read_page(good[i / 3], 0, Content::kText).text() + page_text(good[i / 3]);
  });
  // read_page gives "page0" bare; page_text gives it with line ends and the form feed that closes
  // a page.
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], fmt::format("page{0}page{0}\n\n\f", i / 3));
}

/// What each request of a file answers, one line for each.
std::vector<std::string> every_answer(const fs::path& file) {
  // Three contents times three page ranges give nine answers, and two layouts times two last pages
  // give four more: 13 in all.
  std::vector<std::string> answers;
  for (const Content content : {Content::kEverything, Content::kStrokes, Content::kText}) {
    for (const auto& [first, count] : {std::pair{0, 1}, {0, 2}, {1, 1}}) {
      std::string answer;
      for (const Page& page : read(file, {.first_page = first, .max_pages = count, .content = content}).pages)
        answer += fmt::format("[{} {} {}]", page.text(), page.lines.size(), page.characters.size());
      answers.push_back(answer);
    }
  }
  for (const bool layout : {false, true}) {
    for (const int last : {1, 2}) answers.push_back(page_text(file, {.last_page = last, .layout = layout}));
  }
  return answers;
}

TEST(Read, AReadingKeptOnDiskIsTakenForTheSameBytesAndTheSameRequestAlone) {
  const os::TempDir dir;
  // The pages differ in words and in number of strokes, and the "B" far to the right and a little
  // lower makes the layout matter. That keeps any two requests from answering the same.
  const auto drawing = [](std::string_view word) {
    return PdfBuilder(400, 200)
        .text({20, 40}, word)
        .text({300, 42}, "B")
        .line({0, 0}, {9, 9})
        .new_page()
        .text({20, 40}, "two")
        .line({0, 0}, {9, 9})
        .line({0, 9}, {9, 0});
  };
  const fs::path file = drawing("one").save(dir / "a.pdf");
  const std::vector<std::string> fresh = every_answer(file);
  // Each request answers something else, so that a key that left out what was asked would show.
  ASSERT_EQ(std::set<std::string>(fresh.begin(), fresh.end()).size(), fresh.size());

  // The cache holds for all readings from here on, until keep_readings is called again.
  keep_readings(std::make_shared<const DiskCache>(dir / "cache", 1 << 24));
  EXPECT_EQ(every_answer(file), fresh);
  // One entry for each request: the 13 answers must neither share an entry nor leave more than one
  // each.
  EXPECT_EQ(os::list_dir(dir / "cache").size(), fresh.size());
  // The same answers again, now with an entry on disk for each.
  EXPECT_EQ(every_answer(file), fresh);
  os::copy(file, dir / "b.pdf");
  // The copy has another path but the same bytes, so its answers must be equal.
  EXPECT_EQ(every_answer(dir / "b.pdf"), fresh);
  // Other bytes of the same size and time are another drawing.
  test::rewrite_keeping_time(file, drawing("owe").bytes());
  EXPECT_THAT(every_answer(file).back(), HasSubstr("owe"));
  // Without this, later tests would go on using a cache whose directory ends with this test.
  keep_readings(nullptr);
}

TEST(Read, KeepsNoReadingOfAnotherPoppler) {
  // A system update may replace Poppler's library under the same build, and its readings with it.
  EXPECT_THAT(poppler_identity().value_or(""), testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+ [0-9a-f]{64}"));
  const os::TempDir dir;
  const fs::path file = PdfBuilder().text({20, 40}, "one").line({0, 0}, {9, 9}).save(dir / "a.pdf");
  // Set only after poppler_identity() was seen to give a value, since the entries below depend on
  // it.
  keep_readings(std::make_shared<const DiskCache>(dir / "cache", 1 << 24));
  const Page fresh = read_page(file);
  ASSERT_EQ(os::list_dir(dir / "cache").size(), 1);
  {
    // Stands in for another version until the end of the block.
    const OtherPoppler updated("99.0.0 " + std::string(64, 'e'));
    EXPECT_EQ(read_page(file).characters.size(), fresh.characters.size());
    // The first entry was not taken for the new identity: the page was read again and kept beside
    // it.
    EXPECT_EQ(os::list_dir(dir / "cache").size(), 2);
  }
  read_page(file);
  // Back under the first identity the old entry is found again, so no third one is written.
  EXPECT_EQ(os::list_dir(dir / "cache").size(), 2);
  keep_readings(nullptr);
}

TEST(Read, RealDrawingsHaveStrokesAndSurviveBeingCutOff) {
  SKIP_WITHOUT_SAMPLES();
  const os::TempDir dir;
  const auto files = test::sample_files("shredder", ".pdf");
  ASSERT_EQ(files.size(), 77);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const Page page = read_page(files[i]);
    EXPECT_GT(page.lines.size() + page.curves.size(), 10) << files[i];

    // Three cuts per file, and over all files the cut ends spread evenly from the first byte to the last.
    const std::string bytes = os::read_file(files[i]);
    for (std::size_t third = 0; third < 3; ++third) {
      // Runs from 1 to 231 for the 77 files, and the size is divided by 232, so no cut is empty by
      // count and none keeps the whole file.
      const std::size_t share = third * files.size() + i + 1;
      os::write_file(dir / "cut.pdf", bytes.substr(0, bytes.size() * share / (3 * files.size() + 1)));
      try {
        // A cut file may still be readable, so no error is also a pass. If it is refused, the
        // message must call it damaged, and an exception of another type fails the test.
        read(dir / "cut.pdf");
      } catch (const InvalidValue& error) {
        EXPECT_THAT(error.what(), HasSubstr("bozuk")) << files[i] << " cut at " << share;
      }
    }
  }
}

}  // namespace
}  // namespace morvel::pdf
