// Title blocks, parts tables, raw-material codes and whole packages.
#include "okuyucu/drawpack/drawpack.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "model/kalem/uyari_turleri.h"
#include "okuyucu/drawpack/cizim.h"
#include "okuyucu/drawpack/hammadde.h"
#include "services/ceviri/ceviri.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"
#include "support/kaynak/kaynak.h"

namespace morvel::drawpack {
namespace {

using test::PdfBuilder;
using testing::ElementsAre;
using testing::StartsWith;

// Gives each test a folder to lay out a package in. The name of a file matters as much as its
// content, since drawings are looked up by part number and revision in the name; drawing again
// under the same name replaces the file.
class Paket : public test::FreshData {
 protected:
  fs::path ciz(const fs::path& ad, const test::PaketCizimi& cizim) const {
    return test::paket_cizimi(cizim).save(dir / ad);
  }
};

TEST(Hammadde, TheQuantityIsTheWeightOverThatOfAUnit) {
  // The weight of a unit comes from the section and 7.85 kg/dm³: 6 mm of sheet is 47.1 kg/m², and
  // the angle 100x50x10 is (100 + 50 - 10) × 10 = 1400 mm², or 10.99 kg/m, so 21.98 kg are 2 m.
  // The quantity is divided before the unit weight is rounded: 12 kg of tube are 2.0112 m, where
  // 12 / 5.966 would give 2.0114. Without a weight the quantity is 0, and a tube without a wall
  // thickness is counted in kilograms.
  const struct {
    const char *kod, *malzeme;
    std::optional<double> kg;
    Hammadde beklenen;
    const char* ingilizce;  ///< The name in an English document.
  } ornekler[] = {
      {"PLT_6MM", "S355J2", 47.1, {"Sac 6 mm - S355J2", 1, "M2", 47.1}, "Sheet 6 mm - S355J2"},
      {"plt_6,5mm x", "-", 10, {"Sac 6.5 mm", 0.196, "M2", 51.025}, "Sheet 6.5 mm"},
      {"FLAT_40X8", "", {}, {"Lama 40x8 mm", 0, "M", 2.512}, "Flat bar 40x8 mm"},
      {"RSA_100X50X10",
       "A:B: S235 ",
       21.98,
       {"Köşebent 100x50x10 mm - S235", 2, "M", 10.99},
       "Angle 100x50x10 mm - S235"},
      {"CHS_44.45X6.35", "", 12, {"Boru 44.45x6.35 mm", 2.0112, "M", 5.966}, "Tube 44.45x6.35 mm"},
      {"CHS_48",
       "",
       12.3456,
       {"Boru 48 mm (et kalınlığı çizimde)", 12.346, "KG", 1},
       "Tube 48 mm (wall thickness on the drawing)"},
      {"BAR_80MM", "", {}, {"Yuvarlak çubuk 80 mm", 0, "M", 39.458}, "Round bar 80 mm"},
  };
  const auto alanlar = [](const Hammadde& h) { return std::tuple(h.ad, h.miktar, h.birim, h.birim_kg); };
  for (const auto& [kod, malzeme, kg, beklenen, ingilizce] : ornekler) {
    EXPECT_EQ(alanlar(hammadde_tanimi(kod, malzeme, kg, {}).value()), alanlar(beklenen));
    // The Turkish name is what gets translated, so any change to its wording must be followed in
    // the translations, or English documents lose the name.
    EXPECT_EQ(ceviri::cevir(beklenen.ad, "en", "hammadde"), ingilizce);
  }
  // Refused are a missing MM, a leading space, a missing leg of the angle, text after a tube's
  // size, nothing at all and zero thickness. A tube's wall must also leave a hole: at 10X10 the
  // section π × (10 - 10) × 10 is nothing, and at 10X20 it is negative.
  for (const char* kod : {"PLT_6", " PLT_6MM", "RSA_100X50", "CHS_48 X", "", "PLT_0MM", "CHS_10X10", "CHS_10X20"}) {
    EXPECT_FALSE(hammadde_tanimi(kod, "S235", 10, {})) << kod;
  }
  // Steel weighs the shop's density, and stainless its own.
  const Json dukkan = {{"yogunluk_kg_dm3", 7.7}};
  // At 7.7 the sheet weighs 6 × 7.7 = 46.2 kg/m², and 47.1 / 46.2 = 1.0195.
  EXPECT_EQ(alanlar(hammadde_tanimi("PLT_6MM", "S355J2", 47.1, dukkan).value()),
            alanlar({"Sac 6 mm - S355J2", 1.0195, "M2", 46.2}));
  // 47.4 / 6 is 7.9 kg/dm³, so the shop's 7.7 does not reach the stainless grade.
  EXPECT_EQ(hammadde_tanimi("PLT_6MM", "1.4301", 47.4, dukkan).value().birim_kg, 47.4);
}

TEST_F(Paket, TheTitleBlockOrElseTheFileNameIdentifiesADrawing) {
  // Each row holds the labels, the values below them, the file name and the expected name, number
  // and revision. A name beside its label holds until a longer one stands below it. A title block
  // without a revision leaves it empty, even if the file name has a C. Where the block does not
  // serve, the file name is split at its last underscore, A_B_C1 into A_B and C1, but a small b is
  // no revision and stays in the number.
  const std::array<const char*, 4> ornekler[] = {
      {"NAME ID REVISION", "FRAME ASSY PN1 B", "x.pdf", "FRAME ASSY|PN1|B"},
      {"NAME ID REVISION", "FRAME PN1", "PN1_C.pdf", "FRAME|PN1|"},
      {"NAME FRAME ID REVISION", "PN1 B", "y.pdf", "FRAME|PN1|B"},
      {"NAME FRAME ID REVISION", "LONG FRAME PN1 B", "z.pdf", "LONG FRAME|PN1|B"},
      {"NAME ID REVISION", "PN1", "A_B_C1.pdf", "|A_B|C1"},
      {"NAME ID", "FRAME PN1 B", "PN1_b.pdf", "|PN1_b|"},
  };
  for (const auto& [etiketler, degerler, dosya, beklenen] : ornekler) {
    const auto cizim = cizim_oku(PdfBuilder().text({5, 560}, etiketler).text({5, 575}, degerler).save(dir / dosya));
    EXPECT_EQ(text::join({cizim->ad, cizim->id, cizim->rev}, "|"), beklenen);
  }
  // A damaged file and a missing one still give a drawing, identified by the file name, so callers
  // must not take a result as proof that the PDF was read.
  EXPECT_EQ(cizim_oku(write("K_A.pdf", "bozuk"))->id, "K");
  EXPECT_EQ(cizim_oku(dir / "Yok_A.pdf")->id, "Yok");

  // Another revision in a file of the same size whose time was put back, as `cp -p` leaves it.
  const auto antetli = [](const char* rev) {
    return PdfBuilder().text({5, 560}, "NAME ID REVISION").text({5, 575}, fmt::format("FRAME PN1 {}", rev));
  };
  const fs::path pdf = antetli("B").save(dir / "p.pdf");
  EXPECT_EQ(cizim_oku(pdf)->rev, "B");
  // A reading remembered by path, size and time alone would still answer B here.
  test::rewrite_keeping_time(pdf, os::read_file(antetli("C").save(dir / "q.pdf")));
  EXPECT_EQ(cizim_oku(pdf)->rev, "C");
}

TEST_F(Paket, RowsAreToldByTheirShapeOnEveryPage) {
  // Bars in a row mark separate cells; a row without them is written as one text. The stray D
  // after row 2 and the E before row 3 must not spoil their rows, while the sentence and the
  // position too large for an integer give no row.
  PdfBuilder pdf = test::paket_cizimi(
      {.kimlik = "TOP AS1 A",
       .liste = {"4|PN4|L|ANGLE|3 kg|2", "1|PN1|A|BASE PLATE|12.5 KG|2", "WELDED TOGETHER", "2 PN2 A 0.8 kg 4 D",
                 "E 3 PN3 2.4 kg 1", "7 PN7 X Y 1.2kg 3", "99999999999999999999 PN 1 kg 1"}});
  pdf.text_below({100, 460}, "6 BESIDE 1 kg 1", 8).new_page();
  const auto cizim = cizim_oku(
      test::paket_cizimi({.kimlik = "X AS2 B", .liste = {"4 AGAIN 1 kg 1", "5 PN5 1 kg 1"}}, pdf).save(dir / "a.pdf"));
  EXPECT_EQ(cizim->id, "AS1");
  // Rows come out by position, not as drawn. Position 4 is taken on the first page, so AGAIN on
  // the second is dropped while PN5 is added. The last figure is half of the last printed digit:
  // 0.05 for 12.5 and 0.5 for 3. It says how far the true weight may lie from the printed one.
  EXPECT_THAT(
      cizim->satirlar,
      ElementsAre(ListeSatiri{1, "PN1", "A", "BASE PLATE", 12.5, 2, "", 0.05},
                  ListeSatiri{2, "PN2", "", "A", 0.8, 4, "", 0.05}, ListeSatiri{3, "PN3", "", "", 2.4, 1, "", 0.05},
                  ListeSatiri{4, "PN4", "L", "ANGLE", 3, 2, "", 0.5}, ListeSatiri{5, "PN5", "", "", 1, 1, "", 0.5}));
}

TEST_F(Paket, AnEmptyRevisionCellIsAnEmptyRevisionAndEveryFigureIsReadOrRefused) {
  const auto cizim = cizim_oku(
      test::paket_cizimi({.kimlik = "TOP AS1 A",
                          .liste = {"1|DIN933||M8 HEX BOLT|0.1 kg|4", "2|LB||L BRACKET|1 kg|1", "3|PN3|B|LUG|1.5 kg|1",
                                    "4|PN4|A|FRAME|1,234.5 kg|1,000", "5|PN5|A|COVER|- kg|2", "6 PN6 X 1,2 kg 3",
                                    "7|PN7|A|PLATE|2 kg|2.5", "8 PN8 X 1.200 kg 3.0"}})
          .save(dir / "a.pdf"));
  EXPECT_THAT(
      cizim->satirlar,
      ElementsAre(
          ListeSatiri{1, "DIN933", "", "M8 HEX BOLT", 0.1, 4, "", 0.05},
          ListeSatiri{2, "LB", "", "L BRACKET", 1, 1, "", 0.5}, ListeSatiri{3, "PN3", "B", "LUG", 1.5, 1, "", 0.05},
          ListeSatiri{4, "PN4", "A", "FRAME", 1234.5, 1000, "", 0.05}, ListeSatiri{5, "PN5", "A", "COVER", 0, 2},
          ListeSatiri{6, "PN6", "", "X", 0, 3,
                      "ağırlık '1,2' okunmadı: ',' burada binlikleri ayıramaz; bu listede ondalık "
                      "işareti '.', binlik ayıracı ','; listedeki ağırlık sayılmadı"},
          ListeSatiri{7, "PN7", "A", "PLATE", 2, 0, "miktar '2.5' okunmadı: bir adet sayısı değil; 0 sayıldı", 0.5},
          ListeSatiri{8, "PN8", "", "X", 1.2, 3, "", 0.0005}));
}

TEST_F(Paket, FollowsTheTablesAndNotesWhatDoesNotAgree) {
  // AS2 lists AS1 again, which closes a cycle, and PL* must be taken letter by letter: as a file
  // pattern it would find the drawings of PL1.
  const fs::path ana =
      ciz("AS1_A.pdf", {"TOP AS1 A",
                        "ASSEM 20 kg",
                        "- -",
                        {"10|AS2|A|SUB|10 kg|2", "20|PL1|B|PLATE|0 kg|1", "30 PL* 0 kg 4", "40 XY1 1 kg 1"}});
  ciz("AS2_A.pdf", {"SUB AS2 A", "ASSEM 10kg", "- -", {"1|AS1|A|TOP|10.4 kg|1"}});
  ciz("PL1_A.pdf", {"OLD PL1 A", "PART 1 kg", "S235 PLT_1MM"});
  // Named for the listed revision, though its title block says another.
  ciz("PL1_B.pdf", {"PLATE PL1 C", "PART 94.2 kg", "EN:S355 PLT_6MM"});
  ciz("XY1_A.pdf", {"ODD XY1 A", "PART 1 kg", "- XYZ"});
  write("PL1_C.dxf", "");

  const auto [kalemler, notlar, uyarilar] = paket_oku(ana, {});
  // The inner AS1 is listed but not opened again. PL1 takes its 94.2 kg from the drawing, as its
  // row gives 0, and 94.2 / 47.1 makes 2 m² of the sheet.
  ASSERT_EQ(test::seviye_listesi(kalemler),
            "0::AS1×1 1:0010:AS2×2 2:0001:AS1×1 1:0020:PL1×1 2:0001:RM-PLT_6MM-S355×2 1:0030:PL*×4 1:0040:XY1×1");
  EXPECT_EQ(std::tie(kalemler[3].rev, kalemler[3].net_kg, kalemler[3].norm), std::tuple("B", 94.2, "EN:S355"));
  EXPECT_EQ(std::tie(kalemler[5].kategori, kalemler[5].net_kg), std::tuple("Buy", std::nullopt));
  EXPECT_EQ(std::tie(kalemler[6].ad, kalemler[6].norm, kalemler[6].notlar),
            std::tuple("ODD", "", "hammadde kodu tanınmadı: XYZ"));
  // The sum of 21.0 is 2 × 10 + 1 × 1; rows listed at 0 kg are left out and named instead. AS2
  // raises no note, because its 10 kg is printed without decimals and may well stand for the 10.4
  // of its table.
  EXPECT_THAT(
      notlar,
      ElementsAre(StartsWith("Çizim paketinden BOM: ana çizim AS1_A.pdf; 7 kalem, klasörde 5 PDF / 1 DXF."),
                  "Döngü: AS1 > AS2 > AS1",
                  "Başka revizyon: PL1 listede rev B, PL1_B.pdf okundu; klasörde ayrıca PL1_A.pdf var, okunmadı",
                  "Çizimi pakette olmayan 1 kalem satınalma sayıldı: PL*",
                  "AĞIRLIK AS1: antet 20 kg, parça listesi toplamı 21.0 kg (listede 0 kg: PL1, PL* — çizim "
                  "ağırlığı kullanıldı)",
                  "Revizyon farkı: PL1: listede rev B, çizim rev C"));

  // The same path now holds another sheet, and a second reading of the package has to see it.
  ciz("PL1_B.pdf", {"PLATE PL1 C", "PART 94.2 kg", "EN:S355 PLT_12MM"});
  EXPECT_EQ(paket_oku(ana, {}).kalemler[4].ad, "Sac 12 mm - S355");
}

TEST_F(Paket, ARowKeepsItsListedRevisionAndADrawingOfAnotherIsNotItsDrawing) {
  // Four rows for four cases: a listed revision whose drawing is missing, one that lies beside a
  // newer drawing, no revision with two to choose from, and no drawing at all.
  const fs::path ana = ciz("TOP_A.pdf", {"TOP TOP A",
                                         "ASSEM 1.5 kg",
                                         "- -",
                                         {"10|ROD|B|SLIDER ROD|0.7 kg|1", "20|NUT|A|HEX NUT|0.1 kg|2",
                                          "30|PIN||PIN|0.1 kg|1", "40 M8 BOLT 0.1 kg 4"}});
  ciz("ROD_A.pdf", {"SLIDER ROD ROD A", "PART 0.7 kg", "S235 BAR_20MM"});
  ciz("NUT_A.pdf", {"HEX NUT NUT A", "PART 0.1 kg", "S235 PLT_8MM"});
  ciz("NUT_B.pdf", {"HEX NUT NUT B", "PART 0.1 kg", "S235 PLT_10MM"});
  ciz("PIN_A.pdf", {"PIN PIN A", "PART 0.1 kg", "S235 BAR_8MM"});
  ciz("PIN_B.pdf", {"PIN PIN B", "PART 0.1 kg", "S235 BAR_10MM"});
  const auto [kalemler, notlar, uyarilar] = paket_oku(ana, {});
  // The rod is neither made from rev A's bar nor bought; the nut is made from rev A's plate; a row without a revision
  // takes the latest drawing; the bolt, whose drawing no package holds, is still bought.
  EXPECT_EQ(text::join(kalemler, " ",
                       [](const Kalem& kalem) {
                         return fmt::format("{}:{}:{}:{}", kalem.objekt_id, kalem.rev, kalem.kategori, kalem.ad);
                       }),
            "TOP:A:Make:TOP ROD:B::SLIDER ROD NUT:A:Make:HEX NUT RM-PLT_8MM-S235::Raw:Sac 8 mm - S235 PIN:B:Make:PIN "
            "RM-BAR_10MM-S235::Raw:Yuvarlak çubuk 10 mm - S235 M8::Buy:BOLT");
  // With an empty category the rod enters neither production nor purchasing by mistake; this
  // warning is what brings it to somebody's attention.
  EXPECT_THAT(uyarilar, ElementsAre(Uyari{"OKUMA", "ROD", "SLIDER ROD",
                                          "ROD ×1: listedeki rev B çizimi (ROD_B.pdf) pakette yok; klasördeki başka "
                                          "revizyonu onun çizimi sayılmadı (ROD_A.pdf): ne üretim ne satınalma "
                                          "sayıldı"}));
  EXPECT_THAT(notlar, testing::Contains("Başka revizyon: NUT listede rev A, NUT_A.pdf okundu; klasörde ayrıca "
                                        "NUT_B.pdf var, okunmadı"));
  // The nut's drawing carries the revision its row lists, so a second drawing in the folder is no
  // difference of revision.
  EXPECT_THAT(notlar, testing::Not(testing::Contains(testing::HasSubstr("Revizyon farkı"))));
}

TEST_F(Paket, APartNumberOrAGradeWithASpaceIsReadWhole) {
  // The spaces in SPR-V1 1000.00 can be told from those between columns by the cells and their
  // titles alone. The weights agree, 2 × 0.7 + 4 × 0.01 + 1 = 2.44, so that no warning about them
  // can hide one about the numbers.
  const fs::path ana =
      ciz("SPR-V1 1000.00_A.pdf",
          {"Slider SPR-V1 1000.00 A",
           "ASSEM 2.44 kg",
           "- -",
           {"1|SPR-V1 1000.03|B|Slider rod|0.7 kg|2", "2|SPR-V1 08||Hex nut M8|0.01 kg|4", "3 PN3 A PLATE 1 kg 1"}});
  ciz("SPR-V1 1000.03_B.pdf", {"Slider rod SPR-V1 1000.03 B", "PART 0.7 kg", "EN AW-5083 PLT_10MM"});
  const auto [kalemler, notlar, uyarilar] = paket_oku(ana, {});
  // A row written as one text, whose cells stand under no title, keeps a part number of one word, as before.
  EXPECT_EQ(text::join(kalemler, "|",
                       [](const Kalem& kalem) {
                         return fmt::format("{}:{}:{}:{}:{}", kalem.objekt_id, kalem.rev, kalem.ad, kalem.norm,
                                            kalem.kategori);
                       }),
            "SPR-V1 1000.00:A:Slider::Make|SPR-V1 1000.03:B:Slider rod:EN AW-5083:Make|"
            "RM-PLT_10MM-EN AW-5083::Sac 10 mm - EN AW-5083:EN AW-5083:Raw|SPR-V1 08::Hex nut M8::Buy|"
            "PN3::A PLATE::Buy");
  EXPECT_THAT(uyarilar, testing::IsEmpty());
}

/// A title block that says a tenth of what its parts weigh, and a part's drawing that says ten times its row: each is
/// named, and the job weighs what its parts do. What the printing of two figures can account for, and a sum that lacks
/// a bolt's weight, are no disagreement.
TEST_F(Paket, WeightsAreHeldToEachOtherBeyondTheirPrinting) {
  // The sum is 2 × 1.78 + 3.6 + 5 = 12.16, ten times the title block's 1.22. For PL2, 3.6 may
  // stand for 3.64, as a figure with one decimal is good to 0.05.
  const fs::path ana =
      ciz("TOP_A.pdf", {"TOP TOP A",
                        "ASSEM 1.22 kg",
                        "- -",
                        {"10|PL1|A|PLATE|1.78 kg|2", "20|PL2|A|PLATE|3.6 kg|1", "30|SUB|A|FRAME|5 kg|1"}});
  ciz("PL1_A.pdf", {"PLATE PL1 A", "PART 17.8 kg", "S235 PLT_4MM"});
  ciz("PL2_A.pdf", {"PLATE PL2 A", "PART 3.64 kg", "S235 PLT_4MM"});
  ciz("SUB_A.pdf", {"FRAME SUB A", "ASSEM 5 kg", "- -", {"1|PL3|A|PLATE|2 kg|2", "2 M8 BOLT - kg 4"}});
  ciz("PL3_A.pdf", {"PLATE PL3 A", "PART 2 kg", "S235 PLT_4MM"});
  const auto [kalemler, notlar, uyarilar] = paket_oku(ana, {});
  // Raw material follows the weight that counts, the listed one: 4 mm of sheet is 31.4 kg/m², and
  // 1.78 / 31.4 = 0.0567. The drawing's 17.8 would order ten times as much.
  ASSERT_EQ(test::seviye_listesi(kalemler),
            "0::TOP×1 1:0010:PL1×2 2:0001:RM-PLT_4MM-S235×0.0567 1:0020:PL2×1 2:0001:RM-PLT_4MM-S235×0.1146 "
            "1:0030:SUB×1 2:0001:PL3×2 3:0001:RM-PLT_4MM-S235×0.0637 2:0002:M8×4");
  // SUB keeps its own 5 kg although its table adds up to 2 × 2 = 4, because the bolt's weight is
  // not given there.
  EXPECT_EQ(std::tie(kalemler[0].net_kg, kalemler[1].net_kg, kalemler[5].net_kg), std::tuple(12.16, 1.78, 5.0));
  EXPECT_THAT(uyarilar, ElementsAre(Uyari{"AGIRLIK", "PL1", "PLATE",
                                          "PL1: TOP listesinde 1.78 kg, çiziminin (PL1_A.pdf) antedinde 17.8 kg; "
                                          "listedeki ağırlık sayıldı"},
                                    Uyari{"AGIRLIK", "TOP", "TOP",
                                          "TOP: kendi ağırlığı 1.22 kg, parça listesinin toplamı 12.16 kg; ağırlığı "
                                          "parçalarınınki sayıldı"}));
}

TEST_F(Paket, AnAssemblyTableThatIsNotReadIsAWarningNamingItsDrawing) {
  // Extensions are written in mixed case on purpose; the three PDFs and the DXF must be found and
  // counted all the same.
  const fs::path ana =
      ciz("AS1_A.pdf", {"TOP AS1 A", "ASSEM 20 kg", "- -", {"10|AS2|A|SUB|10 kg|2", "20 PL1 PLATE 1 kg 1"}});
  ciz("AS2_A.PDF", {"SUB AS2 A", "ASSEM 10 kg", "- -"});
  ciz("PL1_A.Pdf", {"PLATE PL1 A", "PART 1 kg", "S235 PLT_1MM"});
  write("PL1_A.DXF", "");
  const auto [kalemler, notlar, uyarilar] = paket_oku(ana, {});
  EXPECT_EQ(text::join(kalemler, " ", [](const Kalem& kalem) { return kalem.objekt_id + ":" + kalem.kategori; }),
            "AS1:Make AS2:Make PL1:Make RM-PLT_1MM-S235:Raw");
  // AS2 stays a made part, so its row looks complete; without the warning nobody would learn that
  // what lies beneath it is absent.
  EXPECT_THAT(uyarilar, ElementsAre(Uyari{"OKUMA", "AS2", "SUB",
                                          "AS2_A.PDF montaj çiziminin parça listesi okunamadı; altındaki parçalar "
                                          "BOM'da yok"}));
  EXPECT_THAT(notlar.at(0), testing::EndsWith("klasörde 3 PDF / 1 DXF. Parça listeleri 1 montaj çiziminden, "
                                              "malzeme/hammadde parça çizimlerinin antetinden okundu. 1 montaj "
                                              "çiziminin parça listesi okunamadı."));
}

TEST_F(Paket, ARowWhoseDrawingIsMissingIsNamedAndNotBoughtAndAMainTableThatIsNotReadFails) {
  // The listed weights, 4 × 5 + 8 × 0.1, equal the 20.8 of the title block, so the weights give no
  // hint that anything is missing.
  const fs::path ana =
      ciz("TOP_A.pdf", {"TOP TOP A", "ASSEM 20.8 kg", "- -", {"10|SUB1|A|FRAME|5 kg|4", "20 M12 BOLT 0.1 kg 8"}});
  // The drawing of SUB1, which lists PL1, is missing; that of PL1 is not.
  ciz("PL1_A.pdf", {"PLATE PL1 A", "PART 1 kg", "S235 PLT_1MM"});
  const auto [kalemler, notlar, uyarilar] = paket_oku(ana, {});
  EXPECT_EQ(text::join(kalemler, " ",
                       [](const Kalem& kalem) {
                         return fmt::format("{}:{}×{:g}", kalem.objekt_id, kalem.kategori, kalem.miktar);
                       }),
            "TOP:Make×1 SUB1:×4 M12:Buy×8");
  // The drawing that no table reaches is the clue that SUB1 may be an assembly. Buying it would
  // hide PL1, so its category stays empty, while the bolt is still bought.
  EXPECT_THAT(uyarilar,
              ElementsAre(Uyari{"OKUMA", "SUB1", "FRAME",
                                "SUB1 ×4: çizimi pakette yok, satınalma sayılmadı; klasörde hiçbir parça listesinin "
                                "ulaşmadığı 1 çizim var (PL1_A.pdf): bir alt montajın çizimi eksikse altındaki "
                                "parçalar BOM'da yok"}));

  // For the main drawing an unread table is an error and not a warning, as there would be nothing
  // to list below it.
  EXPECT_ERROR(paket_oku(ciz("K_A.pdf", {"TOP K A", "ASSEM 1 kg", "- -"}), {}), InvalidValue,
               "K_A.pdf: ana montaj çiziminin parça listesi okunamadı; çizim paketinden BOM çıkarılamadı");
}

TEST_F(Paket, ARefusedFigureFailsByItsRowAndDrawingsThatNoTableReachesAreNamed) {
  // A bolt and two plates, one of whose weights is written with a decimal comma; a third plate is listed nowhere.
  const fs::path ana = ciz("TOP_A.pdf", {"TOP TOP A",
                                         "ASSEM 8.1 kg",
                                         "- -",
                                         {"10|PL1|A|PLATE|2,5 kg|2", "20|PL2|A|PLATE|3 kg|1", "30 M8 BOLT 0.1 kg 1"}});
  ciz("PL1_A.pdf", {"PLATE PL1 A", "PART 2.5 kg", "S235 PLT_4MM"});
  ciz("PL2_A.pdf", {"PLATE PL2 A", "PART 3 kg", "S235 PLT_4MM"});
  ciz("PL3_A.pdf", {"PLATE PL3 A", "PART 3 kg", "S235 PLT_4MM"});
  const auto [kalemler, notlar, uyarilar] = paket_oku(ana, {});
  EXPECT_EQ(test::seviye_listesi(kalemler),
            "0::TOP×1 1:0010:PL1×2 2:0001:RM-PLT_4MM-S235×0.0796 1:0020:PL2×1 2:0001:RM-PLT_4MM-S235×0.0955 "
            "1:0030:M8×1");
  // The raw material follows as well: 2.5 / 31.4 = 0.0796. Taken as 0, the refused weight would
  // leave the order short of sheet.
  EXPECT_EQ(kalemler[1].net_kg, 2.5);  // The drawing's, as for a row that gives none.
  EXPECT_THAT(uyarilar, ElementsAre(Uyari{std::string(BOZUK_DOSYA), "PL1", "PLATE",
                                          "TOP parça listesi, satır 10: ağırlık '2,5' okunmadı: ',' burada binlikleri "
                                          "ayıramaz; bu listede ondalık işareti '.', binlik ayıracı ','; listedeki "
                                          "ağırlık sayılmadı"},
                                    Uyari{"OKUMA", "", "",
                                          "Klasörde hiçbir parça listesinin ulaşmadığı 1 çizim var (PL3_A.pdf): BOM'da "
                                          "yoklar"}));

  // A refused quantity leaves the sum short by its row, which is no reason to doubt the title block.
  ciz("TOP_A.pdf", {"TOP TOP A", "ASSEM 8.1 kg", "- -", {"10|PL1|A|PLATE|2.5 kg|2.5", "20|PL2|A|PLATE|3 kg|1"}});
  const OkumaSonucu adedi_reddedilen = paket_oku(ana, {});
  // The refused quantity counts as 0, so the rows give 3 kg against 8.1. Without the exception the
  // job would weigh 3 kg.
  EXPECT_EQ(adedi_reddedilen.kalemler[0].net_kg, 8.1);
  EXPECT_THAT(adedi_reddedilen.uyarilar, testing::Not(testing::Contains(testing::Field(&Uyari::tur, "AGIRLIK"))));
}

TEST_F(Paket, OnlyAnAssemblyDrawingWithATableIsAPackage) {
  const fs::path montaj = ciz("a.pdf", {"TOP AS1 A", "ASSEM 1 kg", "- -", {"1 PN1 1 kg 1"}});
  const fs::path parca = ciz("b.pdf", {"TOP AS1 A", "PART 1 kg", "- -", {"1 PN1 1 kg 1"}});
  // Run twice, the second time with a PATH that leads to the test's own folder: the answer must
  // not hang on a program being installed. Both the word ASSEM and a file that can be read are
  // needed, and a missing file is a plain no, not an error.
  const auto sina = [&] {
    EXPECT_TRUE(paket_mi(montaj));
    EXPECT_FALSE(paket_mi(parca));
    EXPECT_FALSE(paket_mi(dir / "yok.pdf"));
  };
  sina();
  const test::ScopedEnv araclar_yok("PATH", os::to_text(dir.path()));
  sina();
}

TEST(Samples, DrawingsWithAnotherTitleBlockAreNoPackage) {
  // Samples need not be present on every machine; without them the test is skipped and not failed.
  SKIP_WITHOUT_SAMPLES();
  for (const fs::path& cizim : test::sample_files("shredder", ".pdf")) {
    EXPECT_FALSE(paket_mi(cizim)) << cizim;
    // Whoever reads without asking paket_mi first gets an exception here, not an empty list.
    EXPECT_THROW(paket_oku(cizim, {}), InvalidValue) << cizim;
  }
}

}  // namespace
}  // namespace morvel::drawpack
