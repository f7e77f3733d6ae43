// Parts lists as their users edit them, through "morvel analiz": what the user sees is read, and every row is an
// item, a refused row or a row named as what it is.
#include <functional>
#include <map>

#include "base/order.h"
#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/regex.h"
#include "base/text.h"
#include "formats/dxffile/dxffile.h"
#include "formats/xlsx/reader.h"
#include "formats/xlsx/workbook.h"
#include "formats/zip/zip.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/dxf/drawings.h"
#include "support/liste/liste.h"

namespace morvel {
namespace {

using namespace testing;
using std::nullopt;

/// A frame with a leg cut from box section, bolts, nuts, a motor and washers.
std::vector<Row> cerceve(double kat = 1) {
  return {{"Level", "Part No", "Description", "Qty", "Unit", "Weight kg"},
          {0, "FR-100", "Frame", 1, "pcs"},
          {1, "LG-110", "Leg", 1, "pcs", 3.737},
          {2, "BX-60", "Kutu profil 60x60x3 mm - S235JR", 0.72 * kat, "M", 5.19},
          {1, "B-12", "Altı köşe cıvata ISO 4014 M12x90 8.8", 4 * kat, "pcs", 0.094},
          {1, "N-12", "Altı köşe somun ISO 4032 M12 8", 1250 * kat, "pcs", 0.016},
          {1, "MT-1", "Motor 1.5 kW", 1 * kat, "pcs", 24.5},
          {1, "W-12", "Pul ISO 7089 M12 200HV", 8 * kat, "pcs", 0.006}};
}

/// Each row with a column put before `sutun`, headed `baslik`, that holds ten times the quantity.
std::vector<Row> eski_miktarli(std::size_t sutun, const Cell& baslik) {
  std::vector<Row> satirlar = cerceve();
  for (Row& satir : satirlar) {
    const Cell eski = satir == satirlar.front() ? baslik : Cell(cell_at(satir, 3).to_real() * 10);
    satir.insert(satir.begin() + static_cast<std::ptrdiff_t>(sutun), eski);
  }
  return satirlar;
}

/// Rewrites the documents of a saved workbook, as the program that saved it would have written them.
void belgeleri_degistir(const fs::path& dosya, const std::function<void(const std::string&, std::string&)>& degistir) {
  zip::Archive kitap(os::read_file(dosya), 1 << 22);
  std::vector<zip::Entry> girdiler;
  for (const std::string& ad : kitap.names()) {
    std::string bayt = kitap.read(ad);
    degistir(ad, bayt);
    girdiler.push_back({ad, std::move(bayt)});
  }
  zip::write(dosya, girdiler);
}

class Liste : public test::FreshData {
 protected:
  os::RunResult analiz(const fs::path& dosya, const std::optional<fs::path>& profil = nullopt) const {
    std::vector<std::string> argumanlar = {"analiz", os::to_text(dosya), "-o", os::to_text(dir / "out")};
    if (profil) argumanlar.insert(argumanlar.end(), {"--profil", os::to_text(*profil)});
    return os::run({os::sibling_program("morvel"), argumanlar}, {.time_limit_s = 300});
  }
  fs::path yaz(const std::vector<test::SayfaIcerigi>& sayfalar) const {
    return test::kitap_yaz(dir / "FR-100.xlsx", sayfalar);
  }
};

TEST_F(Liste, HiddenSheetsAndColumnsAreNotReadInPlaceOfTheVisibleList) {
  const os::RunResult duz = analiz(yaz({{"BOM", cerceve()}}));
  ASSERT_EQ(duz.exit_code, 0) << duz.err;
  const std::vector<std::string> satirlar = text::lines(duz.out);
  const auto* agirlik_satiri =
      order::first_where(satirlar, [](const std::string& satir) { return satir.starts_with("Ağırlık"); });
  ASSERT_TRUE(agirlik_satiri) << duz.out;
  const std::string agirlik = *agirlik_satiri;

  struct Durum {
    const char* ad;
    std::vector<test::SayfaIcerigi> sayfalar;
    const char* gizli;  ///< What the workbook's own documents then hide.
    const char* bulgu;
  };
  const Durum durumlar[] = {
      {"an old sheet before it",
       {{"Old", cerceve(10)}, {"BOM", cerceve()}},
       "sheet:Old",
       "Excel'de gizli sayfalar okunmadı: ['Old']"},
      {"an old sheet after it",
       {{"BOM", cerceve()}, {"Old", cerceve(10)}},
       "sheet:Old",
       "Excel'de gizli sayfalar okunmadı: ['Old']"},
      {"an old column left of it",
       {{"BOM", eski_miktarli(3, "Qty")}},
       "column:4",
       "'BOM' sayfasının Excel'de gizli sütunları okunmadı: D"},
      {"an old column right of it",
       {{"BOM", eski_miktarli(4, "Qty")}},
       "column:5",
       "'BOM' sayfasının Excel'de gizli sütunları okunmadı: E"},
  };
  for (const auto& [ad, sayfalar, gizli, bulgu] : durumlar) {
    const fs::path dosya = yaz(sayfalar);
    const std::string_view ne(gizli);
    belgeleri_degistir(dosya, [&](const std::string& girdi, std::string& bayt) {
      if (ne.starts_with("sheet:") && girdi == "xl/workbook.xml") {
        bayt = text::replace(bayt, fmt::format("name=\"{}\"", ne.substr(6)),
                             fmt::format("name=\"{}\" state=\"hidden\"", ne.substr(6)));
      }
      if (ne.starts_with("column:") && girdi.starts_with("xl/worksheets/sheet")) {
        bayt =
            text::replace(bayt, "<sheetData",
                          fmt::format("<cols><col min=\"{0}\" max=\"{0}\" width=\"9\" hidden=\"1\"/></cols><sheetData",
                                      ne.substr(7)));
      }
    });
    const os::RunResult sonuc = analiz(dosya);
    EXPECT_EQ(sonuc.exit_code, 0) << ad << ": " << sonuc.err;
    EXPECT_THAT(sonuc.out, AllOf(HasSubstr(agirlik), HasSubstr(bulgu))) << ad;
  }

  // Two visible columns that answer one field leave it open which is meant.
  const os::RunResult iki = analiz(yaz({{"BOM", eski_miktarli(4, "Qty")}}));
  EXPECT_EQ(iki.exit_code, 1);
  EXPECT_THAT(iki.err, HasSubstr("'miktar' alanını iki sütun karşılıyor: D ('Qty') ve E ('Qty')"));

  // A list that goes on, under the same header, on a second sheet is read whole.
  std::vector<Row> ilk = cerceve();
  std::vector<Row> ikinci = {ilk.front()};
  ikinci.insert(ikinci.end(), ilk.begin() + 4, ilk.end());
  ilk.resize(4);
  const os::RunResult devam = analiz(yaz({{"BOM", ilk}, {"BOM (2)", ikinci}}));
  EXPECT_EQ(devam.exit_code, 0) << devam.err;
  EXPECT_THAT(devam.out, HasSubstr(agirlik));
}

TEST_F(Liste, ACellWithoutAValueOfItsOwnIsRefusedNamingItsRow) {
  struct Durum {
    const char* ad;
    std::size_t satir, sutun;  ///< The cell emptied, from 0.
    std::function<void(xlsx::Worksheet&)> ek;
    const char* hata;
  };
  const Durum durumlar[] = {
      {"a formula that a program wrote without computing it", 4, 3,
       [](xlsx::Worksheet& sayfa) {
         sayfa.set({5, 4}, xlsx::Formula{"=2*2"});
       },
       "HATA Satır 5: miktar formülün ('=2*2') kayıtlı değeri yok"},
      {"a weight as such a formula", 6, 5,
       [](xlsx::Worksheet& sayfa) {
         sayfa.set({7, 6}, xlsx::Formula{"=24.5*1"});
       },
       "HATA Satır 7: ağırlık formülün ('=24.5*1') kayıtlı değeri yok"},
      {"a quantity merged over the bolts and the nuts", 5, 3,
       [](xlsx::Worksheet& sayfa) { sayfa.merge(xlsx::range("D5:D6")); },
       "HATA Satır 6: miktar birleştirilmiş D5:D6 hücresinin değeri ('4') yalnız ilk satırına ait"},
      {"the same over a quantity of its own that the merge hides", 5, 3,
       [](xlsx::Worksheet& sayfa) {
         sayfa.set({6, 4}, 8);
         sayfa.merge(xlsx::range("D5:D6"));
       },
       "HATA Satır 6: miktar birleştirilmiş D5:D6 hücresinin değeri ('4') yalnız ilk satırına ait"},
      {"a part number merged over the motor and the washers", 7, 1,
       [](xlsx::Worksheet& sayfa) { sayfa.merge(xlsx::range("B7:B8")); },
       "HATA Satır 8: parça no birleştirilmiş B7:B8 hücresinin değeri ('MT-1') yalnız ilk satırına ait"},
      {"a blank level", 6, 0, nullptr, "HATA Satır 7: seviye boş; satır okunmadı"},
  };
  const auto agirligi = [](const os::RunResult& sonuc) {
    for (const std::string& satir : text::lines(sonuc.out)) {
      if (satir.starts_with("Ağırlık")) return satir;
    }
    return std::string();
  };
  for (const auto& [ad, satir, sutun, ek, hata] : durumlar) {
    std::vector<Row> satirlar = cerceve();
    satirlar[satir][sutun] = {};
    const auto calistir = [&](bool ekli) {
      xlsx::Workbook kitap;
      xlsx::Worksheet& sayfa = kitap.add_sheet("BOM");
      for (std::size_t no = 0; no < satirlar.size(); ++no) sayfa.set_row(static_cast<int>(no) + 1, satirlar[no]);
      if (ek && ekli) ek(sayfa);
      kitap.save(dir / "FR-100.xlsx");
      return analiz(dir / "FR-100.xlsx");
    };
    const os::RunResult bos = calistir(false);
    const os::RunResult sonuc = calistir(true);
    // Refused as other cells are: the run fails, and the documents are written.
    EXPECT_EQ(sonuc.exit_code, 1) << ad;
    EXPECT_THAT(sonuc.err, HasSubstr(hata)) << ad;
    // The status names the list's row, and sends no one looking for a damaged file.
    EXPECT_THAT(sonuc.out, AllOf(HasSubstr("Listenin 1 satırı yazıldığı gibi okunamadı"),
                                 Not(HasSubstr("Okunamayan bir dosyanın"))))
        << ad;
    EXPECT_TRUE(os::is_file(dir / "out/teklif.html")) << ad;
    // The item goes without that value, as if its cell were empty.
    EXPECT_FALSE(agirligi(sonuc).empty()) << sonuc.out;
    EXPECT_EQ(agirligi(sonuc), agirligi(bos)) << ad;
  }
}

/// Under --dil en a refused row is told in English, in the summary's groups and the lines to heed alike: its unit,
/// its quantity and its formula; the list's own names stay as written.
TEST_F(Liste, RowsRefusedAreToldInTheLanguageAskedFor) {
  std::vector<Row> satirlar = cerceve();
  satirlar[2][4] = "XYZ";   // An unknown unit.
  satirlar[6][3] = "zwei";  // A quantity that is no number.
  satirlar[7][3] = 2.5;     // A part of a washer.
  xlsx::Workbook kitap;
  xlsx::Worksheet& sayfa = kitap.add_sheet("BOM");
  for (std::size_t no = 0; no < satirlar.size(); ++no) sayfa.set_row(static_cast<int>(no) + 1, satirlar[no]);
  sayfa.set({5, 4}, xlsx::Formula{"=2*2"});
  kitap.save(dir / "FR-100.xlsx");
  const os::RunResult sonuc =
      os::run({os::sibling_program("morvel"),
               {"analiz", os::to_text(dir / "FR-100.xlsx"), "-o", os::to_text(dir / "out"), "--dil", "en"}},
              {.time_limit_s = 300});
  EXPECT_EQ(sonuc.exit_code, 1) << sonuc.err;
  std::string metin = sonuc.out + sonuc.err;
  for (const Row& satir : satirlar) metin = text::replace(metin, cell_at(satir, 2).to_text(), " ");
  EXPECT_THAT(metin, AllOf(HasSubstr("4 rows of the list could not be read as written"),
                           HasSubstr("Row 3: the unit 'XYZ' is not known"),
                           HasSubstr("Row 7: the quantity ('zwei') is not a number; counted as 0"),
                           HasSubstr("Row 8: the quantity '2.5' cannot be one of PC"),
                           HasSubstr("Row 5: the quantity has no stored value of its formula ('=2*2')")));
  EXPECT_FALSE(Regex("[çğıöşüÇĞİÖŞÜ]").contains(metin)) << metin;
}

TEST_F(Liste, RowsWithoutPartNumbersAreKeptAndOthersNamedAsWhatTheyAre) {
  // A CSV saved as a workbook: no levels, a rule under the header, parts bought by their names, and a count column per
  // model whose name holds "mass" inside another word.
  std::vector<Row> satirlar = {{"Description", "Vendor Part Number", "Qty", "Unit", "case-massive-b1", "Weight kg"},
                               {"---", "---", "---", "---", "---", "---"},
                               {"M4 x 10MM standoff", nullopt, 10, "pcs", 10, 0.002},
                               {"Power button PCB", nullopt, 1, "pcs", 1},
                               {"Fan F14 PWM", "F14-PWM", 1, "pcs", 4, 0.15},
                               {"Fasteners"},
                               {"Heated inserts", nullopt, 4, "pcs"},
                               {},
                               {"Total", nullopt, 16},
                               {nullopt, nullopt, nullopt, nullopt, "Total with fans: 17"}};
  const os::RunResult sonuc = analiz(yaz({{"BOM", satirlar}}));
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
  EXPECT_THAT(sonuc.out,
              AllOf(HasSubstr("4 satınalma kalemi"), HasSubstr("Ağırlık  0,2 kg"),
                    HasSubstr("1 ayırıcı satırı okunmadı: satır 2"), HasSubstr("1 ara başlık satırı okunmadı: satır 6"),
                    HasSubstr("1 boş satırı okunmadı: satır 8"), HasSubstr("2 toplam satırı okunmadı: satır 9-10")));

  // Without its weights the list names no weight: the count column is none, and the list is not taken for a guess.
  for (Row& satir : satirlar) satir.resize(5);
  const os::RunResult agirliksiz = analiz(yaz({{"BOM", satirlar}}));
  EXPECT_EQ(agirliksiz.exit_code, 1);
  EXPECT_THAT(agirliksiz.err, HasSubstr("format tanınmadı"));
}

/// The quantity and unit of each item of the report's tree, by part number.
std::map<std::string, std::pair<double, std::string>> agactaki_miktarlar(const fs::path& rapor) {
  std::map<std::string, std::pair<double, std::string>> miktarlar;
  for (const xlsx::Sheet& sayfa : xlsx::read(rapor)) {
    if (sayfa.name != "BOM Ağacı") continue;
    for (const Row& satir : sayfa.table()) {
      if (cell_at(satir, 6).is_number())
        miktarlar[cell_at(satir, 3).to_text()] = {cell_at(satir, 6).to_real(), cell_at(satir, 7).to_text()};
    }
  }
  return miktarlar;
}

/// A list without levels reads its unit column as a list with levels does: metres, kilograms and square metres are
/// counted in their units, a profile by the metre is cut, and a length is never a piece count that is not whole.
TEST_F(Liste, AListWithoutLevelsReadsItsUnitColumn) {
  write("duz.json", R"({"ad": "duz", "seviye_turu": "duz",
      "excel": {"tanima": ["Part number", "Description", "Qty", "Unit"],
                "kolonlar": {"objekt_id": "Part number", "ad": "Description", "miktar": "Qty", "birim": "Unit"}},
      "birimler": {"pcs": "PC"}})");
  const fs::path liste = test::liste_yaz(dir / "L.xlsx", {{"Part number", "Description", "Qty", "Unit"},
                                                          {"C-1", "Cable", 2, "M"},
                                                          {"F-1", "PLA filament", 3, "KG"},
                                                          {"FO-1", "Foam", 0.04, "M2"},
                                                          {"C-2", "Cable", 2.5, "m"},
                                                          {"BX-60", "Kutu profil 60x60x3 mm - S235JR", 6, "M"},
                                                          {"B-1", "Hex bolt ISO 4017 M8x20 8.8", 4, "pcs"}});
  const os::RunResult sonuc = analiz(liste, dir / "duz.json");
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.out << sonuc.err;
  EXPECT_THAT(sonuc.out, AllOf(HasSubstr("1 profil kesimi"), Not(HasSubstr("birim sütunu yok")),
                               Not(HasSubstr("Okunamayan bir dosyanın"))));
  const std::map<std::string, std::pair<double, std::string>> beklenen = {{"C-1", {2, "M"}},      {"F-1", {3, "KG"}},
                                                                          {"FO-1", {0.04, "M2"}}, {"C-2", {2.5, "M"}},
                                                                          {"BX-60", {6, "M"}},    {"B-1", {4, "PC"}}};
  EXPECT_THAT(agactaki_miktarlar(dir / "out" / "rapor.xlsx"), IsSupersetOf(beklenen));
}

/// A list's Material column that names a sheet, "Sheet 10 mm - S355J2", says what its part is cut from, with levels
/// or without: the plate is cut from its drawing, or stops the cut where no drawing is found, and is never bought.
TEST_F(Liste, AMaterialColumnThatNamesASheetCutsThePlate) {
  const std::vector<Row> duz = {{"Item", "Part No", "Rev", "Description", "Material", "Qty", "Unit", "Weight"},
                                {1, "PL-1", "A", "Plate", "Sheet 10 mm - S355J2", 2, "pcs", 1.57},
                                {2, "PL-2", "A", "Rib", "Sheet 10 mm - S355J2", 1, "pcs", 0.628},
                                {3, "B-1", nullopt, "Hex bolt ISO 4017 M8x20 8.8", nullopt, 4, "pcs", 0.013}};
  std::vector<Row> seviyeli = duz;
  seviyeli[0][0] = "Level";
  for (std::size_t i = 1; i < seviyeli.size(); ++i) seviyeli[i][0] = 1;
  seviyeli.insert(seviyeli.begin() + 1, Row{0, "BR-2", "A", "Bracket", nullopt, 1, "pcs"});
  dxffile::save(test::plate(200, 100), dir / "PL-1_A_CON.dxf");
  dxffile::save(test::plate(100, 80), dir / "PL-2_A_CON.dxf");
  for (const bool seviyeli_mi : {false, true}) {
    write("braket.json", fmt::format(R"({{"ad": "braket", {}
        "excel": {{"tanima": ["Part No", "Description", "Material", "Qty", "Unit", "Weight"],
                  "kolonlar": {{"{}": "{}", "objekt_id": "Part No", "rev": "Rev", "ad": "Description",
                               "malzeme": "Material", "miktar": "Qty", "birim": "Unit", "net_kg": "Weight"}}}},
        "birimler": {{"pcs": "PC"}}, "cizim_kaliplari": {{"CON": "{{objekt_id}}_{{rev}}_CON.dxf"}}}})",
                                     seviyeli_mi ? "" : R"("seviye_turu": "duz",)", seviyeli_mi ? "seviye" : "pos",
                                     seviyeli_mi ? "Level" : "Item"));
    const os::RunResult sonuc = analiz(yaz({{"BOM", seviyeli_mi ? seviyeli : duz}}), dir / "braket.json");
    EXPECT_EQ(sonuc.exit_code, 0) << seviyeli_mi << sonuc.out << sonuc.err;
    EXPECT_THAT(sonuc.out, AllOf(HasSubstr("2 sac parçası"), HasSubstr("1 levhada 3 parça"))) << seviyeli_mi;
  }
  // Where no drawing is found, the plates stop the cut by name.
  os::remove(dir / "PL-1_A_CON.dxf");
  const os::RunResult cizimsiz = analiz(yaz({{"BOM", seviyeli}}), dir / "braket.json");
  EXPECT_EQ(cizimsiz.exit_code, 3) << cizimsiz.out << cizimsiz.err;
  EXPECT_THAT(cizimsiz.err, HasSubstr("HATA ADET, 10 mm, PL-1: ebatı bilinmiyor"));
}

/// A header that could name two fields, "Unit weight (kg)", is the one its cells fit: a column of numbers is the
/// weight, never the unit, and one that a profile reads for the unit is named, not taken for a damaged file.
TEST_F(Liste, AColumnOfNumbersIsNoUnitColumn) {
  const std::vector<Row> satirlar = {{"Item", "Part number", "Description", "Material", "Qty", "Unit weight (kg)"},
                                     {1, "B-1", "Hex bolt ISO 4017 M8x20 8.8", "8.8", 4, 0.013},
                                     {2, "P-1", "Bracket", "S235JR", 2, 1.5},
                                     {3, "M-1", "Motor 1.5 kW", "", 1, 12.0}};
  const os::RunResult tahmin = analiz(yaz({{"BOM", satirlar}}));
  EXPECT_EQ(tahmin.exit_code, 0) << tahmin.out << tahmin.err;
  // 4 × 0.013 + 2 × 1.5 + 12 kg.
  EXPECT_THAT(tahmin.out, AllOf(HasSubstr("Ağırlık  15,1 kg"), Not(HasSubstr("Okunamayan bir dosyanın"))));

  write("birimli.json", R"j({"ad": "birimli", "seviye_turu": "duz",
      "excel": {"tanima": ["Part number", "Description", "Qty", "Unit weight (kg)"],
                "kolonlar": {"objekt_id": "Part number", "ad": "Description", "miktar": "Qty",
                             "birim": "Unit weight (kg)"}}})j");
  const os::RunResult profilli = analiz(yaz({{"BOM", satirlar}}), dir / "birimli.json");
  EXPECT_EQ(profilli.exit_code, 0) << profilli.out << profilli.err;
  EXPECT_THAT(profilli.out,
              AllOf(HasSubstr("'Unit weight (kg)' sütunu birim sütunu olarak okunmadı: hücreleri sayı, birim değil"),
                    HasSubstr("3 satınalma kalemi"), Not(HasSubstr("Okunamayan bir dosyanın"))));
}

/// A table's footer counts the rows above it and sums their price: it is a total, never a part bought under the word
/// that counts them, whatever sheet it ends.
TEST_F(Liste, AFooterThatCountsTheRowsIsATotal) {
  const auto tablo = [](const char* parca, const char* ad, int adet, double toplam) {
    return std::vector<Row>{{"Qty", "Part number", "Description", "Unit", "Currency", "Price"},
                            {adet - 1, "B-1", "Hex bolt ISO 4017 M8x20 8.8", "pcs", "EUR", 0.2},
                            {1, parca, ad, "pcs", "EUR", toplam - 0.2 * (adet - 1)},
                            {adet, nullopt, "items", nullopt, "EUR", toplam}};
  };
  write("lazer.json", R"({"ad": "lazer", "seviye_turu": "duz",
      "excel": {"tanima": ["Qty", "Part number", "Description", "Unit"],
                "kolonlar": {"objekt_id": "Part number", "ad": "Description", "miktar": "Qty", "birim": "Unit"}},
      "birimler": {"pcs": "PC"}})");
  const os::RunResult sonuc =
      analiz(yaz({{"Sheet1", tablo("LS-1", "Laser tube", 9, 218.08)}, {"Sheet2", tablo("MR-1", "Mirror", 6, 64.5)}}),
             dir / "lazer.json");
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.out << sonuc.err;
  EXPECT_THAT(sonuc.out, AllOf(HasSubstr("2 toplam satırı okunmadı: satır 4, 4 (Sheet2)"), Not(HasSubstr("items"))));
  EXPECT_THAT(agactaki_miktarlar(dir / "out" / "rapor.xlsx"), Not(Contains(Key(""))));
}

}  // namespace
}  // namespace morvel
