// Title blocks held against the parts list.
#include "analysis/drawcheck/drawcheck.h"

#include <gmock/gmock.h>

#include "analysis/analiz/analiz.h"
#include "support/common/fixtures.h"
#include "support/liste/liste.h"
#include "support/pdf/pdf_builder.h"
#include "support/urun/urun.h"

namespace morvel::drawcheck {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;

// A test fills the tree and draws its PDFs first, then calls denetle(). The check leaves its
// warnings in the tree's own list, so they can be read only after that call.
class Antet : public test::FreshData {
 protected:
  void ciz(const std::string& dosya, std::string_view metin) {
    test::PdfBuilder().text({50, 100}, metin).save(dir / dosya);
  }

  std::vector<Row> denetle() {
    // The name pattern includes the drawing revision, so a part without one has a file ending in a
    // bare "_". A file of another revision is found too: 4712 asks for 01 and gets 4712_00.pdf.
    const auto profil = test::profil_yap(R"({"cizim_kaliplari": {"DRW": "{objekt_id}_{cizim_rev}.pdf"}})");
    return cizim_tablosu(
        cizim_kontrol(urun.bom, analiz::analiz_et(urun.bom, profil, std::nullopt), profil, dir.path()));
  }

  test::UrunAgaci urun;
};

TEST_F(Antet, NumberRevisionAndGradeAreLookedFor) {
  urun.sac(urun.kok(), {.objekt_id = "4711", .rev = "00"}, "Sac 3 mm - S355MC", 1);
  ciz("4711_00.pdf", "4711   00  S355MC  ISO 2768-mK");
  // The drawing's own number and revision go before the part's, so 01 is expected, not 07. The
  // brackets and the dot in the number must be matched as plain characters.
  urun.sac(urun.kok(), {.objekt_id = "4712", .rev = "07", .cizim_no = "Z(1).2", .cizim_rev = "01"}, "Sac 3 mm - S355MC",
           1);
  // Two faults at once: revision 00 for 01, and a grade split by a blank, which does not count as
  // S355MC.
  ciz("4712_00.pdf", "Z(1).2 00 S355 MC");
  urun.parca(urun.kok(), {.objekt_id = "4713", .rev = "00"});
  // Once the number is not found, the revision beside it is not trusted either: the cell shows "?"
  // and the only warning is about the number.
  ciz("4713_00.pdf", "9999 01");
  urun.montaj(urun.kok(), {.objekt_id = "4714"});
  // The word after the first 4714 is no revision; the "-" after the second one is. The list gives
  // no revision to compare with, so the row shows ✗ but no warning follows.
  ciz("4714_00.pdf", "4714 Kol 4714 -");

  EXPECT_THAT(denetle(),
              ElementsAre(Row{"4711", "4711_00.pdf", "✓", "00", "00", "✓", "S355MC", "✓", 1, "ISO 2768-mK", "", "", ""},
                          Row{"4712", "4712_00.pdf", "✓", "01", "00", "✗", "S355MC", "✗", 1, "", "", "", ""},
                          Row{"4713", "4713_00.pdf", "✗", "00", "?", "?", "", "-", 1, "", "", "", ""},
                          Row{"4714", "4714_00.pdf", "✓", "", "-", "✗", "", "-", 1, "", "", "", ""}));
  EXPECT_THAT(test::uyari_metinleri(urun.bom),
              ElementsAre("CIZIM 4712: Çizim revizyonu 00, BOM revizyonu 01 (4712_00.pdf)",
                          "CIZIM 4712: Çizim başlığında BOM kalitesi 'S355MC' bulunamadı (4712_00.pdf)",
                          "CIZIM 4713: Çizim 4713_00.pdf metninde parça no geçmiyor (yanlış dosya olabilir)"));
}

// The part has no revision of its own, so the A at the end of its number is taken as one and
// looked for apart from the number.
TEST_F(Antet, ANumberWithTheRevisionWrittenInIsThatRevisionsDrawing) {
  for (const char* no : {"V1 1000.02-A", "V1 1000.03-B", "V1 1000.04-A"}) {
    urun.parca(urun.kok(), {.objekt_id = no});
  }
  ciz("V1 1000.02-A_.pdf", "Drawing no. V1 1000.02     A");
  // The other revision makes this a drawing of another number, as -B belongs to the number asked
  // for.
  ciz("V1 1000.03-B_.pdf", "V1 1000.03  A");
  // 1000.040 begins with 1000.04 but is a longer number and must not match.
  ciz("V1 1000.04-A_.pdf", "V1 1000.040  A");

  const auto tablo = denetle();
  ASSERT_EQ(tablo.size(), 3u);
  // The parentheses around the row keep the macro from splitting it at its commas.
  EXPECT_EQ(Row(tablo[0].begin(), tablo[0].begin() + 6),
            (Row{"V1 1000.02-A", "V1 1000.02-A_.pdf", "✓", "A", "A", "✓"}));
  for (const Row& baska : {tablo[1], tablo[2]}) EXPECT_EQ(baska[2], "✗") << baska[0];
}

// Here a name follows the number, and the cases run from matches to misses. Unlike a bare "V1
// 1000.03-B", a "-A Cap" whose drawing says B still finds its number and fails on the revision
// only. A revision written ahead of the number is not read ("?"), and neither 1410.030, the
// neighbour 1410.05 nor a lone "V1" passes for the number.
TEST_F(Antet, ANumberMadeFromAWholeFileNameBeginsWithItsDrawingsNumber) {
  const std::pair<const char*, const char*> parcalar[] = {
      {"V1 1410.02-A L profile", "L profile   Drawing no. V1 1410.02     A"},
      {"V1 1410.06 Cover", "Cover   V1 1410.06  B"},
      {"V1 1410.08-A Gear", "Rev. A   Gear   V1 1410.08"},
      {"V1 1410.09-A Cap", "Cap   V1 1410.09  B"},
      {"V1 1410.03-A Squad", "Squad   V1 1410.030  A"},
      {"V1 1410.04-A Frame", "Frame   V1 1410.05  A"},
      {"V1 1410.07-A Gusset", "V1 - Shredder   Gusset"},
  };
  for (const auto& [no, metin] : parcalar) {
    urun.parca(urun.kok(), {.objekt_id = no, .cizim_no = no});
    ciz(std::string(no) + "_.pdf", metin);
  }

  std::vector<Row> bulunanlar;
  // Only the first six cells are held, from the part number to the revision's verdict; the rows
  // come in the order the parts were added.
  for (const Row& satir : denetle()) bulunanlar.push_back(Row(satir.begin(), satir.begin() + 6));
  EXPECT_THAT(bulunanlar, ElementsAre(Row{"V1 1410.02-A L profile", "V1 1410.02-A L profile_.pdf", "✓", "A", "A", "✓"},
                                      Row{"V1 1410.06 Cover", "V1 1410.06 Cover_.pdf", "✓", "", "B", "✗"},
                                      Row{"V1 1410.08-A Gear", "V1 1410.08-A Gear_.pdf", "✓", "A", "?", "?"},
                                      Row{"V1 1410.09-A Cap", "V1 1410.09-A Cap_.pdf", "✓", "A", "B", "✗"},
                                      Row{"V1 1410.03-A Squad", "V1 1410.03-A Squad_.pdf", "✗", "", "?", "?"},
                                      Row{"V1 1410.04-A Frame", "V1 1410.04-A Frame_.pdf", "✗", "", "?", "?"},
                                      Row{"V1 1410.07-A Gusset", "V1 1410.07-A Gusset_.pdf", "✗", "", "?", "?"}));
  EXPECT_THAT(test::uyari_metinleri(urun.bom), Contains("CIZIM V1 1410.09-A Cap: Çizim revizyonu B, BOM revizyonu A "
                                                        "(V1 1410.09-A Cap_.pdf)"));
}

// The lower line "1410.11" is 7 characters, 42 pt wide, from x 400 to 442 with its middle at 421.
// "V1" is 12 pt wide: at 400 it shares the left edge, at 415 its middle is also 421.
TEST_F(Antet, ANumberThatGoesOnAtTheNextLineOfItsFieldIsFound) {
  // Courier 10 pt is 6 pt a character: the field holds "V1", then "1410.11", left-aligned or centred.
  const auto antet = [&](const std::string& dosya, double ust_x, std::string_view ust, std::string_view alt) {
    test::PdfBuilder()
        .text({40, 100}, "Gear cover")
        .text({300, 500}, "Drawing no.")
        .text({ust_x, 500}, ust)
        .text({400, 512}, alt)
        .text({500, 512}, "A")
        .save(dir / dosya);
  };
  for (const char* no : {"V1 1410.11", "V1 1410.12-A", "V1 1410.13", "V1 1410.14"})
    urun.parca(urun.kok(), {.objekt_id = no});
  antet("V1 1410.11_.pdf", 400, "V1", "1410.11");
  antet("V1 1410.12-A_.pdf", 415, "V1", "1410.12");
  // At x 40 the "V1" stands in another column, far from the number below it, so the two must not
  // be joined.
  antet("V1 1410.13_.pdf", 40, "V1", "1410.13");
  // The halves line up, but joined they read 1410.140, which is not 1410.14.
  antet("V1 1410.14_.pdf", 400, "V1", "1410.140");

  std::vector<Row> bulunanlar;
  // Cells 2 to 4: whether the number was found, the list's revision and the drawing's.
  for (const Row& satir : denetle()) bulunanlar.push_back(Row(satir.begin() + 2, satir.begin() + 5));
  EXPECT_THAT(bulunanlar, ElementsAre(Row{"✓", "", "A"}, Row{"✓", "A", "A"}, Row{"✗", "", "?"}, Row{"✗", "", "?"}));
}

// Two rows are left of five parts: P is listed twice but checked once, CIZIMSIZ has no drawing,
// and S is bought, so its drawing is passed over. The drawing K belongs to no part and adds
// nothing.
TEST_F(Antet, EachMadePartsDrawingIsCheckedOnceAndOneThatDoesNotReadKeepsItsRow) {
  for (const char* id : {"P", "P", "CIZIMSIZ", "BOZUK"}) urun.parca(urun.kok(), {.objekt_id = id});
  urun.satinalma(urun.kok(), {.objekt_id = "S"});
  for (const std::string id : {"K", "P", "S"}) ciz(id + "_00.pdf", id);
  write("BOZUK_00.pdf", "no drawing");

  const auto tablo = denetle();
  ASSERT_EQ(tablo.size(), 2u);
  EXPECT_EQ(tablo[0][0], "P");
  // The damaged drawing is there, and is named as damaged: the part is not taken for one without a drawing, and keeps
  // its row, which finds nothing in it.
  EXPECT_EQ(tablo[1], (Row{"BOZUK", "BOZUK_00.pdf", "okunamadı", "", "?", "?", "", "-", 0, "", "", "", ""}));
  EXPECT_THAT(static_cast<const std::vector<Uyari>&>(urun.bom.uyarilar),
              Contains(AllOf(testing::Field(&Uyari::objekt_id, "BOZUK"),
                             testing::Field(&Uyari::aciklama,
                                            "PDF okunamadı (BOZUK_00.pdf): dosya bozuk ya da PDF "
                                            "değil; çizim kontrol edilemedi"))));
}

}  // namespace
}  // namespace morvel::drawcheck
