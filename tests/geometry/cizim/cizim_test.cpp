// Finding a part's files by the profile's templates.
#include "geometry/cizim/cizim.h"

#include "support/common/fixtures.h"
#include "support/liste/liste.h"

namespace morvel::cizim {
namespace {

// Looks up one template in the folder "is" below the test's dir. The template is pasted into the
// JSON unescaped, so it must hold no quote or backslash.
class Cizim : public test::FreshData {
 protected:
  std::string bul(const std::string& kalip, const Kalem& kalem) const {
    const auto profil = test::profil_yap(R"({"cizim_kaliplari": {"DRW": ")" + kalip + R"("}})");
    return cizim_dosyalari(kalem, dir / "is", profil).at("DRW");
  }
};

TEST_F(Cizim, PrefersTheItemsRevisionAndMarksAnother) {
  for (const char* ad : {"is/123_05.pdf", "is/123_06.pdf", "is/1234_07.pdf"}) write(ad, "");
  const std::string kalip = "{cizim_no}_{cizim_rev}.pdf";
  EXPECT_EQ(bul(kalip, {.rev = "05", .cizim_no = "123"}), "123_05.pdf");
  // cizim_rev takes precedence over rev. 1234_07 has the wanted revision but another number, so
  // the later of the two files for 123 is given, with the mark.
  EXPECT_EQ(bul(kalip, {.rev = "05", .cizim_no = "123", .cizim_rev = "07"}), "≠rev: 123_06.pdf");
  // With no revision asked for, the lowest one is taken and nothing is marked.
  EXPECT_EQ(bul(kalip, {.cizim_no = "123"}), "123_05.pdf");
  EXPECT_EQ(bul(kalip, {.objekt_id = "123"}), "");
}

TEST_F(Cizim, TheShortestNameWinsAndNoNumberLeavesTheFolder) {
  for (const char* ad : {"is/123-flat.pdf", "is/123a.pdf", "is/123B.pdf", "gizli.pdf"}) write(ad, "");
  // 123a and 123B are equally short; the capital B sorts before the small a.
  EXPECT_EQ(bul("{objekt_id}*.pdf", {.objekt_id = "123"}), "123B.pdf");
  EXPECT_EQ(bul("{objekt_id}.pdf", {.objekt_id = "?23a"}), "123a.pdf");
  // gizli.pdf exists one level above the folder, and the number must not lead there.
  EXPECT_EQ(bul("{objekt_id}.pdf", {.objekt_id = "../gizli"}), "");
  // A placeholder that is not known is an error in the profile, not a file that was not found.
  EXPECT_THROW(bul("{musteri}.pdf", {}), InvalidValue);
}

TEST_F(Cizim, LetterCaseIsIgnoredOnEverySystem) {
  for (const char* ad : {"is/MS-121_A_CON.DXF", "is/ms-122_b_con.dxf", "is/MS-122_A_con.Dxf"}) write(ad, "");
  const auto profil = profil::profil_bul("dorvika");
  const auto contour = [&](const char* no, const char* rev) {
    return cizim_dosyalari({.objekt_id = no, .rev = rev}, dir / "is", *profil).at("CON");
  };
  EXPECT_EQ(contour("MS-121", "A"), "MS-121_A_CON.DXF");
  EXPECT_EQ(contour("MS-122", "A"), "MS-122_A_con.Dxf");
  // Both files of MS-122 are candidates, and B is the later revision. The name comes back spelled
  // as on disk.
  EXPECT_EQ(contour("MS-122", "C"), "≠rev: ms-122_b_con.dxf");
}

TEST_F(Cizim, WithoutAFolderEveryKindIsEmpty) {
  // Every kind of the profile keeps an entry, so a caller may use at() without a check.
  const CizimDosyaListesi bos{{"DRW", ""}, {"DXF", ""}, {"CON", ""}, {"STP", ""}};
  EXPECT_EQ(cizim_dosyalari({.objekt_id = "1"}, std::nullopt, *profil::profil_bul("dorvika")), bos);
}

TEST_F(Cizim, OnlyTheRevisionMarkIsStrippedFromAnEntry) {
  const Klasor klasor(dir.path());
  EXPECT_EQ(dosya_adi("Poz: 1.dxf"), "Poz: 1.dxf");
  // The file's own "Poz: " has the same shape as the mark and has to stay.
  EXPECT_EQ(klasor.dosya_yolu("≠rev: Poz: 1.dxf"), dir / "Poz: 1.dxf");
  EXPECT_EQ(klasor.dosya_yolu(""), std::nullopt);
}

}  // namespace
}  // namespace morvel::cizim
