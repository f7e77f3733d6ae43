// The weld-log workbook: a fresh one passes its audit, and each kind of edit is found.
#include <nlohmann/json.hpp>

#include <memory>

#include "base/disk_cache.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "base/text.h"
#include "documents/fabtrack/fabtrack.h"
#include "formats/image/image.h"
#include "formats/xlsx/reader.h"
#include "formats/xlsx/workbook.h"
#include "formats/zip/zip.h"
#include "sase.h"
#include "support/common/expect.h"

namespace morvel::fabtrack {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using xlsx::Formula;

// Each test changes the product inherited from Sase, writes it to `dosya` with yaz(), may alter
// the saved workbook with degistir(), and audits that file against the product as it then stands.
class Form : public Sase {
 protected:
  void yaz(const FormAyari& ayar = {}) const { fabtrack_yaz(urun.bom, dosya, "PR-7", ayar); }
  // Gives formulas as written; a plain xlsx::read of the same file gives their stored results
  // instead.
  std::vector<xlsx::Sheet> oku() const { return xlsx::read(dosya, {.formulas = xlsx::Formulas::kAsText}); }

  /// Saves the form again with one cell of one sheet changed.
  void degistir(std::string_view sayfa_adi, std::string_view yer, const xlsx::Value& deger) const {
    // Only sheet names, merged ranges and cell contents are carried over, so pictures and styles
    // are gone from the altered form.
    xlsx::Workbook kitap;
    for (const xlsx::Sheet& okunan : oku()) {
      xlsx::Worksheet& sayfa = kitap.add_sheet(okunan.name);
      for (const xlsx::Range& alan : okunan.merged) sayfa.merge(alan);
      for (const auto& hucre : okunan.cells) sayfa.set(hucre.at, hucre.value);
      // Set after the sheet's own cells so that it replaces what was there; an empty value clears
      // the cell.
      if (okunan.name == sayfa_adi) sayfa.set(xlsx::address(yer), deger);
    }
    kitap.save(dosya);
  }

  /// The findings of one level as "place|part|check|explanation".
  std::vector<std::string> bulgular(Seviye seviye, const Gorseller& gorseller = {},
                                    const HesaplananHucreler& hesaplanmis = {}) const {
    std::vector<std::string> metinler;
    // An empty `hesaplanmis` means that no recalculated figures are checked.
    for (const auto& b : fabtrack_denetle(urun.bom, dosya, gorseller, hesaplanmis))
      if (b.sev == seviye) metinler.push_back(text::join({b.satir.to_text(), b.oid, b.kontrol, b.ac}, "|"));
    return metinler;
  }
  std::vector<std::string> hatalar() const { return bulgular(Seviye::hata); }

  // The leading dash makes the name look like a command-line option, which matters once it is
  // handed to the office suite.
  const fs::path dosya = dir / "yeni" / "-proje-1.xlsx";
  // States are kept by part number and in percent, while the form holds fractions: 50 becomes 0.5,
  // and 12.5 becomes 0.12 as whole percents are kept. The ISO time becomes a date cell, the dotted
  // date stays text.
  const Json durumlar = json::parse(R"({"G1": {"kesim": 100, "uretim": 50, "boya": 12.5, "wps": "=1+1",
                                               "uretim_bas": "2024-05-01T08:30", "teslim": "01.05.2024"}})");
};

TEST_F(Form, HoldsValuesAndOnlyItsOwnFormulas) {
  const test::FixedClock clock;
  // Names and states that begin with "=" must arrive as plain text; turned into formulas they
  // would run when the workbook is opened. F11 and Y9 below are compared with strings for this
  // reason.
  kapak.ad = "=HYPERLINK(\"x\")";
  yaz({.durumlar = &durumlar});
  const auto sayfalar = oku();

  const std::tuple<int, std::string_view, xlsx::Value> beklenenler[] = {
      {1, "A1", "Firma adı ayarlanmadı"},
      {1, "AD4", "10.03.2025"},
      {1, "A9", "PR-7"},
      {1, "A10", {}},
      {1, "N9", Formula{"=L9*M9*0.2"}},
      {1, "X11", Formula{"=L11*W11*0.4"}},
      {1, "R9", 0.5},
      {1, "Z9", 0.12},
      {1, "P9", DateTime{{2024, 5, 1}}},
      {1, "AD9", "01.05.2024"},
      {1, "Y9", "=1+1"},
      {1, "F11", kapak.ad},
      {1, "AA12", Formula{"=SUM(AA9:AA11)"}},
      {1, "L13", Formula{"=IF(L12=0,0,(N12+S12+X12)/L12)"}},
      {0, "C1", "PR-7 İMALAT RAPORU"},
      {0, "K7", Formula{"=IF('K'!L10=0,0,('K'!N10+'K'!S10+'K'!X10)/'K'!L10)"}},
      {0, "K9", Formula{"='K'!L13"}}};
  for (const auto& [sayfa, yer, deger] : beklenenler)
    EXPECT_EQ(sayfalar.at(sayfa).value(xlsx::address(yer)), deger) << yer;
  // The unit weight shown is what is left after the groups tracked on their own rows: 100 − 2 × 30
  // = 40 kg.
  EXPECT_THAT(zip::Archive(os::read_file(dosya), 1 << 20).read("xl/comments1.xml"),
              HasSubstr("BOM birim ağırlığı 100 kg. Ayrı satırda takip edilen alt gruplar çıkarıldı: G2 ×2 (toplam"));
  EXPECT_THAT(hatalar(), IsEmpty());
}

// Thirty columns are printed across one landscape page, as many pages down as the rows take, each beginning with the
// letterhead and the headings.
TEST_F(Form, PrintsEveryColumnOnThePagesWidthWithItsHeadingsOnEveryPage) {
  yaz({.durumlar = &durumlar});
  zip::Archive kitap(os::read_file(dosya), 1 << 20);
  EXPECT_THAT(kitap.read("xl/worksheets/sheet1.xml"), HasSubstr(R"(<pageSetUpPr fitToPage="1"/>)"));  // The summary.
  EXPECT_THAT(kitap.read("xl/worksheets/sheet2.xml"),
              AllOf(HasSubstr(R"(<pageSetUpPr fitToPage="1"/>)"),
                    HasSubstr(R"(fitToWidth="1" fitToHeight="0" orientation="landscape")")));
  // Sheet ids count from 0, so 1 is the weld log behind the summary. Its rows 1 to 8 are repeated;
  // the units begin in row 9.
  EXPECT_THAT(kitap.read("xl/workbook.xml"),
              HasSubstr(R"(<definedName name="_xlnm.Print_Titles" localSheetId="1">'K'!$1:$8<)"));
}

TEST_F(Form, EveryFormulaCarriesWhatItComputesForReadersThatDoNot) {
  yaz({.durumlar = &durumlar});
  const auto formuller = oku();
  // Read a second time without the option, so that each formula can be set against the result
  // stored beside it.
  const auto degerler = xlsx::read(dosya);
  int formul_sayisi = 0;
  for (std::size_t sayfa = 0; sayfa < formuller.size(); ++sayfa) {
    for (const auto& [yer, deger] : formuller[sayfa].cells) {
      if (!std::holds_alternative<Formula>(deger)) continue;
      ++formul_sayisi;
      EXPECT_FALSE(xlsx::is_empty(degerler.at(sayfa).value(yer)))
          << formuller[sayfa].name << "!" << xlsx::to_string(yer);
    }
  }
  // Five on each of the three rows, five totals and the progress; on the summary two a row and the progress.
  EXPECT_EQ(formul_sayisi, 28);

  // The frames weigh 80 kg without their legs, are cut whole and half made, and their legs are not begun.
  const std::tuple<int, std::string_view, double> beklenenler[] = {
      {1, "L9", 80},     {1, "N9", 16},  {1, "S9", 16},          {1, "AA9", 9.6}, {1, "L10", 120},
      {1, "L12", 216.5}, {1, "S12", 16}, {1, "L13", 32 / 216.5}, {0, "K6", 0.4},  {0, "K9", 32 / 216.5}};
  // Two frames of 40 kg give L9 = 80. Cutting counts 0.2 and making 0.4 of the weight: 80 × 1 ×
  // 0.2 = 16 and 80 × 0.5 × 0.4 = 16. Together they are 32 of 80 kg for the frame (K6) and 32 of
  // 216.5 kg for the whole job (K9).
  for (const auto& [sayfa, yer, deger] : beklenenler)
    EXPECT_NEAR(xlsx::to_cell(degerler.at(sayfa).value(xlsx::address(yer))).to_real(), deger, 1e-12) << yer;
  EXPECT_EQ(degerler.at(0).value(xlsx::address("I6")), xlsx::Value("Şase"));
}

TEST_F(Form, AnyRootNumberGivesASheetName) {
  // A sheet name may have 31 characters, none of them a bracket, slash or control character, and
  // no apostrophe at either end. Length is counted in characters, not bytes, and cut before the
  // ends are looked at. An empty name, or one equal to the summary's but for case, falls back to
  // the fixed one.
  const std::pair<std::string, std::string> ornekler[] = {{"", "FABTRACK"},
                                                          {"A/100", "A_100"},
                                                          {"'a'b\t[c]'", "_a'b__c__"},
                                                          {"ÜRETİM durumu", "FABTRACK"},
                                                          {text::repeat("ş", 30) + "'x", text::repeat("ş", 30) + "_"}};
  for (const auto& [kok_id, ad] : ornekler) {
    urun.kok().objekt_id = kok_id;
    yaz();
    EXPECT_EQ(oku().at(1).name, ad);
    EXPECT_THAT(hatalar(), IsEmpty());
  }
}

TEST_F(Form, PassesItsAuditWithoutNamesOrWithoutUnits) {
  kapak.ad = kapak.objekt_id = "";
  yaz();
  EXPECT_THAT(hatalar(), IsEmpty());

  // Without units the row of totals moves up to row 9, where the first unit would be, and shows 0.
  urun.kok().cocuklar.clear();
  yaz();
  EXPECT_EQ(xlsx::to_cell(oku().at(1).value(xlsx::address("L9"))), Cell(0));
  EXPECT_THAT(hatalar(), IsEmpty());
}

TEST_F(Form, EachEditIsFound) {
  // The first two edits are what a user may do: complete the project line and clear a state. The
  // others touch what the form computes or takes from the BOM. States are fractions, so 50.0 in
  // W11 lies far beyond 100 %.
  const std::tuple<std::string_view, xlsx::Value, std::vector<std::string>> ornekler[] = {
      {"A7", "Project No: 12", {}},
      {"M9", {}, {}},
      {"A7", "Proje No", {"A7||BAŞLIK|A7 = 'Proje No', beklenen 'Project No…'"}},
      {"D10", {}, {"10|G2|SATIR|satır 10 parça no 'None', beklenen 'G2'"}},
      {"B9", "1", {"9|G1|NO|sıra no 1, beklenen 1"}},
      {"G9", {}, {"9|G1|ADET|G9 = None, BOM 2"}},
      {"K9", 40.5, {"9|G1|AĞIRLIK|K9 = 40.5, beklenen 40.0"}},
      {"L9", Formula{"=k9*g9"}, {"9|G1|FORMÜL|L9 = =k9*g9, beklenen =K9*G9"}},
      {"W11", 50.0, {"11|P1|DURUM|W11 = 50 (0–%100 dışında)"}},
      {"F11", "Başka", {"11|P1|AD|F11 = 'Başka'"}},
      {"D12", "P9", {"12||SATIR|fazladan satır"}},
      {"S12", 216.5, {"12||TOPLAM|S12 = 216.5, beklenen =SUM(S9:S11)"}}};
  for (const auto& [yer, deger, beklenen] : ornekler) {
    // Written afresh each time, or the findings of earlier edits would add up.
    yaz();
    degistir("K", yer, deger);
    EXPECT_THAT(hatalar(), ElementsAreArray(beklenen)) << yer;
  }

  yaz();
  // Row 7 of the summary belongs to G2, which is row 10 of the weld log, so a link to row 9 shows
  // another unit's name.
  degistir("ÜRETİM DURUMU", "I7", Formula{"='K'!F9"});
  EXPECT_THAT(hatalar(), ElementsAre("7|G2|ÖZET|ÜRETİM DURUMU I7 yanlış bağlı: ='K'!F9"));
  degistir("K", "M9", "bitti");
  // Text where a fraction belongs stops the audit with an exception instead of adding a finding.
  EXPECT_THROW(hatalar(), InvalidValue);
}

TEST_F(Form, AnotherWorkbookIsNoForm) {
  xlsx::Workbook kitap;
  kitap.add_sheet("A");
  kitap.save(dosya);
  // With a single sheet there is no weld log to look at, so the audit refuses the file; with two
  // it runs and reports what differs.
  EXPECT_THROW(hatalar(), InvalidValue);
  kitap.add_sheet("B");
  kitap.save(dosya);
  EXPECT_THAT(hatalar(),
              AllOf(Contains("||SAYFA|sayfalar ['A', 'B']"), Contains("C7:D8||BAŞLIK|birleşik hücre C7:D8 yok")));
}

TEST_F(Form, WeightsThatDoNotAddUpAreReported) {
  kapak.net_kg = ayak.net_kg = std::nullopt;
  // Four legs of 60 kg make 240 kg. The two legs of a frame now weigh 120 kg, more than its own
  // 100, and the frame's row then counts nothing rather than a negative weight. The BOM still says
  // 2 × 100 = 200 kg.
  urun.parca(ayak, {.net_kg = 60});
  yaz();
  EXPECT_THAT(hatalar(), ElementsAre("12||TOPLAM|weld log toplamı 240.0 kg, BOM üretim ağırlığı 200.0 kg"));
  EXPECT_THAT(bulgular(Seviye::uyari),
              AllOf(Contains("10|G2|AĞIRLIK|BOM'da grup ağırlığı yok; alt parçalardan 60 kg hesaplandı"),
                    Contains(testing::StartsWith("11|P1|AĞIRLIK|BOM'da ve alt parçalarda ağırlık yok"))));
}

TEST_F(Form, AMissingPictureIsLeftOutAndReported) {
  image::Image(640, 460).save(dir / "g1.png");
  // Three cases: a picture that exists, a path with no file behind it, and an empty path, meaning
  // that none was found. The second is an error, the third only a warning.
  const Gorseller gorseller{{"G1", dir / "g1.png"}, {"G2", "yok.png"}, {"P1", ""}};
  yaz({.gorseller = gorseller});
  EXPECT_THAT(bulgular(Seviye::hata, gorseller),
              ElementsAre("10|G2|GÖRSEL|satırda 0 görsel (1 beklenir)", "|G2|GÖRSEL|görsel dosyası yok: yok.png"));
  EXPECT_THAT(bulgular(Seviye::uyari, gorseller), ElementsAre("11|P1|GÖRSEL|çizim/STEP bulunamadı; görsel yok"));
  // The same file audited without the list of pictures: G1's is now one that nobody asked for.
  EXPECT_THAT(hatalar(), ElementsAre("9|G1|GÖRSEL|görseli olmayan ünitede görsel var"));
}

// A picture kept for the next form is the one that its file holds now, as the form encodes it.
TEST_F(Form, APictureKeptForTheNextFormIsTheOneItsFileHoldsNow) {
  const fs::path resim = dir / "g1.png";
  const auto onbellek = std::make_shared<const DiskCache>(dir / "onbellek", 1 << 24);
  const auto tasinan = [&] {
    yaz({.gorseller = {{"G1", resim}}});
    return zip::Archive(os::read_file(dosya), 1 << 24).read("xl/media/image1.png");
  };
  // Writes the form with the store switched off to get the bytes that a fresh encoding gives, then
  // switches it on again for the calls that follow.
  const auto tazesi = [&] {
    gorselleri_sakla(nullptr);
    const std::string taze = tasinan();
    gorselleri_sakla(onbellek);
    return taze;
  };
  image::Image(640, 460, {200, 30, 30}).save(resim);
  const std::string ilk = tazesi();
  // The first call with the store on may fill it and the second may read from it; both must give
  // the fresh bytes.
  EXPECT_EQ(tasinan(), ilk);
  EXPECT_EQ(tasinan(), ilk);
  // Same path, other content: a store that went by the path alone would still hand out the first
  // picture.
  image::Image(320, 200, {30, 30, 200}).save(resim);
  const std::string ikinci = tazesi();
  EXPECT_NE(ikinci, ilk);
  EXPECT_EQ(tasinan(), ikinci);
  EXPECT_EQ(image::Image::decode(tasinan()).width(), 320);
  // The setting is not tied to the form object, so it is cleared here before other tests write
  // theirs.
  gorselleri_sakla(nullptr);
}

TEST_F(Form, TheRecalculatedTotalReadsInAnyLocale) {
  // 200 kg of frames and legs and 3 × 344.84 kg.
  kapak.net_kg = 344.84;  // 1234.52 kg in all.
  yaz();
  // Where both separators occur the last one is the decimal mark. The figures are rounded to one
  // decimal, so 1234.5 must pass for 1234.52, while 1234.6 below must not.
  for (const char* toplam : {"1234.5", "1234,5", "1.234,5", "1,234.5"})
    EXPECT_THAT(bulgular(Seviye::hata, {}, {{"K!L12", toplam}}), IsEmpty()) << toplam;
  EXPECT_THAT(bulgular(Seviye::hata, {}, {{"K!L12", "1.234,6"}}),
              ElementsAre("L12||HESAP|Excel toplamı 1234.6, beklenen 1234.52"));
  // An error in any cell is reported by its place. As L12 is not among the figures given, the
  // missing total is a finding of its own.
  EXPECT_THAT(bulgular(Seviye::hata, {}, {{"K!N9", "#DIV/0!"}}),
              ElementsAre("K!N9||HESAP|K!N9 formül hatası #DIV/0!", "L12||HESAP|toplam ağırlık hesaplanamadı"));
}

TEST_F(Form, AThirdOfAPiecePassesItsAudit) {
  kapak.etkin_miktar = 1.0 / 3;
  kapak.net_kg = 1000;
  yaz();
  // A third of 1000 kg beside the other 200 makes 533.3 kg, and a total shown without decimals
  // must still pass.
  EXPECT_THAT(bulgular(Seviye::hata, {}, {{"K!L12", "533"}}), IsEmpty());
}

TEST_F(Form, LibreOfficeComputesTheSameFigures) {
  if (!os::find_program("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  // An apostrophe has to be doubled inside the quoted sheet name of a formula, so such a number
  // tests the summary's links in a real spreadsheet program.
  urun.kok().objekt_id = "A-1'in #2";
  yaz({.durumlar = &durumlar});

  // Also where no locale is set: the sheet with a Turkish name must not be lost.
  const std::vector<std::optional<std::string>> yereller{os::env("LC_ALL"), "C"};
  for (const auto& yerel : yereller) {
    const test::ScopedEnv ortam("LC_ALL", yerel);
    const auto hesaplanmis = libreoffice_hesapla(dosya);
    ASSERT_TRUE(hesaplanmis);
    ASSERT_TRUE(hesaplanmis->contains("ÜRETİM DURUMU!I6")) << "LC_ALL=" << yerel.value_or("");
    EXPECT_EQ(hesaplanmis->at("ÜRETİM DURUMU!I6"), "Şase");
    // 32 / 216.5 = 14.78 %, with the decimal mark of whichever locale is in force.
    EXPECT_THAT(hesaplanmis->at("ÜRETİM DURUMU!K9"), testing::MatchesRegex("14[.,]78.*%"));
    EXPECT_THAT(bulgular(Seviye::hata, {}, *hesaplanmis), IsEmpty());
  }
}

TEST_F(Form, TheOfficeSuiteGetsNoOptionFromAFileNameAndMayFail) {
  // Only this directory is searched, so the script below is found in place of an installed suite.
  const test::ScopedEnv yol("PATH", os::to_text(dir.path()));
  // The script writes its sixth argument, the input file, into the second cell of a CSV file in
  // its fifth, the output directory. The result shows that the path was made absolute, so it
  // cannot begin with a dash, and that a sheet name keeps its own dash.
  os::make_executable(write("soffice", "#!/bin/sh\nprintf ',\"%s\"\\n' \"$6\" > \"$5/başka-S-1.csv\"\n"));
  EXPECT_EQ(libreoffice_hesapla("-x.xlsx"), (HesaplananHucreler{{"S-1!B1", os::to_text(fs::absolute("-x.xlsx"))}}));
  write("soffice", "#!/bin/sh\nexit 1\n");
  // A failed run gives no value at all, which a caller can tell from an empty set of figures.
  EXPECT_EQ(libreoffice_hesapla(dosya), std::nullopt);
}

}  // namespace
}  // namespace morvel::fabtrack
