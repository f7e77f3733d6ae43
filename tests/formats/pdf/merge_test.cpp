// Merged files and their bookmarks.
#define POINTERHOLDER_TRANSITION 4  // Leaves out qpdf's deprecated smart pointer and its warning.

#include "formats/pdf/merge.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>

#include "base/os/files.h"
#include "formats/pdf/pdf.h"
#include "support/common/expect.h"
#include "support/pdf/pdf_builder.h"

namespace morvel::pdf {
namespace {

using test::PdfBuilder;

TEST(Merge, BookmarksLeadToTheFirstPageOfEachFile) {
  const os::TempDir dir;
  const auto two = PdfBuilder().text({9, 9}, "a").new_page().save(dir / "two.pdf");
  const auto three = PdfBuilder().text({9, 9}, "b").new_page().new_page().save(dir / "three.pdf");
  // The first title has a slash and Turkish letters, which must come back unchanged from the
  // bookmark.
  merge(std::vector<MergeSource>{{two, "3.1-2024 / Döküm ğ"}, {three, "117"}}, dir / "all.pdf");

  const Document merged = read(dir / "all.pdf");
  ASSERT_EQ(merged.page_count, 5);
  // The first file has two pages, so the second begins at index 2.
  EXPECT_EQ(merged.pages[2].text(), "b");

  QPDF document;
  document.processFile(os::to_text(dir / "all.pdf").c_str());
  QPDFOutlineDocumentHelper outline(document);
  std::vector<std::pair<std::string, int>> bookmarks;
  // A bookmark points to a page object and not to a number; findPage turns the object into an
  // index from 0, the same count as merged.pages.
  for (auto& bookmark : outline.getTopLevelOutlines())
    bookmarks.emplace_back(bookmark.getTitle(), document.findPage(bookmark.getDestPage().getObjGen()));
  EXPECT_THAT(bookmarks, testing::ElementsAre(testing::Pair("3.1-2024 / Döküm ğ", 0), testing::Pair("117", 2)));
}

TEST(Merge, OneDamagedFileFailsTheWholeAndKeepsTheOldTarget) {
  const os::TempDir dir;
  os::write_file(dir / "bad.pdf", "%PDF-1.4 and no more");
  os::write_file(dir / "all.pdf", "old");
  // The sound file comes first, so the merge has already taken in a good source when it meets the
  // damaged one.
  const std::vector<MergeSource> sources{{PdfBuilder().save(dir / "good.pdf"), "a"}, {dir / "bad.pdf", "b"}};
  EXPECT_ERROR(merge(sources, dir / "all.pdf"), InvalidValue, testing::HasSubstr("bad.pdf"));
  // The target still has its old bytes, so nothing may be written to it before all sources have
  // been read.
  EXPECT_EQ(os::read_file(dir / "all.pdf"), "old");
}

}  // namespace
}  // namespace morvel::pdf
