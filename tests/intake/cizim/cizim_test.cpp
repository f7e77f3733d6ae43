// Finding a part's files by the profile's templates.
#include "intake/cizim/cizim.h"

#include "support/common/fixtures.h"
#include "support/liste/liste.h"

namespace morvel::cizim {
namespace {

// The tests write their files under a fresh directory and search its subfolder "is", which leaves
// room for a file outside the searched folder.
class Cizim : public test::FreshData {
 protected:
  std::string bul(const std::string& kalip, const Kalem& kalem) const {
    // The template is pasted into JSON text unescaped, so it must hold no quotation mark or
    // backslash.
    const auto profil = test::profil_yap(R"({"cizim_kaliplari": {"DRW": ")" + kalip + R"("}})");
    return cizim_dosyalari(kalem, dir / "is", profil).at("DRW");
  }
};

TEST_F(Cizim, PrefersTheItemsRevisionAndMarksAnother) {
  for (const char* ad : {"is/123_05.pdf", "is/123_06.pdf", "is/1234_07.pdf"}) write(ad, "");
  const std::string kalip = "{cizim_no}_{cizim_rev}.pdf";
  // With no drawing revision given, the item's own revision 05 fills the template.
  EXPECT_EQ(bul(kalip, {.rev = "05", .cizim_no = "123"}), "123_05.pdf");
  // The drawing revision 07 takes precedence over 05. No file of 123 has it, so the later of the
  // other two is returned with the mark, and 1234_07.pdf is not mistaken for it.
  EXPECT_EQ(bul(kalip, {.rev = "05", .cizim_no = "123", .cizim_rev = "07"}), "≠rev: 123_06.pdf");
  EXPECT_EQ(bul(kalip, {.cizim_no = "123"}), "");  // Both revisions answer it alike.
  EXPECT_EQ(bul(kalip, {.objekt_id = "123"}), "");
}

TEST_F(Cizim, AFurtherDocumentGivesWayAndNoNumberLeavesTheFolder) {
  for (const char* ad : {"is/123.pdf", "is/123-flat.pdf", "is/1234.pdf", "is/X_A.dxf", "is/X_A_CON.dxf", "gizli.pdf"}) {
    write(ad, "");
  }
  // The wildcard also reaches 123-flat.pdf and 1234.pdf. The plain name wins over the lengthened
  // one, and 1234 is another number.
  EXPECT_EQ(bul("{objekt_id}*.pdf", {.objekt_id = "123"}), "123.pdf");
  EXPECT_EQ(bul("{objekt_id}*.dxf", {.objekt_id = "X"}), "X_A.dxf");
  EXPECT_EQ(bul("{objekt_id}.pdf", {.objekt_id = "?23"}), "123.pdf");
  // The file gizli.pdf does exist one level above the searched folder, so an empty answer shows
  // that the number cannot lead out of it.
  EXPECT_EQ(bul("{objekt_id}.pdf", {.objekt_id = "../gizli"}), "");
  EXPECT_THROW(bul("{musteri}.pdf", {}), InvalidValue);
}

TEST_F(Cizim, AnEmptyNumberMatchesNothing) {
  // An empty number would turn the template into *.pdf and hand the item some other part's
  // drawing. A number made of spaces counts as empty too, and a missing cizim_no is not replaced
  // by the objekt_id.
  for (const char* ad : {"is/somun.pdf", "is/kriko.pdf"}) write(ad, "");
  EXPECT_EQ(bul("{objekt_id}*.pdf", {.ad = "Somun M8"}), "");
  EXPECT_EQ(bul("{objekt_id}*.pdf", {.objekt_id = " "}), "");
  EXPECT_EQ(bul("{cizim_no}*.pdf", {.objekt_id = "somun"}), "");
  EXPECT_EQ(bul("{objekt_id}*.pdf", {.objekt_id = "somun"}), "somun.pdf");
}

/// Drawings that differ other than by a lengthened name are rivals: none is taken until the row's revision, spelt
/// in one name as a word, chooses it.
TEST_F(Cizim, RivalDrawingsAreNamedUntilTheRevisionChooses) {
  for (const char* ad : {"is/A1 rev1.dxf", "is/A1 rev2.dxf", "is/BR5_B.pdf", "is/BR5_C.pdf", "is/123a.pdf",
                         "is/123B.pdf", "is/A-2_Rev.C.pdf", "is/A-2_Rev.D.pdf"}) {
    write(ad, "");
  }
  const auto profil =
      test::profil_yap(R"({"cizim_kaliplari": {"CON": "{objekt_id}*.dxf", "DRW": "{objekt_id}*.pdf"}})");
  // The result is returned by value, so it outlives the temporary list and folder it is taken
  // from.
  const auto secim = [&](const Kalem& kalem, const char* tur) {
    return cizim_secimleri(kalem, Klasor(dir / "is"), profil).at(tur);
  };
  // In each row either the chosen file or the list of rivals is filled, and the other is empty.
  struct Durum {
    Kalem kalem;
    const char* tur;
    std::string girdi;
    std::vector<std::string> adaylar;
  };
  // Revision 2 picks rev2, but revision 3 is in neither name, so both stay rivals. The match
  // ignores case, as b finds BR5_B.pdf, and cizim_rev C outranks rev A. Rivals are listed without
  // regard to case as well: 123a comes before 123B.
  const Durum durumlar[] = {
      {{.objekt_id = "A1"}, "CON", "", {"A1 rev1.dxf", "A1 rev2.dxf"}},
      {{.objekt_id = "A1", .rev = "2"}, "CON", "A1 rev2.dxf", {}},
      {{.objekt_id = "A1", .rev = "3"}, "CON", "", {"A1 rev1.dxf", "A1 rev2.dxf"}},
      {{.objekt_id = "BR5", .rev = "C"}, "DRW", "BR5_C.pdf", {}},
      {{.objekt_id = "BR5", .rev = "b"}, "DRW", "BR5_B.pdf", {}},
      {{.objekt_id = "BR5", .rev = "A", .cizim_rev = "C"}, "DRW", "BR5_C.pdf", {}},
      {{.objekt_id = "123"}, "DRW", "", {"123a.pdf", "123B.pdf"}},
      {{.objekt_id = "A-2", .rev = "D"}, "DRW", "A-2_Rev.D.pdf", {}},
  };
  for (const Durum& durum : durumlar) {
    SCOPED_TRACE(durum.kalem.objekt_id + " rev " + durum.kalem.rev);
    const CizimSecimi bulunan = secim(durum.kalem, durum.tur);
    EXPECT_EQ(bulunan.girdi, durum.girdi);
    EXPECT_EQ(bulunan.adaylar, durum.adaylar);
  }
  // The plain lookup has no room for rivals and gives an empty entry for them.
  EXPECT_EQ(cizim_dosyalari({.objekt_id = "A1"}, dir / "is", profil).at("CON"), "");
}

TEST_F(Cizim, LetterCaseIsIgnoredOnEverySystem) {
  for (const char* ad : {"is/MS-121_A_CON.DXF", "is/ms-122_b_con.dxf", "is/MS-122_A_con.Dxf"}) write(ad, "");
  const auto profil = profil::profil_bul("dorvika");
  const auto contour = [&](const char* no, const char* rev) {
    return cizim_dosyalari({.objekt_id = no, .rev = rev}, dir / "is", *profil).at("CON");
  };
  EXPECT_EQ(contour("MS-121", "A"), "MS-121_A_CON.DXF");
  EXPECT_EQ(contour("MS-122", "A"), "MS-122_A_con.Dxf");
  // Neither file has revision C, so the later one, b, is offered with the mark.
  EXPECT_EQ(contour("MS-122", "C"), "≠rev: ms-122_b_con.dxf");
}

// The kinds keep their entries with empty values, so a lookup by kind still finds its key.
TEST_F(Cizim, WithoutAFolderEveryKindIsEmpty) {
  const CizimDosyaListesi bos{{"DRW", ""}, {"DXF", ""}, {"CON", ""}, {"STP", ""}};
  EXPECT_EQ(cizim_dosyalari({.objekt_id = "1"}, std::nullopt, *profil::profil_bul("dorvika")), bos);
}

TEST_F(Cizim, OnlyTheRevisionMarkIsStrippedFromAnEntry) {
  const Klasor klasor(dir.path());
  // A colon and space may belong to the file name itself, so cutting at the first one would lose
  // the Poz part.
  EXPECT_EQ(dosya_adi("Poz: 1.dxf"), "Poz: 1.dxf");
  EXPECT_EQ(klasor.dosya_yolu("≠rev: Poz: 1.dxf"), dir / "Poz: 1.dxf");
  // An empty entry must not resolve to the folder itself.
  EXPECT_EQ(klasor.dosya_yolu(""), std::nullopt);
}

}  // namespace
}  // namespace morvel::cizim
