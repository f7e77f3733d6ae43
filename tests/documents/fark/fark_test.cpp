// Revision comparison: matching, change rows, impact and summary.
#include "documents/fark/fark.h"

#include <cmath>

#include "intake/profil/profil.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/liste/liste.h"
#include "support/urun/urun.h"

namespace morvel::fark {
namespace {

using test::UrunAgaci;
using testing::ElementsAre;
using testing::IsEmpty;

/// A frame ×4 holding a part with a sheet line, and a purchased bolt of 0.5 kg in `civata` pieces.
UrunAgaci cerceve(double civata, std::string_view civata_pos = "2") {
  UrunAgaci urun;
  // Four frames multiply everything below them: two bolts in each make 8 bolts, or 4 kg, in the
  // product.
  Kalem& sase = urun.montaj(urun.kok(), {.objekt_id = "M1", .ad = "Şase", .miktar = 4});
  urun.sac(sase, {.objekt_id = "P1", .ad = "Braket", .ebat_mm = {{100, 200}}}, "Sac 3 mm - S235JR", 0.02, 23.55);
  Kalem& civ = urun.satinalma(sase, {.objekt_id = "B8", .ad = "Cıvata M8", .miktar = civata, .net_kg = 0.5});
  // The bolt's position is set by hand, so lists that differ in `civata` alone still hold the bolt
  // at the same place.
  civ.pos = civata_pos;
  return urun;
}

// The kinds come back in row order, so a test that compares them checks the sorting of the rows as
// well.
std::vector<std::string> turler(const std::vector<FarkSatiri>& satirlar) {
  std::vector<std::string> t;
  for (const FarkSatiri& s : satirlar) t.push_back(s[kTur].text_or_empty());
  return t;
}

TEST(Karsilastir, AListAgainstItselfGivesNoRow) {
  UrunAgaci urun = cerceve(2);
  EXPECT_THAT(karsilastir(urun.bom, urun.bom), IsEmpty());
  const EtkiAnalizi etki = etki_analizi(urun.bom, urun.bom, {});
  EXPECT_THAT(etki.cizim, IsEmpty());
  // Index 2 holds the difference, while 0 and 1 hold the old and the new list, as the item counts
  // on the next line show.
  EXPECT_EQ(etki.toplam_kg[2], 0);
  EXPECT_EQ(etki.kalem[0], etki.kalem[1]);
}

TEST(Karsilastir, AQuantityChangeCarriesItsMassAndSwappingNegatesIt) {
  UrunAgaci eski = cerceve(2), yeni = cerceve(3);
  const std::vector<FarkSatiri> ileri = karsilastir(eski.bom, yeni.bom);
  ASSERT_EQ(ileri.size(), 1u);
  EXPECT_EQ(ileri[0][kTur], "MİKTAR");
  // The quantity is shown as the list writes it, in one frame, and not multiplied up to the
  // product.
  EXPECT_EQ(ileri[0][kEski], "2 PC");
  EXPECT_EQ(ileri[0][kYeni], "3 PC");
  // One more bolt of 0.5 kg in each of four frames: 1 × 0.5 × 4 = 2 kg.
  EXPECT_EQ(ileri[0][kDeltaKg], 2.0);
  EXPECT_EQ(ileri[0][kSinif], "Satınalma");
  EXPECT_EQ(ileri[0][kYol], "Şase");

  const EtkiAnalizi etki = etki_analizi(eski.bom, yeni.bom, ileri);
  ASSERT_EQ(etki.satinalma.size(), 1u);
  // Purchasing needs the pieces for the whole product, so 2 and 3 in a frame become 8 and 12, with
  // 4 more to buy.
  EXPECT_EQ(etki.satinalma[0], (Row{"B8", "Cıvata M8", 8.0, 12.0, 4.0}));
  EXPECT_EQ(etki.toplam_kg[2], 2.0);
  EXPECT_THAT(etki.ust_gruplar, ElementsAre("Şase"));

  // With the lists swapped, the same single row must come out with its sign turned, in the rows as
  // well as in the impact.
  const std::vector<FarkSatiri> geri = karsilastir(yeni.bom, eski.bom);
  ASSERT_EQ(geri.size(), 1u);
  EXPECT_EQ(geri[0][kDeltaKg], -2.0);
  const EtkiAnalizi geri_etki = etki_analizi(yeni.bom, eski.bom, geri);
  EXPECT_EQ(geri_etki.satinalma[0], (Row{"B8", "Cıvata M8", 12.0, 8.0, -4.0}));
  EXPECT_EQ(geri_etki.toplam_kg[2], -2.0);
}

TEST(Karsilastir, AChangedDuplicateWithoutPositionsIsFound) {
  const auto liste = [](double ikinci) {
    UrunAgaci urun;
    // The first nut has a quantity of 1 in both lists, and the second one alone can differ.
    for (const double miktar : {1.0, ikinci}) {
      Kalem& k = urun.satinalma(urun.kok(), {.objekt_id = "S1", .ad = "Somun", .miktar = miktar, .net_kg = 0.1});
      // Without a position, two rows of the same number have nothing but their order and their
      // figures to tell them apart.
      k.pos.clear();
    }
    return urun;
  };
  UrunAgaci eski = liste(1), yeni = liste(5);
  // Both old nuts have a quantity of 1, so whichever pairs with whichever, one pair is equal and
  // the other goes from 1 to 5: a single row, with no removal and no addition.
  EXPECT_THAT(turler(karsilastir(eski.bom, yeni.bom)), ElementsAre("MİKTAR"));

  UrunAgaci tek;
  // The one nut has the default quantity and pairs with one of the two old ones, which leaves the
  // other as removed.
  tek.satinalma(tek.kok(), {.objekt_id = "S1", .ad = "Somun", .net_kg = 0.1}).pos.clear();
  EXPECT_THAT(turler(karsilastir(eski.bom, tek.bom)), ElementsAre("ÇIKTI"));
}

// X1 and X2 share a parent and a place but no number, T keeps its number under another parent, and
// C has no partner at all. Each of them needs a different way of pairing.
TEST(Karsilastir, PassesPairByPlaceNumberAndMoveAndSummariseWhatOneSideHas) {
  UrunAgaci eski;
  Kalem& a = eski.montaj(eski.kok(), {.objekt_id = "A", .ad = "Gövde"});
  eski.parca(a, {.objekt_id = "X1", .rev = "2", .ad = "Flanş"});
  eski.parca(eski.kok(), {.objekt_id = "T", .ad = "Taşınan"});
  Kalem& c = eski.montaj(eski.kok(), {.objekt_id = "C", .ad = "Kapak", .net_kg = 3});
  eski.parca(c, {.objekt_id = "C1", .ad = "İç"});

  UrunAgaci yeni;
  Kalem& ya = yeni.montaj(yeni.kok(), {.objekt_id = "A", .ad = "Gövde"});
  // Number, revision and name all differ from X1, yet the pair gives one PARÇA NO row that shows
  // all three, and no further rows for the revision or the name.
  yeni.parca(ya, {.objekt_id = "X2", .rev = "1", .ad = "Braket"});
  yeni.parca(ya, {.objekt_id = "T", .ad = "Taşınan"});

  const std::vector<FarkSatiri> satirlar = karsilastir(eski.bom, yeni.bom);
  ASSERT_THAT(turler(satirlar), ElementsAre("ÇIKTI", "PARÇA NO", "TAŞINDI"));
  EXPECT_EQ(satirlar[0][kObjektId], "C");
  // C1 goes with its group: it is counted in the group's row and gets no row of its own.
  EXPECT_EQ(satirlar[0][kEski], "1 PC · 1 alt kalem");
  EXPECT_EQ(satirlar[0][kDeltaKg], -3.0);
  EXPECT_EQ(satirlar[1][kEski], "X1 rev 2 — Flanş");
  EXPECT_EQ(satirlar[1][kYeni], "X2 rev 1 — Braket");
  // An item directly below the product has no group to name, so its old place is written as the
  // root.
  EXPECT_EQ(satirlar[2][kEski], "(kök)");
  EXPECT_EQ(satirlar[2][kYeni], "Gövde");

  const EtkiAnalizi etki = etki_analizi(eski.bom, yeni.bom, satirlar);
  // The new number calls for a look at its drawing. The move and the removal do not.
  ASSERT_EQ(etki.cizim.size(), 1u);
  EXPECT_EQ(etki.cizim[0], (Row{"X2", "Braket", "PARÇA NO", "X1 rev 2 — Flanş", "X2 rev 1 — Braket"}));
}

TEST(Karsilastir, FieldsAreComparedWithTheirTolerances) {
  const auto liste = [](double kg, std::string ad, std::optional<std::pair<double, double>> ebat) {
    UrunAgaci urun;
    urun.parca(urun.kok(), {.objekt_id = "P", .ad = std::move(ad), .net_kg = kg, .ebat_mm = ebat});
    return urun;
  };
  UrunAgaci eski = liste(10, "Flanş", {{1500, 3000}});
  // A difference of 0.04 kg and spaces at the end of a name are within tolerance.
  EXPECT_THAT(karsilastir(eski.bom, liste(10.04, "Flanş  ", {{1500, 3000.0}}).bom), IsEmpty());
  // 0.06 kg is over the tolerance, a change of case in the name counts, and so does a size that is
  // gone. The new list is a temporary that ends with this statement, so the rows have to stand
  // without it.
  const std::vector<FarkSatiri> satirlar = karsilastir(eski.bom, liste(10.06, "flanş", std::nullopt).bom);
  ASSERT_THAT(turler(satirlar), ElementsAre("AĞIRLIK", "EBAT", "AÇIKLAMA"));
  EXPECT_EQ(satirlar[0][kDeltaKg], 0.06);
  EXPECT_EQ(satirlar[1][kEski], "1500×3000");
}

/// Counts and weights stay figures for a spreadsheet to reckon with, wherever the comparison puts them, and a change
/// that weighs nothing weighs 0, not -0. The raw material of a part that changed sends the part's drawing to be
/// checked.
TEST(Karsilastir, FiguresStayFiguresAndARawMaterialChangeNamesItsPart) {
  const auto liste = [](double sase_adedi, double sac_m2, double kg) {
    UrunAgaci urun;
    Kalem& sase = urun.montaj(urun.kok(), {.objekt_id = "M1", .ad = "Şase", .miktar = sase_adedi});
    urun.sac(sase, {.objekt_id = "P1", .ad = "Braket", .net_kg = kg}, "Sac 3 mm - S235JR", sac_m2);
    return urun;
  };
  // Three things change at once: the number of frames, the sheet in a part and the weight of the
  // part. The part is still one to a frame, so its own quantity does not change.
  UrunAgaci eski = liste(4, 0.02, 2), yeni = liste(3, 0.03, 3);
  const std::vector<FarkSatiri> satirlar = karsilastir(eski.bom, yeni.bom);
  ASSERT_THAT(turler(satirlar), ElementsAre("MİKTAR", "MİKTAR", "ETKİN MİKTAR", "AĞIRLIK"));
  // One frame fewer times 0 kg is -0 in floating point, and -0 compares equal to 0, so the sign
  // bit is what has to be looked at.
  EXPECT_FALSE(std::signbit(satirlar[0][kDeltaKg].to_real()));  // The frame weighs only what is below it.
  // The part's effective quantity follows its frame: 4 × 1 before and 3 × 1 after, kept as numbers
  // and not as text.
  EXPECT_EQ(satirlar[2][kEski], 4.0);
  EXPECT_EQ(satirlar[2][kYeni], 3.0);
  const EtkiAnalizi etki = etki_analizi(eski.bom, yeni.bom, satirlar);
  // The sheet has no number of its own, so its row leaves that cell empty and names the part it
  // belongs to.
  EXPECT_THAT(etki.cizim, ElementsAre(Row{"P1", "Braket", "AĞIRLIK", 2.0, 3.0},
                                      Row{"", "Braket", "hammadde miktarı", "0.02 M2", "0.03 M2"}));
}

using Cizimli = test::FreshData;

TEST_F(Cizimli, ADrawingThatChangedAtTheSameRevisionIsAChangeAndADrawingToCheck) {
  // Each list gets a folder with its own two drawings: P-1 differs in content between the folders
  // and P-2 is the same in both.
  const auto liste = [&](const char* klasor, std::string_view kontur) {
    write(fmt::format("{}/P-1_A_CON.dxf", klasor), kontur);
    write(fmt::format("{}/P-2_A_CON.dxf", klasor), "aynı");
    UrunAgaci urun;
    urun.parca(urun.kok(), {.objekt_id = "P-1", .rev = "A", .ad = "Flanş", .cizim_no = "P-1"});
    urun.parca(urun.kok(), {.objekt_id = "P-2", .rev = "A", .ad = "Kapak", .cizim_no = "P-2"});
    // No list file is written here. Its path is what places the drawings, which lie in the same
    // folder.
    urun.bom.kaynak_dosya = dir / klasor / "liste.xlsx";
    // The pattern turns drawing number P-1 and revision A into P-1_A_CON.dxf, the name under which
    // the file was written above.
    urun.bom.profil = std::make_shared<const profil::Profil>(
        test::profil_yap(R"({"cizim_kaliplari": {"CON": "{cizim_no}_{rev}_CON.dxf"}})"));
    return urun;
  };
  UrunAgaci eski = liste("eski", "daire 10"), yeni = liste("yeni", "daire 18");
  const std::vector<FarkSatiri> satirlar = karsilastir(eski.bom, yeni.bom);
  ASSERT_THAT(turler(satirlar), ElementsAre("ÇİZİM"));
  EXPECT_EQ(satirlar[0][kObjektId], "P-1");
  // The cell holds the file's name and eight hexadecimal digits. Both sides have the same name, so
  // the digits are what must differ in the next check.
  EXPECT_THAT(satirlar[0][kEski].text_or_empty(), testing::MatchesRegex(R"(P-1_A_CON\.dxf \([0-9a-f]{8}\))"));
  EXPECT_NE(satirlar[0][kEski], satirlar[0][kYeni]);
  const EtkiAnalizi etki = etki_analizi(eski.bom, yeni.bom, satirlar);
  ASSERT_EQ(etki.cizim.size(), 1u);
  EXPECT_EQ(etki.cizim[0][2], "ÇİZİM");
  EXPECT_THAT(karsilastir(yeni.bom, yeni.bom), IsEmpty());  // One file is no change.
}

// The summary is read by row number here, so a row put in or taken out further up moves every
// index below it.
TEST(Ozet, CountsKindsAndShowsClassWeightsAsArrows) {
  UrunAgaci eski = cerceve(2), yeni = cerceve(3);
  eski.bom.kaynak_dosya = "/a/eski.xlsx";
  yeni.bom.kaynak_dosya = "C:\\b\\yeni.xlsx";
  const auto satirlar = karsilastir(eski.bom, yeni.bom);
  const std::vector<Row> ozet = fark_ozeti(eski.bom, yeni.bom, satirlar, etki_analizi(eski.bom, yeni.bom, satirlar));
  // The root has no revision, which leaves two spaces after "rev". Of the path, the file's name is
  // shown.
  EXPECT_EQ(ozet[0], (Row{"Eski BOM", "K rev  — eski.xlsx"}));
  // Where the backslash does not separate folders, a path with backslashes is a single name and is
  // shown whole.
  EXPECT_EQ(ozet[1], (Row{"Yeni BOM", "K rev  — C:\\b\\yeni.xlsx"}));
  EXPECT_EQ(ozet[7], (Row{"Toplam fark", 1}));
  // An empty row divides the general figures from the counts by kind.
  EXPECT_EQ(ozet[10], Row{});
  EXPECT_EQ(ozet[11], (Row{"MİKTAR", 1}));
  // The figures are kilograms in the product: 2 × 0.5 × 4 = 4 and 3 × 0.5 × 4 = 6.
  EXPECT_EQ(ozet[16], (Row{"Satınalma", "4 → 6 (+2)"}));
}

TEST(Karsilastir, TheProductsOwnRowIsComparedToo) {
  UrunAgaci eski = cerceve(2), yeni = cerceve(2);
  yeni.bom.kok->ad = eski.bom.kok->ad + " büyük";
  yeni.bom.kok->rev = "B";
  yeni.bom.kok->dokumanlar = {{"UGD", "K", "B"}};
  // A weight that each list sums from its rows is no change of its own.
  eski.bom.kok->net_kg = 10;
  yeni.bom.kok->net_kg = 12;
  // A step from 10 to 12 kg is far over the tolerance, so it is this mark on both roots that keeps
  // an AĞIRLIK row out.
  eski.bom.kok->kg_alttan = yeni.bom.kok->kg_alttan = true;
  const std::vector<FarkSatiri> satirlar = karsilastir(eski.bom, yeni.bom);
  EXPECT_THAT(turler(satirlar), ElementsAre("REV", "AÇIKLAMA", "BELGE"));
  // Each row has the number of the root, so none of the changes is put down to an item below it.
  for (const FarkSatiri& satir : satirlar) EXPECT_EQ(satir[kObjektId], "K");
  EXPECT_EQ(satirlar[1][kYeni], yeni.bom.kok->ad);
}

TEST(Ozet, NamesBothRootsWhenTheListsAreOfDifferentProducts) {
  UrunAgaci eski = cerceve(2), yeni = cerceve(2);
  eski.bom.kaynak_dosya = "/a/parts-list.xlsx";
  // Both roots still have the same number here, so there is nothing to report, although one list
  // has a file path and the other has none.
  EXPECT_EQ(baska_urun(eski.bom, yeni.bom), std::nullopt);
  eski.bom.kok->objekt_id = "SHREDDER";
  eski.bom.kok->ad = "Shredder";
  // No change rows are passed: the note comes from comparing the two roots. The old list alone has
  // a path, so only its side names a file.
  const std::vector<Row> ozet = fark_ozeti(eski.bom, yeni.bom, {}, etki_analizi(eski.bom, yeni.bom, {}));
  EXPECT_EQ(ozet[2], (Row{"Farklı ürün",
                          "Eski liste başka bir ürünün: eski kök SHREDDER Shredder (parts-list.xlsx), "
                          "yeni kök K " +
                              yeni.bom.kok->ad + "; farklar iki ürün arasındadır, iki revizyon arasında değil"}));
}

TEST(RevizyonRaporu, ShowsEveryChangeByKindInEitherLanguage) {
  UrunAgaci eski = cerceve(2), yeni = cerceve(3);
  // The name holds characters that mean something in HTML, so it has to arrive escaped.
  eski.bom.kok->ad = "Sehpa <A&B>";
  const auto satirlar = karsilastir(eski.bom, yeni.bom);
  const EtkiAnalizi etki = etki_analizi(eski.bom, yeni.bom, satirlar);
  // The company is left empty and no language is given, which yields the notice about the missing
  // name and a Turkish report.
  const std::string tr = revizyon_raporu_html(eski.bom, yeni.bom, satirlar, etki, {});
  EXPECT_THAT(tr, testing::HasSubstr(R"(<span class="rozet" style="background:#B45309">MİKTAR 1</span>)"));
  EXPECT_THAT(tr, testing::HasSubstr("Sehpa &lt;A&amp;B&gt;"));
  EXPECT_THAT(tr, testing::HasSubstr("Firma adı ayarlanmadı · "));
  EXPECT_THAT(tr, testing::HasSubstr(R"(<td class="sayi">+2</td>)"));
  EXPECT_THAT(tr, testing::HasSubstr("K rev - → rev -"));
  // The count of lines pins the layout, so a change to the template has to change this figure too.
  EXPECT_EQ(std::ranges::count(tr, '\n'), 27);

  // A list against itself with no rows must say so in words and not leave an empty table.
  const std::string en =
      revizyon_raporu_html(eski.bom, eski.bom, {}, etki_analizi(eski.bom, eski.bom, {}), {.ad = "Atölye"}, "en");
  EXPECT_THAT(en, testing::AllOf(testing::HasSubstr(R"(lang="en")"), testing::HasSubstr("No differences."),
                                 testing::HasSubstr("Atölye · ")));
}

TEST(RevizyonRaporu, AListWithoutItemsIsAnError) {
  UrunAgaci urun = cerceve(2);
  const Bom bos;
  // The empty list stands once on the old side and once on the new one, because either root may be
  // the one that is not there.
  EXPECT_THROW(revizyon_raporu_html(bos, urun.bom, {}, {}, {}), InvalidValue);
  EXPECT_THROW(fark_ozeti(urun.bom, bos, {}, {}), InvalidValue);
}

// A real is written with six significant digits and an integer in full, so 1234567 keeps its
// digits only as an integer. An empty cell and an empty text look the same.
TEST(Goster, EmptyNumbersAndTexts) {
  EXPECT_EQ(goster(Cell()), "—");
  EXPECT_EQ(goster(""), "—");
  EXPECT_EQ(goster(2.0), "2");
  EXPECT_EQ(goster(1234567.0), "1.23457e+06");
  EXPECT_EQ(goster(3), "3");
  EXPECT_EQ(goster(std::int64_t{1234567}), "1234567");
  EXPECT_EQ(goster("Sac"), "Sac");
}

}  // namespace
}  // namespace morvel::fark
