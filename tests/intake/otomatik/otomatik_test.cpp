// Guessing the layout of unknown spreadsheets.
#include <nlohmann/json.hpp>

#include "intake/otomatik/bicim.h"
#include "intake/otomatik/sozluk.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/liste/liste.h"

namespace morvel::otomatik {
namespace {

using testing::ElementsAre;

// The normal form lets headers that differ only in typing meet one spelling. Case, accents and a
// closing colon with the space before it go, a run of whitespace becomes one space, and a slash
// gets a space on each side. "Größe" loses its umlaut but keeps the ß. The full-width colon of the
// last pair becomes a plain one and stays, unlike the plain colon of "Benennung :".
TEST(Baslik, NormalFormDropsCaseAccentsAndColons) {
  const std::pair<const char*, const char*> durumlar[] = {
      {"Benennung :", "benennung"}, {"Part\n\tNumber", "part number"},
      {"Make/Buy", "make / buy"},   {"Größe", "große"},
      {"İNDEX", "index"},           {"Menge：", "menge:"}};
  for (const auto& [metin, beklenen] : durumlar) EXPECT_EQ(normal(metin), beklenen);
}

TEST(Baslik, ExactBeatsWholeWordBeatsContained) {
  // The whole part of a score is the grade of the match: 3 for an exact text, 2 for a whole word,
  // 1 for a contained piece. The fractions stay well below 1, so they order matches within a grade
  // and lift none into the next. "Unit Cost" and "KG/Total" hold a word of their field and still
  // score 0.
  const std::tuple<const char*, const char*, double> durumlar[] = {{"Pos.", "pos", 3.009375},
                                                                   {"Benennung / Description", "ad", 3.01},
                                                                   {"Anzahl Stk", "miktar", 2.005333},
                                                                   {"Pos-Nr.", "pos", 2.005625},
                                                                   {"Ağırlık (kg)", "net_kg", 2.006471},
                                                                   {"Gesamtgewicht", "net_kg", 1.009412},
                                                                   {"Netto kg", "net_kg", 1.207059},
                                                                   {"Teil-Nr.", "objekt_id", 0},
                                                                   {"thelio-massive-b1", "net_kg", 0},
                                                                   {"Unit Cost", "birim", 0},
                                                                   {"KG/Total", "net_kg", 0}};
  // The table rounds its scores to six decimals, so the comparison needs a tolerance.
  for (const auto& [baslik, alan, beklenen] : durumlar) EXPECT_NEAR(puan(baslik, alan), beklenen, 1e-6) << baslik;
}

TEST(Baslik, JoinsATwoRowHeaderAndGivesEachTextOneField) {
  const std::vector<MetinSatiri> satirlar = {
      {"Stückliste"}, {"Item", "Part", "", "Qty"}, {"", "Number", "Description"}, {"1", "4711", "Blech", "2"}};
  // Row 0 is a title and is passed over. Rows 1 and 2 are joined column by column, and an empty
  // cell adds no space: "Part" over "Number" gives "Part Number", while "" over "Description"
  // stays "Description". The data row below is not drawn in.
  const Baslik baslik = baslik_satiri(satirlar);
  EXPECT_EQ(baslik.satir, 1u);
  EXPECT_THAT(baslik.metinler, ElementsAre("Item", "Part Number", "Description", "Qty"));
  EXPECT_NEAR(baslik.puan, 20.037841, 1e-6);
  // The keys come in an order of their own, not that of the columns. "Drawing Rev" serves
  // cizim_rev alone and does not fill rev as well.
  EXPECT_THAT(alan_esle({"Drawing Rev", "Pos", "Description", "Qty"}).keys(),
              ElementsAre("ad", "miktar", "pos", "cizim_rev"));
}

TEST(Bicim, TellsTheLevelNotationAndTheRootLevel) {
  using enum SeviyeYazimi;
  // Each result holds the notation, the indent step and the root level. Outline numbers such as
  // "1.1.1" are not levels, so there the indents of 0, 2 and 4 spaces in the part numbers decide,
  // with step 2. A repeated lowest level of 2 puts the root at 1. A number too long for an integer
  // must not throw.
  const std::tuple<Ornekler, Ornekler, SeviyeBicimi> durumlar[] = {
      {{"0", ".1", "..2"}, {}, {noktali, 1, 0}},
      {{"1.0", "2.0", "", "2.0"}, {}, {sayisal, 1, 1}},
      {{"2", "2", "3"}, {}, {sayisal, 1, 1}},
      {{"0", "0", "99999999999999999999999"}, {}, {sayisal, 1, 0}},
      {{"1", "1.1", "1.1.1"}, {"A", "  B", "    C"}, {girinti, 2, 0}},
      {{}, {"A", "B"}, {sayisal, 1, 0}},
  };
  for (const auto& [seviyeler, numaralar, beklenen] : durumlar) {
    EXPECT_EQ(seviye_bicimi(seviyeler, numaralar), beklenen) << testing::PrintToString(seviyeler);
  }
  // Two values with a comma outweigh one with a point. At one of each the answer is "en".
  EXPECT_EQ(sayi_bicimi({"249,700", "1,5", "0.25"}), "de");
  EXPECT_EQ(sayi_bicimi({"2.5", "1,5"}), "en");
}

TEST(Bicim, ARootValueStandsBesideOrBelowItsLabel) {
  const std::vector<MetinSatiri> satirlar = {
      {"Item number:", "Description"}, {" 4711-00", "", "Rev", "", "B"}, {"", "Şase"}};
  // The cell right of "Item number:" is itself a label, so the value is taken from below and
  // trimmed. "Rev" skips an empty cell to reach "B", and "Description" skips an empty row to reach
  // "Şase".
  EXPECT_EQ(kok_bul(satirlar), (MetinEslemi{{"objekt_id", "4711-00"}, {"ad", "Şase"}, {"rev", "B"}}));
}

TEST(Tahmin, ConfidenceAndNotesTellWhatIsMissing) {
  const std::string birimsiz = "Birim sütunu yok: PC varsayıldı";
  const std::string duz = "Seviye sütunu yok: düz liste varsayıldı (tüm kalemler kökün altında)";
  const std::string eksik = "Eşlenemeyen zorunlu alanlar: ['ad', 'miktar']";
  const std::tuple<tablo::Satirlar, double, std::vector<std::string>> durumlar[] = {
      {{{"Level", "Part No", "Name", "Qty", "Weight", "Unit", "Material"}}, 1, {}},
      {{{"Part No", "Name", "Qty", "Weight", "Unit", "Material"}}, 0.78, {duz}},
      {{{"Part No", "Name", "Qty"}, {"  1", "x", 1}},
       0.65,
       {"Seviye, parça no girintisinden türetildi (adım 2)", birimsiz}},
      {{{"Part No", "Weight", "Material"}}, 0.42, {duz, birimsiz, eksik}},
      {{{"Pos", "Menge"}}, 0, {"Başlık satırı bulunamadı"}},
  };
  for (const auto& [satirlar, guven, notlar] : durumlar) {
    const Tahmin tahmin = tahmin_et(satirlar);
    // The comparison is exact, so guven has to equal the written decimal; a sum that carries a
    // rounding error would fail here.
    EXPECT_EQ(tahmin.guven, guven);
    EXPECT_EQ(tahmin.notlar, notlar);
  }
}

TEST(Taslak, HasTheSameGenericRulesAsTheBuiltInProfile) {
  Tahmin tahmin = tahmin_et({{"Part No", "Name", "Qty"}}, "B-100");
  const Json taslak = profil_taslagi(tahmin);
  const auto genel = profil::profil_bul("genel");
  // Comparing with the built-in profile itself, not with copied values, makes a rule changed on
  // one side alone fail.
  for (const char* blok : {"birimler", "siniflama", "cizim_kaliplari", "malzeme_desenleri", "hammadde_turetme"}) {
    EXPECT_EQ(taslak[blok], genel->veri()[blok]) << blok;
  }
  EXPECT_EQ(taslak["seviye_turu"], "duz");
  // A flat list still needs a level column, since a filled cell there marks an item; the part
  // number stands in for it.
  EXPECT_EQ(taslak["excel"]["kolonlar"]["seviye"], "Part No");
  EXPECT_EQ(taslak["kok"]["ad"], "B-100");

  // Guessing from no rows must not throw. Only drafting a profile from that guess does.
  Tahmin bos = tahmin_et({});
  EXPECT_THROW(profil_taslagi(bos), InvalidValue);
}

using Kitap = test::FreshData;

TEST_F(Kitap, ChoosesTheLevelledSheetAndLinksTheOneWithTheNames) {
  const auto dosya = test::kitap_yaz(dir / "B.xlsx", {{"Kapak", {{"Teklif"}}},
                                                      {"Parçalar", {{"Part No", "Description", "Parça Adı", "Weight"}}},
                                                      {"Ağaç", {{"Level", "Part No", "Qty"}}}});
  const auto [tahmin, sayfa, bag] = dosya_tahmini(dosya);
  EXPECT_EQ(sayfa, "Ağaç");
  ASSERT_TRUE(bag);
  // Both "Description" and "Parça Adı" could name the part. The second wins ad, and the first is
  // kept as not1 instead of being lost.
  EXPECT_EQ(bag->kolonlar, (MetinEslemi{{"ad", "Parça Adı"}, {"net_kg", "Weight"}, {"not1", "Description"}}));
  EXPECT_EQ(tahmin.guven, 0.76);
  EXPECT_THAT(tahmin.notlar, ElementsAre("Birim sütunu yok: PC varsayıldı",
                                         "Parça adları/ağırlıkları 'Parçalar' sayfasından parça no ile eşlendi"));
}

TEST_F(Kitap, AWorkbookIsParsedOnceByItsBytesForEveryReaderOfTheJob) {
  const std::vector<test::SayfaIcerigi> sayfalar{{"Ağaç", {{"Level", "Part No", "Qty"}, {0, "A-1", 1}}},
                                                 {"Notlar", {{"Teklif"}}}};
  const auto dosya = test::kitap_yaz(dir / "B.xlsx", sayfalar);
  const auto kopya = dir / "kopya.xlsx";
  std::filesystem::copy_file(dosya, kopya);

  tablo::Kitaplar kitaplar;
  const tablo::Kitap& kitap = kitaplar.oku(dosya);
  // Equal addresses prove that the copy was not parsed again: its path differs, but its bytes are
  // the same.
  EXPECT_EQ(&kitaplar.oku(kopya), &kitap);
  EXPECT_EQ(kitap.sayfalar, tablo::sayfalari_oku(dosya));
  EXPECT_EQ(dosya_tahmini(kitaplar, kopya).sayfa, dosya_tahmini(dosya).sayfa);

  // The same path now holds other bytes. A store keyed by path would hand back the old workbook
  // here.
  test::liste_yaz(kopya, {{"Level", "Part No", "Qty"}, {0, "A-2", 1}});
  const tablo::Kitap& yeni = kitaplar.oku(kopya);
  EXPECT_NE(&yeni, &kitap);
  EXPECT_EQ(yeni.sayfalar, tablo::sayfalari_oku(kopya));
}

}  // namespace
}  // namespace morvel::otomatik
