// The purchase list, its summaries, and buying an item instead of making it.
#include "costing/satinalma/satinalma.h"

#include <nlohmann/json.hpp>

#include "base/text.h"
#include "support/common/expect.h"
#include "support/urun/urun.h"

namespace morvel::satinalma {
namespace {

using std::nullopt;
using testing::ElementsAre;

// Checks how bought items become a purchase list. kategori sorts a name and norm into a category,
// FiyatDizini finds the price record, and satinalma_listesi joins both with the tree and the
// hand-entered lines into one row per part, from which kategori_ozeti and tedarikci_ozeti make
// their sums. satinalma_isaretle works on the tree itself: it turns made items into bought ones
// and adjusts the warnings of the bom.
TEST(Kategori, KeywordsAreFoundInAnyCaseAndTheFirstCategoryWins) {
  const struct {
    const char *ad, *norm, *beklenen;
  } kOrnekler[] = {
      {"CIVATA", "", "Bağlantı elemanı"},
      {"Pul M8", "", "Bağlantı elemanı"},
      {"Rulman 6204", "DIN 625", "Bağlantı elemanı"},
      {"Rulman 6204", "", "Rulman / yatak"},
      {"Pulley", "", "Tahrik (motor / redüktör)"},
      {"ZİNCİR", "", "Tahrik (motor / redüktör)"},
      {"KAYIŞ", "", "Tahrik (motor / redüktör)"},
      {"SİLİNDİR", "", "Hidrolik / pnömatik"},
      {"ŞALTER", "", "Elektrik / sensör"},
      {"KEÇE", "", "Sızdırmazlık / titreşim"},
      {"Conta 50x3", "", "Sızdırmazlık / titreşim"},
      {"Kapak contası", "", "Sızdırmazlık / titreşim"},
      {"12A Contactor", "", "Elektrik / sensör"},
      {"Tool container", "", "Diğer"},
      {"Kaynaklı konsol", "", "Kaynak / kesme sarfı"},
      {"Koruma sacı", "DIN EN 10025", "Standart parça"},
      {"Yayılı yük", "", "Diğer"},
      {"", "", "Diğer"},
  };
  for (const auto& [ad, norm, beklenen] : kOrnekler) EXPECT_EQ(kategori(ad, norm), beklenen) << ad;
}

TEST(FiyatDizini, TheFirstRecordOfExactlyThatNumberAndOfTheNameItGivesWins) {
  const Json fiyatlar = json::parse(R"({"satinalma": [{"objekt_id": 7}, {"objekt_id": "7 "},
                                                      {"objekt_id": "8", "ad": "Ilk"}, {"objekt_id": "8"},
                                                      {"objekt_id": "9", "ad": "Motor"}]})");
  const FiyatDizini dizin(fiyatlar);
  // Neither the number 7 nor "7 " with a space is the text "7", so no record is found. For 8,
  // another name passes over "Ilk" and gets the record without a name. For 9 there is none of
  // those, and baska_parcanin returns the record that stands under the number for another part.
  EXPECT_TRUE(dizin.fiyat_kaydi(Kalem{.objekt_id = "7"}).empty());
  EXPECT_EQ(json::text(dizin.fiyat_kaydi(Kalem{.objekt_id = "8", .ad = "ilk"}), "ad"), "Ilk");
  EXPECT_EQ(dizin.fiyat_kaydi(Kalem{.objekt_id = "8", .ad = "Başka"}), Json({{"objekt_id", "8"}}));
  EXPECT_EQ(dizin.baska_parcanin(Kalem{.objekt_id = "8", .ad = "Başka"}), nullptr);
  EXPECT_TRUE(dizin.fiyat_kaydi(Kalem{.objekt_id = "9", .ad = "Pompa"}).empty());
  EXPECT_EQ(json::text(*dizin.baska_parcanin(Kalem{.objekt_id = "9", .ad = "Pompa"}), "ad"), "Motor");
}

class Liste : public testing::Test {
 protected:
  // C1 occurs twice as a bought item, with names that differ in case and a leading space, and once
  // as a made part, which must not be counted. The first hand-entered line has a blank code and
  // goes by its id; the second has no quantity.
  Liste() {
    Kalem& sase = urun.montaj(urun.kok(), {.ad = "Şase", .miktar = 2});
    urun.satinalma(sase, {.objekt_id = "X", .ad = "Etiket"});
    urun.satinalma(sase, {.objekt_id = "C1", .rev = "A", .ad = "Cıvata", .miktar = 2, .net_kg = 0.05, .kaplama = "Zn"});
    urun.satinalma(urun.kok(), {.objekt_id = "C1", .rev = "B", .ad = " cıvata", .miktar = 3, .birim = "KG"});
    urun.satinalma(urun.kok(), {.objekt_id = "C2", .ad = "Somun", .miktar = 100});
    urun.satinalma(urun.kok(), {.objekt_id = "C0", .ad = "Pul"});
    urun.parca(urun.kok(), {.objekt_id = "C1"});
    urun.bom.satinalma_ek = {{.kod = " ", .id = "ELLE-1", .ad = "Motor", .adet = 1, .fiyat_adet = 500},
                             {.kod = " K-12 ", .ad = "Kayış", .fiyat_adet = 9, .tedarikci = "Acar", .teslim_gun = 3}};
  }

  test::UrunAgaci urun;
  const Json fiyatlar = json::parse(R"({"satinalma": [
      {"objekt_id": "C1", "fiyat_adet": "0.5", "tedarikci": "Acar", "teslim_gun": 12.9},
      {"objekt_id": "C2", "fiyat_adet": 0.1, "teslim_gun": ""},
      {"objekt_id": "X", "fiyat_adet": 0, "tedarikci": "Baskı", "teslim_gun": 0}]})");
};

TEST_F(Liste, NamesEachPartOnceByCategoryAndTheDearestFirst) {
  const auto liste = satinalma_listesi(urun.bom, fiyatlar);
  // Within the fasteners the order is by amount: C2 costs 100 × 0.1 = 10, C1 7 × 0.5 = 3.5, and C0
  // has no price.
  EXPECT_EQ(text::join(liste, " ", std::mem_fn(&SatinalmaSatiri::objekt_id)), "C2 C1 C0 ELLE-1 K-12 X");
  // Two frames with 2 each and 3 at the root make 7. Only the first line states a weight, so the
  // total is 4 × 0.05 = 0.2 kg. Revision, name and unit are those of the first line, the price is
  // read from text, and 12.9 days become 12.
  EXPECT_EQ(liste.at(1).satir(), (Row{"C1", "A", "Cıvata", "Bağlantı elemanı", "", "Zn", 7, "PC", 0.05, 0.2, 0.5, 3.5,
                                      "Acar", 12, "2 (Şase) ×4.0; 2 (Ürün) ×3.0"}));
  EXPECT_EQ(liste.at(4).satir(), (Row{"K-12", "", "Kayış", "Tahrik (motor / redüktör)", "", "", 0, "PC", nullopt,
                                      nullopt, 9, 0, "Acar", 3, "Elle eklendi"}));
}

TEST_F(Liste, SumsByCategoryAndSupplier) {
  const auto liste = satinalma_listesi(urun.bom, fiyatlar);
  // The last two columns are parts without a price and the longest lead time, not a sum of times.
  // A price of 0 counts as missing, so X is one of the two unpriced parts in the total.
  EXPECT_THAT(kategori_ozeti(liste),
              ElementsAre(Row{"Bağlantı elemanı", 3, 108, 0.2, 13.5, 1, 12},
                          Row{"Tahrik (motor / redüktör)", 2, 1, 0, 500, 0, 3}, Row{"Diğer", 1, 2, 0, 0, 1, 0},
                          Row{"TOPLAM", 6, 111, 0.2, 513.5, 2, 12}));
  EXPECT_THAT(tedarikci_ozeti(liste),
              ElementsAre(Row{"(tedarikçi girilmedi)", 3, 102, 510, nullopt, "C2; C0; ELLE-1"},
                          Row{"Acar", 2, 7, 3.5, 12, "C1; K-12"}, Row{"Baskı", 1, 2, 0, 0, "X"}));
}

TEST(Kategori, EachNameAndNormOfAListHasItsOwn) {
  test::UrunAgaci urun;
  urun.satinalma(urun.kok(), {.objekt_id = "A", .ad = "Halka", .norm = "DIN 471"});
  urun.satinalma(urun.kok(), {.objekt_id = "B", .ad = "Halka"});
  urun.satinalma(urun.kok(), {.objekt_id = "C", .ad = "Motor"});
  const auto liste = satinalma_listesi(urun.bom, Json::object());
  // Two parts named "Halka" differ only in norm; a category remembered by name alone would give B
  // that of A.
  EXPECT_EQ(
      text::join(liste, ", ", [](const SatinalmaSatiri& satir) { return satir.objekt_id + " " + satir.kategori; }),
      "A Bağlantı elemanı, C Tahrik (motor / redüktör), B Diğer");
}

TEST(Gruplar, OnlyItemsOfOneNumberAndOneNameAreOnePart) {
  test::UrunAgaci urun;
  urun.satinalma(urun.kok(), {.objekt_id = "NA", .ad = "32A Male Plug", .miktar = 2});
  urun.satinalma(urun.kok(), {.objekt_id = "NA", .ad = "16A Socket", .miktar = 5});
  urun.satinalma(urun.kok(), {.objekt_id = "M-7", .ad = "Motor 3 kW"});
  urun.satinalma(urun.kok(), {.objekt_id = "M-7", .ad = "Motor 2,2 kW"});
  urun.satinalma(urun.kok(), {.objekt_id = "NA", .ad = "32A  male plug ", .miktar = 3});
  const auto liste = satinalma_listesi(urun.bom);
  // Case, doubled spaces and a space at the end do not make another part, so 2 + 3 plugs are one
  // row under the first spelling, while the socket with the same number stays apart.
  EXPECT_EQ(text::join(liste, "; ",
                       [](const SatinalmaSatiri& satir) {
                         return fmt::format("{} {} ×{}", satir.objekt_id, satir.ad, satir.toplam_adet);
                       }),
            "M-7 Motor 3 kW ×1; M-7 Motor 2,2 kW ×1; NA 32A Male Plug ×5; NA 16A Socket ×5");
}

TEST_F(Liste, NeedsNoPriceListButRefusesABrokenOne) {
  EXPECT_EQ(satinalma_listesi(urun.bom).at(1).birim_fiyat, nullopt);
  // A fraction as text is refused, although the number 12.9 in the fixture is cut to whole days
  // and an empty text passes as not given.
  const Json bozuk = json::parse(R"({"satinalma": [{"objekt_id": "X", "teslim_gun": "7.5"}]})");
  EXPECT_THROW(satinalma_listesi(urun.bom, bozuk), InvalidValue);
}

TEST(Ozet, NamesFortyPartsAndTotalsNoLeadTimeOfZero) {
  const std::vector<SatinalmaSatiri> liste(45, {.objekt_id = "7", .teslim_gun = 0});
  // Each "7" with its "; " takes three characters, and the last has no separator: 40 names give
  // 118, with no mark for the five left out.
  EXPECT_EQ(tedarikci_ozeti(liste).at(0)[5].to_text().size(), 40 * 3 - 2u);
  EXPECT_EQ(kategori_ozeti(liste).at(1)[6], nullopt);
  EXPECT_TRUE(kategori_ozeti({}).empty());
}

TEST(Isaretle, ABoughtAssemblyTakesItsPartsAndTheirWarningsWithIt) {
  test::UrunAgaci urun;
  Kalem& kapak = urun.montaj(urun.kok(), {.objekt_id = "M", .ad = "Kapak"});
  const Kalem& ic = urun.parca(kapak, {.objekt_id = "IC"});
  const Kalem& ortak = urun.parca(kapak, {.objekt_id = "ORTAK"});
  urun.sac(urun.kok(), {.objekt_id = "ORTAK"}, "Sac 2 mm", 1);
  const Kalem& ikinci = urun.montaj(urun.kok(), {.objekt_id = "M", .ad = "Başka ad"});
  for (const Kalem* kalem : {&ic, &ortak, &ikinci}) urun.bom.uyar("KG", *kalem, "");

  const std::vector<std::string> idler{"K", "H", "IC", "M"};
  // K is the root, H matches nothing, and IC disappears inside its parent M although it is named
  // first, so M alone is reported. Both items numbered M are marked, but the number is returned
  // once.
  EXPECT_THAT(satinalma_isaretle(urun.bom, idler), ElementsAre("M"));
  EXPECT_TRUE(kapak.cocuklar.empty());
  EXPECT_EQ(ikinci.sinif, SATINALMA);
  // The warning on IC goes with the item. The one on ORTAK stays, because a sheet of that number
  // is still in the tree. Marking again below finds nothing to change and adds no second note.
  const auto uyarilar = ElementsAre(Uyari{"KG", "ORTAK", "", ""}, Uyari{"KG", "M", "Başka ad", ""},
                                    Uyari{"BILGI", "K", "Ürün", "1 kalem elle satınalma olarak işaretlendi: M Kapak"});
  EXPECT_THAT(urun.bom.uyarilar, uyarilar);

  EXPECT_TRUE(satinalma_isaretle(urun.bom, idler).empty());
  EXPECT_THAT(urun.bom.uyarilar, uyarilar);
}

TEST(Isaretle, TheNoteNamesEightItems) {
  test::UrunAgaci urun;
  std::vector<std::string> idler;
  for (int i = 1; i <= 9; ++i) idler.push_back(urun.parca(urun.kok(), {.objekt_id = std::to_string(i)}).objekt_id);
  satinalma_isaretle(urun.bom, idler);
  // The count covers all nine, while the names stop after eight with an ellipsis.
  EXPECT_EQ(urun.bom.uyarilar.at(0).aciklama, "9 kalem elle satınalma olarak işaretlendi: 1, 2, 3, 4, 5, 6, 7, 8 …");
}

}  // namespace
}  // namespace morvel::satinalma
