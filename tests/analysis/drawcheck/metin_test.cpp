/*
 * Checks the two steps that turn a drawing into data: reading the text of a PDF, and picking
 * tolerances, surface values and welding notes out of such text. The note picker is given plain
 * strings, so it is tested apart from the reader, which gets small PDFs built in a fresh folder.
 */
#include "analysis/drawcheck/metin.h"

#include "base/os/files.h"
#include "base/text.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/pdf/pdf_builder.h"

namespace morvel::drawcheck {
namespace {

using PdfMetin = test::FreshData;
using testing::HasSubstr;

TEST(TeknikNotlar, AreFoundOnceEach) {
  const auto notlar = teknik_notlar(
      "iso 2768-m ISO 2768-mKE ISO2768 – f ISO 13920-bf ISO 13920-BF RA 1 Ra 3,2 Ra3.2 Rz=25 Ra 3,2 Ra 6 Ra 7\n"
      "iso 5817 c ISO 14341-A-G42 iso 5817 c A = MIN 4 mm \nx");
  EXPECT_EQ(notlar.genel_tolerans, "ISO 2768-f");
  EXPECT_EQ(notlar.kaynak_tolerans, "ISO 13920-BF");
  // Repeats are dropped, but "3,2" and "3.2" stay apart. The list ends at four values, so Ra 7 is
  // left out.
  EXPECT_EQ(notlar.yuzey, "Ra 3,2, Ra 3.2, Rz 25, Ra 6");
  EXPECT_EQ(notlar.kaynak_notu, "iso 5817 c; ISO 14341-A-G42; A = MIN 4 mm");
  // The limit is 120 characters, not bytes: "ş" takes two bytes in UTF-8.
  EXPECT_EQ(text::length(teknik_notlar("ISO 14175" + text::repeat("ş", 200)).kaynak_notu), 120u);
}

TEST_F(PdfMetin, IsTheFirstPageInItsLayoutWithoutTheToolsOnThePath) {
  test::PdfBuilder cizim;
  cizim.text({50, 50}, "BIRINCI").text({300, 50}, "SAG").new_page().text({50, 50}, "IKINCI");
  // With PATH empty no outside program can be found by name, so the reading must manage without
  // one.
  const test::ScopedEnv aracsiz("PATH", "");
  const PdfMetni okunan = pdf_metin(cizim.save(dir / "a.pdf"));
  EXPECT_THAT(okunan.metin, AllOf(testing::MatchesRegex("BIRINCI {2,}SAG\\s*"), Not(HasSubstr("IKINCI"))));
  // The result is 1 although the file has two pages; the blank two-page file below gives 2.
  EXPECT_EQ(okunan.sayfa_sayisi, 1);
}

TEST_F(PdfMetin, IsReadAgainWhenTheFileChangesWithItsSizeAndTime) {
  const fs::path pdf = test::PdfBuilder().text({50, 50}, "S235JR").save(dir / "a.pdf");
  EXPECT_THAT(pdf_metin(pdf).metin, HasSubstr("S235JR"));
  // Both grades have six letters, so a result remembered by size and time alone would still say
  // S235JR.
  test::rewrite_keeping_time(pdf, os::read_file(test::PdfBuilder().text({50, 50}, "S355JR").save(dir / "b.pdf")));
  EXPECT_THAT(pdf_metin(pdf).metin, HasSubstr("S355JR"));
}

TEST_F(PdfMetin, TellsAScanFromAFileThatIsNoPdf) {
  // Blank pages are still counted; 0 is left for a file that is no PDF.
  EXPECT_EQ(pdf_metin(test::PdfBuilder().new_page().save(dir / "a.pdf")).sayfa_sayisi, 2);
  EXPECT_EQ(pdf_metin(write("a.pdf", "text")).sayfa_sayisi, 0);
}

}  // namespace
}  // namespace morvel::drawcheck
