// The wizard's previews, drafts and trial read.
#include "intake/sihirbaz/sihirbaz.h"

#include <nlohmann/json.hpp>

#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/liste/liste.h"
#include "support/pdf/pdf_builder.h"

namespace morvel::sihirbaz {
namespace {

using testing::ElementsAre;
using Sihirbaz = test::FreshData;

TEST_F(Sihirbaz, PreviewsASpreadsheetAndTakesTheWordiestRowAsHeader) {
  const auto dosya = test::liste_yaz(
      dir / "liste.XLSX", {{"Başlık"}, {"Stf", "Teil", "Menge"}, {1, "A", 2.5, std::nullopt, "1.234,5"}, {2, "B", 1}});
  // The limit of 3 cuts the rows shown, not the total of 4. The first data row fills four cells
  // against the header's three, so the header is found by its words and not by filled cells.
  const auto onizleme = std::get<ExcelOnizleme>(onizle(dosya, 3));
  EXPECT_EQ(onizleme.toplam_satir, 4u);
  EXPECT_EQ(onizleme.baslik_satiri, 1u);
  EXPECT_EQ(onizleme.sutun_sayisi, 5u);
  EXPECT_THAT(onizleme.satirlar.back(), ElementsAre("1", "A", "2.5", "", "1.234,5"));
  // The type is judged by the extension, in any letter case, and the message repeats it as typed.
  EXPECT_ERROR(onizle("liste.Docx"), InvalidValue, "Desteklenmeyen dosya türü: .Docx");
}

TEST_F(Sihirbaz, FindsAPdfsHeaderHighAndItsTitleBlockLow) {
  test::PdfBuilder pdf(600, 800);
  // "Stf" is drawn last and one point lower, but belongs to the same row and comes first by its
  // left edge.
  pdf.text_below({40, 50}, "Liste").text_below({120, 99}, "Teil Menge").text_below({40, 100}, "Stf");
  // Both of these rows have more words than the header. They must not win, because the header is
  // sought near the top of the page.
  pdf.text_below({40, 400}, "a b c d e f g h i j k l m").text_below({40, 750}, "a b c d e f g h i j k l").new_page();
  const auto onizleme = std::get<PdfOnizleme>(onizle(pdf.save(dir / "liste.pdf")));
  EXPECT_EQ(onizleme.sayfa_sayisi, 2);
  ASSERT_EQ(onizleme.baslik_satiri, 1u);
  EXPECT_EQ(onizleme.satirlar[1].kelimeler[0].metin, "Stf");
  // The value is cut to a tenth, not rounded, which would give 107.9.
  EXPECT_EQ(onizleme.satirlar[1].alt, 107.8);  // The lowest word's box ends at 107.86.
  // The limit lies 2 points above the row at 750, so that row falls outside the table.
  EXPECT_EQ(onizleme.altbilgi_ust, 748);
}

TEST_F(Sihirbaz, DraftsASpreadsheetProfileOverTheTemplate) {
  const Eslesme eslesme{{"objekt_id", "Teil"}, {"ad", "Text"}, {"miktar", "Menge"}, {"birim", "ME"}, {"pos", ""}};
  EXPECT_ERROR(taslak_profil("M", ExcelOnizleme{}, eslesme), InvalidValue, "Zorunlu alanlar eşlenmedi: ['seviye']");

  // With levels read from the indent, the missing level column is no error: the part number's
  // column serves for both, which is why "Teil" occurs twice in the recognition texts below. The
  // unmapped pos is left out.
  const Json taslak = taslak_profil("M", ExcelOnizleme{.sayfa = "BOM"}, eslesme, json::parse(R"({"seviye": "girinti",
      "girinti_adim": "2", "hammadde_birimler": [], "uretim_dokuman_tipleri": []})"));
  EXPECT_THAT(json::keys(taslak), ElementsAre("ad", "aciklama", "birimler", "siniflama", "cizim_kaliplari",
                                              "malzeme_desenleri", "kalite_notlari", "baglanti_turleri",
                                              "pul_delik_dis", "seviye_turu", "kok_seviyesi", "girinti_adim", "excel"));
  EXPECT_EQ(taslak["excel"], json::parse(R"({"tanima": ["Teil", "Teil", "Text", "Menge", "ME"], "kolonlar":
      {"objekt_id": "Teil", "ad": "Text", "miktar": "Menge", "birim": "ME", "seviye": "Teil"},
      "sayi_bicimi": "de", "sayfa": "BOM"})"));
  const profil::Profil profil(taslak);
  // The step given as the text "2" has to work as a number: 4 / 2 + 1 = 3.
  EXPECT_EQ(profil.seviye("....A"), 3);
  // An empty list of raw material units leaves the template's three in force, while an empty list
  // of document types really empties them.
  EXPECT_EQ(profil.hammadde_birimler.size(), 3u);
  EXPECT_TRUE(profil.uretim_dokuman_tipleri.empty());
}

TEST_F(Sihirbaz, PartsAPdfsColumnsInTheGapsBetweenHeaderWords) {
  const OnizlemeSatiri baslik{
      120.4,
      {{"Stf", 0, 45}, {"Teil", 40, 55.2}, {"Benennung", 120, 170.4}, {"Menge", 400, 425}, {"ME", 440, 452}},
      130.9};
  const PdfOnizleme onizleme{.satirlar = {baslik}, .genislik = 595.3, .altbilgi_ust = 800};
  const Eslesme eslesme{{"birim", 440},  {"seviye", 0},   {"objekt_id", 40},
                        {"ad", "120.0"}, {"miktar", 400}, {"rev", ""}};
  // A border lies midway between two words: (55.2 + 120) / 2 = 87.6. "Stf" and "Teil" overlap and
  // have no gap, so the border is set 2 points left of "Teil", at 38. The last column runs to the
  // page's edge.
  EXPECT_EQ(taslak_profil("M", onizleme, eslesme)["pdf"], json::parse(R"({
      "tanima": ["Stf", "Teil", "Benennung", "Menge"], "baslik_alt": 130.9, "altbilgi_ust": 800,
      "kolonlar": {"seviye": [0, 38], "objekt_id": [38, 87.6], "ad": [87.6, 285.2], "miktar": [285.2, 432.5],
                   "birim": [432.5, 595.3]},
      "dokuman_kolonlar": {}, "kok_baslik": {}, "capalar": {"Stf": 0, "ME": 440}, "sayi_bicimi": "en"})"));
}

TEST_F(Sihirbaz, ATrialReadSumsUpTheBomOrSaysWhyItFailed) {
  const Json taslak = {{"ad", "M"}};
  const auto okuyan = [](const fs::path&, profil::ProfilPtr, bool capraz) {
    EXPECT_FALSE(capraz);
    Bom bom = test::bom_yap({{.ad = "Kök", .sinif = MONTAJ},
                             {.seviye = 1, .ad = "Sac", .miktar = 1.23456, .sinif = URETIM},
                             {.seviye = 1, .sinif = URETIM}});
    // Odd numbers give 40 YAPI warnings and even ones 40 KG warnings, mixed in order.
    for (int i = 0; i < 80; ++i) bom.uyar(i % 2 ? "YAPI" : "KG", *bom.kok, std::to_string(i));
    return bom;
  };
  const Dogrulama ozet = dogrula("a.xlsx", taslak, okuyan, 2);
  // The limit of 2 shortens only the tree; the class counts below still include the third item.
  ASSERT_EQ(ozet.agac.size(), 2u);
  EXPECT_EQ(ozet.agac[1].ad, "    Sac");
  EXPECT_EQ(ozet.agac[1].miktar, 1.235);
  EXPECT_EQ(ozet.siniflar.at("Üretim parçası"), 2);
  EXPECT_EQ(ozet.uyari_sayisi, 80u);
  // The list stops at 30, and the YAPI warnings are picked before the cut. Cutting first would
  // leave 15 KG warnings among them.
  EXPECT_THAT(ozet.sorunlar, testing::AllOf(testing::SizeIs(30), testing::Each(testing::Field(&Uyari::tur, "YAPI"))));

  // A reader's exception must not escape; its message becomes the result's hata.
  const Dogrulama basarisiz = dogrula("a.xlsx", taslak, [](auto&&...) -> Bom { throw SystemError("Dosya yok"); });
  EXPECT_FALSE(basarisiz.ok);
  EXPECT_EQ(basarisiz.hata, "Dosya yok");
}

}  // namespace
}  // namespace morvel::sihirbaz
