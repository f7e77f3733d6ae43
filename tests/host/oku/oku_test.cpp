// Whole files through the intake.
#include "host/oku/oku.h"

#include <nlohmann/json.hpp>

#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "formats/zip/zip.h"
#include "intake/cizim/cizim.h"
#include "intake/malzeme/malzeme.h"
#include "intake/otomatik/otomatik.h"
#include "intake/sihirbaz/sihirbaz.h"
#include "services/depo/depo.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"
#include "support/liste/liste.h"
#include "support/pdf/pdf_builder.h"

namespace morvel::oku {
namespace {

/// A reading of its own, with the stored settings, as the wizard's trial read is.
Bom saklananlarla(const fs::path& yol, profil::ProfilPtr profil, bool capraz) {
  return oku(yol, std::move(profil), capraz);
}

using std::nullopt;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// Each item as "level:number×effective quantity".
std::string agaci(const Bom& bom) {
  return text::join(bom.kalemler(), " ", [](const Kalem* kalem) {
    return fmt::format("{}:{}×{:g}", kalem->seviye, kalem->objekt_id, kalem->etkin_miktar);
  });
}

std::vector<std::string> uyarilari(const Bom& bom, std::string_view tur) {
  std::vector<std::string> metinler;
  for (const Uyari& uyari : bom.uyarilar) {
    if (uyari.tur == tur) metinler.push_back(uyari.aciklama);
  }
  return metinler;
}

class Oku : public test::FreshData {
 protected:
  fs::path yaz(std::vector<Row> satirlar) const { return test::liste_yaz(dir / "Liste.xlsx", std::move(satirlar)); }

  Bom tahminle(std::vector<Row> satirlar) const {
    const fs::path dosya = yaz(std::move(satirlar));
    return tahminle_oku(dosya, otomatik::dosya_tahmini(dosya));
  }

  /// The rows as a PDF in columns 110 points apart, four rows 14 points apart to a page, each page with header and
  /// footer. A row without level and number is the wrapped rest of the name above, 9 points under it.
  fs::path pdf_yaz(const std::vector<Row>& satirlar) const {
    test::PdfBuilder pdf;
    const auto satir_yaz = [&](const Row& satir, double top) {
      double x = 40;
      for (const Cell& hucre : satir) pdf.text_below({std::exchange(x, x + 110), top}, hucre.text_or_empty(), 8);
    };
    double top = 0;
    for (std::size_t i = 1, kalem = 0; i < satirlar.size(); ++i) {
      if (cell_at(satirlar[i], 0).is_none() && cell_at(satirlar[i], 1).is_none()) {
        satir_yaz(satirlar[i], top + 9);
        continue;
      }
      if (kalem % 4 == 0) {
        if (kalem > 0) pdf.new_page();
        satir_yaz(satirlar[0], 50);
        satir_yaz({1, "Seite", "Seite", 1}, 580);
      }
      top = 100.0 + 14.0 * static_cast<double>(kalem++ % 4);
      satir_yaz(satirlar[i], top);
    }
    return pdf.save(dir / "Liste.pdf");
  }

  const std::vector<Row> bilinmeyen = {{"Level", "Part No", "Description", "Qty", "Unit", "Material"},
                                       {0, "K", "Şase", 1, "pcs"},
                                       {1, "G", "Ayak", 2, "pcs"},
                                       {2, "P", "PL 5x200x300", 3, "pcs", "S355JR"}};
};

TEST_F(Oku, AnUnknownWorkbookIsGuessedAndGetsItsPlateAndWeights) {
  const fs::path dosya = yaz(bilinmeyen);
  EXPECT_ERROR(oku(dosya), profil::TaninmayanFormat, HasSubstr("'Part No'"));

  otomatik::Tahmin tahmin = otomatik::dosya_tahmini(dosya).tahmin;
  const Bom bom = oku(dosya, std::make_shared<const profil::Profil>(otomatik::profil_taslagi(tahmin)));
  ASSERT_EQ(agaci(bom), "0:K×1 1:G×2 2:P×6 3:RM-SAC-5-S355JR×0.36");
  const auto kalemler = bom.kalemler();
  EXPECT_EQ(kalemler[3]->miktar, 0.06);
  EXPECT_EQ(malzeme::malzeme_ayristir(kalemler[3]->ad, *bom.profil).anahtar(),
            malzeme::Anahtar("Sac", 5, "", "S355JR"));
  EXPECT_EQ(kalemler[2]->net_kg, 2.355);
  EXPECT_EQ(kalemler[1]->net_kg, 7.065);
  EXPECT_EQ(kalemler[0]->net_kg, 14.13);
}

TEST_F(Oku, AWizardDraftIsRecognisedOnceItIsSaved) {
  const fs::path dosya = yaz(bilinmeyen);
  Json taslak = sihirbaz::taslak_profil(
      "musteri", sihirbaz::onizle(dosya),
      {{"seviye", "Level"}, {"objekt_id", "Part No"}, {"ad", "Description"}, {"miktar", "Qty"}, {"birim", "Unit"}});
  EXPECT_EQ(sihirbaz::dogrula(dosya, taslak, saklananlarla).kalem, 3u);
  depo::profil_kaydet(taslak);
  EXPECT_EQ(profil::profil_tani(bilinmeyen[0], "excel")->ad, "musteri");
  EXPECT_EQ(oku(dosya).profil_adi, "musteri");
}

TEST_F(Oku, ReadsTheBuiltInFormatAndReportsRowsItCannotRead) {
  const Row baslik = {"Stf", "ObjektId", "Benennung", "Menge", "ME ", "Nettogewicht", "Dokumente"};
  const Bom bom =
      oku(test::kitap_yaz(dir / "S-1.XLSX", {{"Kapak", {{"Stückliste"}}},
                                             {"BOM",
                                              {{"Stückliste"},
                                               baslik,
                                               {".1", 4711.0, "Platte", 2, "Stk", "1.234,5", "UGD/4711/00; UGM/7;"},
                                               {"..2", "H", "Sac 5 mm", 2.5, "qm"},
                                               baslik,
                                               {"x", "B", "Bolzen", "4", "ST"},
                                               {nullopt, nullopt, "Summe", 9},
                                               {1.0, "C", "Kette", "2 m", "ST"}}}}));
  ASSERT_EQ(agaci(bom), "0:S-1×1 1:4711×2 2:H×5 1:C×2");
  EXPECT_EQ(bom.kalemler().back()->birim, "M");
  const Kalem& parca = *bom.kalemler()[1];
  EXPECT_EQ(parca.net_kg, 1234.5);
  EXPECT_EQ(parca.kaynak_satir, 3);
  EXPECT_EQ(parca.sinif, URETIM);
  EXPECT_THAT(parca.dokumanlar, ElementsAre(Dokuman{"UGD", "4711", "00"}, Dokuman{"UGM", "7"}));
  EXPECT_THAT(uyarilari(bom, "OKUMA"),
              ElementsAre("Satır 8: miktar birimiyle yazılmış ('2 m'); birim sütunundaki PC yerine M sayıldı"));
  // A row that names a part is an item or refused; a total and the header repeated are named as what they are.
  EXPECT_THAT(uyarilari(bom, BOZUK_DOSYA), ElementsAre("Satır 6: seviye okunamadı ('x'); satır okunmadı"));
  EXPECT_THAT(uyarilari(bom, ATLANAN_SATIR),
              ElementsAre("1 tekrarlanan başlık satırı okunmadı: satır 5", "1 toplam satırı okunmadı: satır 7"));
  EXPECT_ERROR(oku(dir / "liste.csv"), InvalidValue,
               testing::AllOf(HasSubstr("Desteklenmeyen dosya türü: .csv; parça listesi bir Excel çalışma kitabı"),
                              HasSubstr(": .xlsx, .xlsm, .xls, .pdf, .step, .stp")));
  EXPECT_ERROR(oku(yaz(bilinmeyen), profil::profil_bul("dorvika")), InvalidValue,
               HasSubstr("Başlık satırı bulunamadı"));
  // The profile for sources without a header row names none to look for, and says so.
  EXPECT_ERROR(oku(yaz(bilinmeyen), profil::profil_bul("genel")), InvalidValue,
               HasSubstr("profil listenin hiçbir başlığını tanımlamıyor"));
}

TEST_F(Oku, AListThatGoesOnOverSeveralSheetsIsReadWhole) {
  const Row baslik = {"Level", "Part No", "Name", "Qty"};
  const fs::path dosya =
      test::kitap_yaz(dir / "Liste.xlsx", {{"Blatt 1", {baslik, {1, "A", "Plate", 2}, {1, "B", "Bar", 1}}},
                                           {"Notlar", {{"Printed 2026"}}},
                                           {"Blatt 2", {baslik, {1, "N", "Nut M8", 8}, {1, "W", "Washer", "x"}}}});
  Json taslak = sihirbaz::taslak_profil(
      "liste", sihirbaz::onizle(dosya),
      {{"seviye", "Level"}, {"objekt_id", "Part No"}, {"ad", "Name"}, {"miktar", "Qty"}}, {{"seviye", "sayisal"}});
  const Bom hepsi = oku(dosya, std::make_shared<const profil::Profil>(taslak));
  EXPECT_EQ(agaci(hepsi), "0:Liste×1 1:A×2 1:B×1 1:N×8 1:W×0");
  EXPECT_THAT(uyarilari(hepsi, BOZUK_DOSYA),
              ElementsAre("Satır 3 (Blatt 2): miktar okunamadı ('x'): sayı değil; 0 sayıldı"));

  // A profile that names its sheet reads that one, and fails the run naming the others that carry the list's header.
  taslak["excel"]["sayfa"] = "Blatt 1";
  const Bom adli = oku(dosya, std::make_shared<const profil::Profil>(taslak));
  EXPECT_EQ(agaci(adli), "0:Liste×1 1:A×2 1:B×1");
  EXPECT_THAT(uyarilari(adli, BOZUK_DOSYA), ElementsAre("'Blatt 2' sayfası da listenin başlığını taşıyor ama okunmadı: "
                                                        "profil yalnız 'Blatt 1' sayfasını okur"));
}

TEST_F(Oku, AQuantityIsReadWithItsUnitAndOneThatGivesNoWholePieceIsRefused) {
  const Bom bom = oku(test::kitap_yaz(dir / "S-1.xlsx", {{"BOM",
                                                          {{"Stf", "ObjektId", "Benennung", "Menge", "ME"},
                                                           {".1", "A", "Rohr", "2,1m", "m"},
                                                           {".1", "B", "Kette", "50m"},
                                                           {".1", "C", "Draht", "0,1 m", "Stk"},
                                                           {".1", "D", "Platte", 1e-7, "Stk"},
                                                           {".1", "E", "Platte", "NaN", "Stk"},
                                                           {".1", "F", "Platte", "inf", "Stk"},
                                                           {".1", "G", "Platte", "2,5", "Stk"},
                                                           {".1", "H", "Blech", 2.5, "m2"},
                                                           {".1", "I", "Schraube", 4000000, "Stk"}}}}));
  EXPECT_EQ(agaci(bom), "0:S-1×1 1:A×2.1 1:B×50 1:C×0.1 1:D×0 1:E×0 1:F×0 1:G×0 1:H×2.5 1:I×0");
  for (const Kalem* kalem : bom.kalemler()) {
    if (text::is_one_of(kalem->objekt_id, {"A", "B", "C"})) {
      EXPECT_EQ(kalem->birim, "M") << kalem->objekt_id;
    }
  }
  EXPECT_THAT(
      uyarilari(bom, "OKUMA"),
      testing::IsSupersetOf({"Satır 4: miktar birimiyle yazılmış ('0,1 m'); birim sütunundaki PC yerine M sayıldı"}));
  EXPECT_THAT(uyarilari(bom, BOZUK_DOSYA),
              ElementsAre(HasSubstr("Satır 5: miktar '1e-07' PC için olamaz; 0 ile 1.000.000 (adet) arasında bir tam "
                                    "sayı olmalı; 0 sayıldı"),
                          "Satır 6: miktar okunamadı ('NaN'): sayı değil; 0 sayıldı",
                          "Satır 7: miktar okunamadı ('inf'): sayı değil; 0 sayıldı",
                          HasSubstr("Satır 8: miktar '2,5' PC için olamaz"),
                          HasSubstr("Satır 10: miktar '4000000' PC için olamaz")));
}

TEST_F(Oku, AQuantityInAUnitOfItsKindIsCountedInThatKindsOwnAndAnyOtherUnitOrAWordIsRefused) {
  // A leg of 0.72 m of box section, written as users write it, in the unit column or in the quantity cell.
  const auto bar = [&](const Cell& miktar, const Cell& birim) {
    const Bom bom = tahminle({{"Level", "Part No", "Description", "Qty", "Unit", "Weight kg"},
                              {1, "L", "Leg", 4, "pcs"},
                              {2, "B", "SHS 40x40x3 - S235JR", miktar, birim},
                              {1, "N", "Hex nut ISO 4032 M10", 8, "pcs", 0.016}});
    const Kalem& kalem = *bom.kalemler().at(2);
    return std::tuple(kalem.birim, num::round(kalem.miktar, 6), uyarilari(bom, BOZUK_DOSYA));
  };
  using Sonuc = std::tuple<std::string, double, std::vector<std::string>>;
  const struct {
    Cell miktar, birim;
    std::string beklenen_birim;
    double beklenen;
  } ornekler[] = {
      {720, "MM", "M", 0.72},          {72, "CM", "M", 0.72},          {28.35, "IN", "M", 0.72009},
      {2.362, "FT", "M", 0.719938},    {0.72, "mt", "M", 0.72},        {0.72, "metre", "M", 0.72},
      {"720 mm", "M", "M", 0.72},      {"28.35\"", "M", "M", 0.72009}, {3737, "G", "KG", 3.737},
      {8.239, "LB", "KG", 3.737148},   {"0.5 m²", "pcs", "M2", 0.5},   {"5.382 sq ft", "M", "M2", 0.500004},
      {"325.4mm", "pcs", "M", 0.3254},
  };
  for (const auto& [miktar, birim, beklenen_birim, beklenen] : ornekler) {
    EXPECT_EQ(bar(miktar, birim), Sonuc(beklenen_birim, beklenen, std::vector<std::string>{}))
        << miktar.to_text() << " " << birim.to_text();
  }
  EXPECT_EQ(bar(2, "LTR"), Sonuc("PC", 0,
                                 {"Satır 3: birim 'L' bilinmiyor: adet, uzunluk, alan ya da ağırlık birimi "
                                  "değil; 0 sayıldı"}));
  EXPECT_EQ(std::get<2>(bar("0.72 furlong", "M")),
            std::vector<std::string>{"Satır 3: birim 'FURLONG' bilinmiyor: adet, uzunluk, alan ya da ağırlık birimi "
                                     "değil; 0 sayıldı"});
  for (const char* kelime : {"four", "dört"}) {
    EXPECT_EQ(bar(kelime, "pcs"),
              Sonuc("PC", 0, {fmt::format("Satır 3: miktar okunamadı ('{}'): sayı değil; 0 sayıldı", kelime)}));
  }
  // A dash says that the cell has no value, which the structural check names.
  EXPECT_EQ(bar("-", "pcs"), Sonuc("PC", 0, std::vector<std::string>{}));
}

TEST_F(Oku, AGroupingSignThatCannotGroupIsRefusedNamingItsRow) {
  // The decimal sign of a list written in the other style, as text: "4.0" is no 40 in a list whose point groups.
  const auto okunan = [&](std::string_view bicim, std::vector<Row> satirlar) {
    satirlar.insert(satirlar.begin(), {"Level", "Part No", "Name", "Qty", "Unit", "Weight"});
    const fs::path dosya = yaz(std::move(satirlar));
    const Json taslak = sihirbaz::taslak_profil("liste", sihirbaz::onizle(dosya),
                                                {{"seviye", "Level"},
                                                 {"objekt_id", "Part No"},
                                                 {"ad", "Name"},
                                                 {"miktar", "Qty"},
                                                 {"birim", "Unit"},
                                                 {"net_kg", "Weight"}},
                                                {{"seviye", "sayisal"}, {"sayi_bicimi", bicim}});
    return oku(dosya, std::make_shared<const profil::Profil>(taslak));
  };
  const Bom de = okunan("de", {{1, "A", "Bolt", "4.0", "pc", "0,05"}, {1, "B", "Lug", "2", "pc", "0.8095"}});
  EXPECT_EQ(agaci(de), "0:Liste×1 1:A×0 1:B×2");
  EXPECT_THAT(uyarilari(de, BOZUK_DOSYA),
              ElementsAre("Satır 2: miktar '4.0' okunmadı: '.' burada binlikleri ayıramaz; bu listede ondalık işareti "
                          "',', binlik ayıracı '.'; 0 sayıldı",
                          HasSubstr("Satır 3: ağırlık '0.8095' okunmadı")));
  const Bom en = okunan("en", {{1, "A", "Bolt", "2,0", "pc"}, {1, "B", "Lug", "1,200", "pc"}});
  EXPECT_EQ(agaci(en), "0:Liste×1 1:A×0 1:B×1200");
  EXPECT_THAT(uyarilari(en, BOZUK_DOSYA), ElementsAre(HasSubstr("Satır 2: miktar '2,0' okunmadı")));
}

TEST_F(Oku, AQuantityOrWeightWithItsUnitIsReadInTheProfilesNumberStyle) {
  const fs::path dosya = yaz({{"Level", "Part No", "Name", "Qty", "Unit", "Weight"},
                              {1, "A", "Tube", "1.250 m", "m", "0.85 kg"},
                              {1, "B", "Chain", "2.000 m", nullopt, "850 g"},
                              {1, "C", "Wire", "1.250", "m", "1.250 kg"},
                              {1, "D", "Hose", "1,500 m", "m", "2 lbs"}});
  const auto okunan = [&](std::string_view bicim) {
    const Json taslak = sihirbaz::taslak_profil("liste", sihirbaz::onizle(dosya),
                                                {{"seviye", "Level"},
                                                 {"objekt_id", "Part No"},
                                                 {"ad", "Name"},
                                                 {"miktar", "Qty"},
                                                 {"birim", "Unit"},
                                                 {"net_kg", "Weight"}},
                                                {{"seviye", "sayisal"}, {"sayi_bicimi", bicim}});
    return oku(dosya, std::make_shared<const profil::Profil>(taslak));
  };
  const auto agirliklar = [](const Bom& bom) {
    return text::join(bom.kok->cocuklar, " ",
                      [](const Kalem* kalem) { return kalem->net_kg ? fmt::format("{:g}", *kalem->net_kg) : "-"; });
  };
  const Bom en = okunan("en");
  EXPECT_EQ(agaci(en), "0:Liste×1 1:A×1.25 1:B×2 1:C×1.25 1:D×1500");
  EXPECT_EQ(agirliklar(en), "0.85 0.85 1.25 0.907185");
  const Bom de = okunan("de");
  EXPECT_EQ(agaci(de), "0:Liste×1 1:A×1250 1:B×2000 1:C×1250 1:D×1.5");
  // The point groups thousands in this style, and cannot before two digits: the weight is refused by name.
  EXPECT_EQ(agirliklar(de), "- 0.85 1250 0.907185");
  EXPECT_THAT(uyarilari(de, BOZUK_DOSYA), ElementsAre(HasSubstr("Satır 2: ağırlık '0.85' okunmadı")));
}

TEST_F(Oku, AWeightIsReadInTheUnitThatItsHeaderNames) {
  const auto agirliklar = [&](const char* baslik) {
    const fs::path dosya =
        yaz({{"Level", "Part No", "Name", "Qty", baslik}, {1, "A", "Plate", 1, 850}, {1, "B", "Bracket", 2, "1,5 kg"}});
    const Json taslak = sihirbaz::taslak_profil(
        "liste", sihirbaz::onizle(dosya),
        {{"seviye", "Level"}, {"objekt_id", "Part No"}, {"ad", "Name"}, {"miktar", "Qty"}, {"net_kg", baslik}},
        {{"seviye", "sayisal"}, {"sayi_bicimi", "de"}});
    const Bom bom = oku(dosya, std::make_shared<const profil::Profil>(taslak));
    std::vector<std::string> metinler = uyarilari(bom, "BIRIM");
    for (const std::string& bilgi : uyarilari(bom, "BILGI")) metinler.push_back(bilgi);
    return std::pair(text::join(bom.kok->cocuklar, " ",
                                [](const Kalem* kalem) { return fmt::format("{:g}", kalem->net_kg.value_or(-1)); }),
                     metinler);
  };
  EXPECT_EQ(agirliklar("Mass (g)").first, "0.85 1.5");  // A cell's own unit says more than the header's.
  EXPECT_THAT(agirliklar("Mass (g)").second, Contains(HasSubstr("'Mass (g)' birimiyle yazılmış")));
  EXPECT_EQ(agirliklar("Weight (lbs)").first, fmt::format("{:g} 1.5", 850 * 0.45359237));
  EXPECT_EQ(agirliklar("Gewicht [kg]").first, "850 1.5");
  EXPECT_EQ(agirliklar("Weight (oz)").first, fmt::format("{:g} 1.5", 850 * 0.45359237 / 16));
  EXPECT_EQ(agirliklar("Weight (net)").first, "850 1.5");
  EXPECT_THAT(agirliklar("Weight (net)").second, Contains(HasSubstr("birim bilinmiyor ('net'")));
}

TEST_F(Oku, HiddenRowsAreReadAndNamedOnce) {
  const fs::path dosya = test::kitap_yaz(dir / "S-1.xlsx", {{"BOM",
                                                             {{"Stf", "ObjektId", "Benennung", "Menge", "ME"},
                                                              {".1", "A", "Rohr", 2, "Stk"},
                                                              {".1", "B", "Schraube", 100, "Stk"},
                                                              {".1", "C", "Mutter", 100, "Stk"}}}});
  // A cancelled line as a user hides it: the workbook keeps it, with its row marked.
  zip::Archive kitap(os::read_file(dosya), 1 << 20);
  std::vector<zip::Entry> girdiler;
  for (const std::string& ad : kitap.names()) {
    std::string bayt = kitap.read(ad);
    if (ad.starts_with("xl/worksheets/")) {
      for (const char* satir : {"<row r=\"3\"", "<row r=\"4\""}) {
        bayt = text::replace(bayt, satir, std::string(satir) + " hidden=\"1\"");
      }
    }
    girdiler.push_back({ad, std::move(bayt)});
  }
  zip::write(dosya, girdiler);
  const Bom bom = oku(dosya);
  EXPECT_EQ(agaci(bom), "0:S-1×1 1:A×2 1:B×100 1:C×100");
  EXPECT_THAT(uyarilari(bom, GIZLI_SATIR),
              ElementsAre("Listenin 2 satırı Excel'de gizli, ama okundu ve hesaba katıldı: satır 3, 4"));
}

/// A program other than a spreadsheet may write a longer text than a workbook's cell holds; the report cuts it there,
/// and the user is told, not left to find a name cut short.
TEST_F(Oku, ANameLongerThanAWorkbookCellHoldsIsNamedAsCut) {
  const fs::path dosya = test::kitap_yaz(
      dir / "S-1.xlsx", {{"BOM", {{"Stf", "ObjektId", "Benennung", "Menge", "ME"}, {".1", "A", "UZUN-AD", 2, "Stk"}}}});
  zip::Archive kitap(os::read_file(dosya), 1 << 20);
  std::vector<zip::Entry> girdiler;
  for (const std::string& ad : kitap.names())
    girdiler.push_back({ad, text::replace(kitap.read(ad), "UZUN-AD", std::string(48000, 'x'))});
  zip::write(dosya, girdiler);
  const Bom bom = oku(dosya);
  EXPECT_EQ(text::length(bom.kalemler().at(1)->ad), 48000U);
  EXPECT_THAT(uyarilari(bom, "OKUMA"),
              ElementsAre("Satır 2: ad 48000 karakter; çalışma kitabının bir hücresi 32767 karakter tutar, raporda "
                          "kesik durur"));
}

TEST_F(Oku, ReadsTitlesTwoRowHeadersIndentationAndSizeColumns) {
  EXPECT_EQ(agaci(tahminle({{"Stückliste"}, {"Level", "Part No", "Name", "Qty"}, {1, "A", "x", 2}, {1, "B", "y", 3}})),
            "0:Liste×1 1:A×2 1:B×3");
  EXPECT_EQ(agaci(tahminle({{"Item number:", "4711"},
                            {},
                            {"Part", nullopt, "Qty", "Material", "Size"},
                            {"Number", "Description"},
                            {"A", "Ayak", 2},
                            {"  B", "Taban", 3, "S235", "10x100x100"}})),
            "0:4711×1 1:A×2 2:B×6 3:RM-SAC-10-S235×0.06");
}

TEST_F(Oku, AFlatListKeepsARowWithoutAPartNumberUnderItsName) {
  const Bom bom =
      tahminle({{"Part No", "Name", "Qty"}, {"A", "Ayak", 2}, {nullopt, "Mil", 3}, {"---", "---"}, {nullopt, "Pins"}});
  EXPECT_EQ(agaci(bom), "0:Liste×1 1:A×2 1:×3");
  EXPECT_EQ(bom.kalemler().back()->ad, "Mil");
  EXPECT_THAT(uyarilari(bom, "OKUMA"), ElementsAre("ObjektId boş"));
  EXPECT_THAT(uyarilari(bom, ATLANAN_SATIR),
              ElementsAre("1 ayırıcı satırı okunmadı: satır 4", "1 ara başlık satırı okunmadı: satır 5"));
}

TEST_F(Oku, AFlatListGoesThroughTheWizardAndOneThatReadsNoRowSaysWhy) {
  // A stray blank before a part number is no level in a list that has none, nor is there a unit in the empty column.
  const fs::path dosya =
      yaz({{"Part No", "Name", "Qty", "Unit"}, {"T-10", "Tube", 2}, {" P-20", "Plate", 3}, {"B-30", "Bolt", 4}});
  const auto taslak = [&](std::string_view seviye, const Cell& seviye_sutunu, const Cell& birim = {}) {
    return std::make_shared<const profil::Profil>(sihirbaz::taslak_profil(
        "duz", sihirbaz::onizle(dosya),
        {{"seviye", seviye_sutunu}, {"objekt_id", "Part No"}, {"ad", "Name"}, {"miktar", "Qty"}, {"birim", birim}},
        {{"seviye", seviye}}));
  };
  const Bom duz = oku(dosya, taslak("duz", ""));
  EXPECT_EQ(agaci(duz), "0:Liste×1 1:T-10×2 1:P-20×3 1:B-30×4");
  EXPECT_EQ(agaci(oku(dosya, taslak("girinti", ""))), "0:Liste×1 1:T-10×2 2:P-20×6 1:B-30×4");
  // Where the part numbers' indentation gives the levels, a row without a part number has none.
  const fs::path numarasiz =
      test::liste_yaz(dir / "Numarasiz.xlsx", {{"Part No", "Name", "Qty"}, {"T-10", "Tube", 2}, {nullopt, "Pin", 3}});
  EXPECT_THAT(uyarilari(oku(numarasiz, taslak("girinti", "")), BOZUK_DOSYA),
              ElementsAre("Satır 3: parça no boş, seviyesi yok; satır okunmadı"));
  const std::string birimsiz =
      "Listenin birim sütunu yok ya da boş; miktarı birimiyle yazılmamış her kalem adet (PC) sayıldı";
  EXPECT_THAT(uyarilari(duz, "BIRIM"), ElementsAre(birimsiz));
  EXPECT_THAT(uyarilari(oku(dosya, taslak("duz", "", "Unit")), "BIRIM"), ElementsAre(birimsiz));

  const sihirbaz::Dogrulama noktali = sihirbaz::dogrula(dosya, taslak("noktali", "Part No")->veri(), saklananlarla);
  EXPECT_EQ(noktali.hata,
            "BOM boş: hiç kalem okunamadı; 3 satırın hiçbirinde seviye okunamadı (Satır 2: 'T-10'); seviye biçimi "
            "listeye uymuyor");
  EXPECT_ERROR(oku(yaz({{"Part No", "Name", "Qty"}}), taslak("duz", "")), InvalidValue,
               "BOM boş: hiç kalem okunamadı; başlığın altında satır yok");
}

TEST_F(Oku, UnfoldsAnEdgeListWithoutLosingOrDoublingParts) {
  const auto kenarlar = [&](std::initializer_list<std::tuple<const char*, const char*, int>> liste) {
    std::vector<Row> satirlar = {{"Parent", "Part No", "Qty", "Name"}};
    for (const auto& [ebeveyn, no, miktar] : liste) satirlar.push_back({ebeveyn, no, miktar, "x"});
    return tahminle(satirlar);
  };
  const std::string iki_kez = "0:K×1 1:A×2 2:P×10 1:B×1 2:A×3 3:P×15";
  EXPECT_EQ(agaci(kenarlar({{"A", "P", 5}, {"", "K", 1}, {"K", "A", 2}, {"K", "B", 1}, {"B", "A", 3}})), iki_kez);
  EXPECT_EQ(agaci(kenarlar({{"K", "K", 1}, {"K", "A", 2}, {"A", "P", 5}, {"K", "B", 1}, {"B", "A", 3}, {"A", "P", 5}})),
            iki_kez);

  const Bom dongu = kenarlar({{"K", "A", 1}, {"A", "B", 1}, {"B", "A", 1}, {"X", "Y", 1}, {"Y", "X", 1}});
  EXPECT_EQ(agaci(dongu), "0:Liste×1 1:A×1 2:B×1 3:A×1 1:Y×1 2:X×1");
  EXPECT_THAT(uyarilari(dongu, "OKUMA"), Contains("Satır 4: parça kendi altında geçiyor; döngü kesildi"));
}

TEST_F(Oku, TakesNamesAndWeightsFromTheLinkedSheet) {
  const auto dosya = test::kitap_yaz(dir / "B.xlsx", {{"Parçalar", {{"Part No", "Name", "Weight"}, {7, "Mil", "1,5"}}},
                                                      {"Ağaç", {{"Level", "Part No", "Qty"}, {0, 1, 1}, {1, "7", 2}}}});
  const Bom bom = tahminle_oku(dosya, otomatik::dosya_tahmini(dosya));
  EXPECT_EQ(bom.kalemler().at(1)->ad, "Mil");
  EXPECT_EQ(bom.kok->net_kg, 3);
}

TEST_F(Oku, ReadsAPdfListAndComparesItWithItsWorkbook) {
  const Row baslik = {"Stf", "ObjektId", "Benennung", "Menge", "ME"};
  const fs::path pdf = pdf_yaz({baslik,
                                {0, "K", "Şase", 1, "ST"},
                                {".1", "A", "Ayak", 2, "ST"},
                                {"..2", "H", "Sac", 0.5, "M2"},
                                {".1", "B", "Uzun", 4, "ST"},
                                {nullopt, nullopt, "adlı mil"}});
  const fs::path kitap = yaz({baslik,
                              {0, "K", "Şase", 1, "ST"},
                              {".1", "A", "Ayak", 2, "ST"},
                              {"..2", "H", "Sac", "0,5", "M2"},
                              {".1", "B", "Uzun adlı mil", 5, "ST"}});
  EXPECT_THAT(uyarilari(oku(kitap), "KAYNAK"), ElementsAre(HasSubstr("Liste.pdf okunamadı")));

  Json taslak = sihirbaz::taslak_profil(
      "pdf", sihirbaz::onizle(pdf), {{"seviye", 40}, {"objekt_id", 150}, {"ad", 260}, {"miktar", 370}, {"birim", 480}});
  depo::profil_kaydet(taslak);
  EXPECT_EQ(agaci(oku(pdf)), "0:K×1 1:A×2 2:H×1 1:B×4");
  EXPECT_THAT(uyarilari(oku(kitap), "KAYNAK"), ElementsAre("B (Uzun adlı mil): miktar 5 ≠ 4"));
  EXPECT_THAT(uyarilari(oku(kitap, nullptr, false), "KAYNAK"), testing::IsEmpty());
  fs::rename(pdf, dir / "Liste.PDF");
  EXPECT_THAT(uyarilari(oku(kitap), "KAYNAK"), ElementsAre("B (Uzun adlı mil): miktar 5 ≠ 4"));
}

TEST_F(Oku, ReadsAPdfWhosePartNumbersAreIndented) {
  const fs::path pdf = pdf_yaz({{"Teil", "Text", "Menge", "ME"}, {"A", "Ayak", 2, "ST"}, {".B", "Mil", 3, "ST"}});
  const Json taslak = sihirbaz::taslak_profil("pdf", sihirbaz::onizle(pdf),
                                              {{"objekt_id", 40}, {"ad", 150}, {"miktar", 260}, {"birim", 370}},
                                              {{"seviye", "girinti"}});
  EXPECT_EQ(agaci(oku(pdf, std::make_shared<const profil::Profil>(taslak))), "0:Liste×1 1:A×2 2:B×6");
}

TEST_F(Oku, APdfNameGoesOnOnlyWithinItsRowAndATitleBetweenGroupsIsNoPartOfOne) {
  // Rows 14 points apart, whose names wrap 9 points apart: the second row's cells stand in the middle of its height.
  test::PdfBuilder pdf;
  const auto yaz = [&](double top, std::string_view numara, std::string_view ad, std::string_view adet = {}) {
    pdf.text_below({40, top}, numara, 8).text_below({120, top}, ad, 8).text_below({300, top}, adet, 8);
  };
  pdf.text_below({40, 60}, "Part", 8).text_below({120, 60}, "Name", 8).text_below({300, 60}, "Qty", 8);
  yaz(72, "1001", "Plate", "2");
  yaz(86, "", "Motor");
  yaz(90.5, "1002", "", "1");
  yaz(95, "", "bracket");
  yaz(109, "", "Fasteners");
  yaz(123, "1003", "Hex bolt M8x20", "4");
  yaz(137, "1004", "Cable gland", "2");
  yaz(146, "", "M16");
  yaz(160, "1005", "Washer", "8");
  yaz(174, "", "Page 1 of 1");
  const fs::path dosya = pdf.save(dir / "Liste.pdf");
  const Json taslak = sihirbaz::taslak_profil("pdf", sihirbaz::onizle(dosya),
                                              {{"objekt_id", 40}, {"ad", 120}, {"miktar", 300}}, {{"seviye", "duz"}});
  const Bom bom = oku(dosya, std::make_shared<const profil::Profil>(taslak));
  EXPECT_EQ(agaci(bom), "0:Liste×1 1:1001×2 1:1002×1 1:1003×4 1:1004×2 1:1005×8");
  EXPECT_EQ(text::join(bom.kok->cocuklar, "; ", [](const Kalem* kalem) { return kalem->ad; }),
            "Plate; Motor bracket; Hex bolt M8x20; Cable gland M16; Washer");
}

TEST_F(Oku, ReadsAPdfAsTheWizardMapsItWithItsHeaderOnTheFirstPageOnly) {
  // A title with a total above the table, the header once, quantities right-aligned well past their header word.
  test::PdfBuilder pdf;
  const auto satir = [&](double top, std::string_view numara, std::string_view ad, std::string_view adet) {
    pdf.text_below({40, top}, numara, 8).text_below({120, top}, ad, 8);
    pdf.text_below({390 - test::PdfBuilder::kCharacterWidth * 8 * static_cast<double>(adet.size()), top}, adet, 8);
    pdf.text_below({400, top}, "Stk", 8);
  };
  pdf.text_below({40, 40}, "Total quantity parts 15", 8);
  pdf.text_below({40, 70}, "Partnummer", 8).text_below({120, 70}, "Name", 8);
  pdf.text_below({300, 70}, "Quantity", 8).text_below({400, 70}, "Einheit", 8);
  satir(102, "1024", "Limit Switch, Black Short Wire", "1");
  satir(114, "1025", "Limit Switch, Red Long Wire", "12");
  pdf.new_page().text_below({40, 40}, "Total quantity parts 15", 8);
  satir(60, "1026", "Cable Gland M16", "2");

  const fs::path dosya = pdf.save(dir / "Liste.pdf");
  const auto onizleme = std::get<sihirbaz::PdfOnizleme>(sihirbaz::onizle(dosya));
  ASSERT_EQ(onizleme.satirlar.at(onizleme.baslik_satiri).kelimeler.at(0).metin, "Partnummer");
  const Json taslak = sihirbaz::taslak_profil(
      "pdf", onizleme, {{"objekt_id", 40}, {"ad", 120}, {"miktar", 300}, {"birim", 400}}, {{"seviye", "girinti"}});
  const Bom bom = oku(dosya, std::make_shared<const profil::Profil>(taslak));
  EXPECT_EQ(agaci(bom), "0:Liste×1 1:1024×1 1:1025×12 1:1026×2");
  EXPECT_THAT(uyarilari(bom, "OKUMA"), ElementsAre("Satır 3: seviye okunamadı ('Total quantity'); satır atlandı"));
}

TEST_F(Oku, TheRowsOfAPdfListBeginWhereItsHeaderEndsOnEveryPage) {
  // The header names its columns over two lines, whose boxes end 6.29 pt below their tops, the second at 73.29; the
  // first rows stand 2 pt under its end and 14 pt under the top of its last line.
  test::PdfBuilder pdf;
  const auto sayfa = [&](double ilk, std::initializer_list<const char*> numaralar) {
    pdf.text_below({40, 60}, "Part", 8).text_below({120, 60}, "Name", 8).text_below({300, 60}, "Qty", 8);
    pdf.text_below({40, 67}, "No.", 8).text_below({300, 67}, "(pcs)", 8);
    double top = ilk;
    for (const char* numara : numaralar) {
      pdf.text_below({40, top}, numara, 8).text_below({120, top}, "Plate", 8).text_below({300, top}, "2", 8);
      top += 12;
    }
  };
  sayfa(75.3, {"A1", "A2", "A3"});
  pdf.new_page();
  sayfa(81, {"B1", "B2"});
  const fs::path dosya = pdf.save(dir / "Liste.pdf");
  const Json taslak = sihirbaz::taslak_profil("pdf", sihirbaz::onizle(dosya),
                                              {{"objekt_id", 40}, {"ad", 120}, {"miktar", 300}}, {{"seviye", "duz"}});
  EXPECT_EQ(taslak["pdf"]["baslik_alt"], 73.2);
  EXPECT_EQ(agaci(oku(dosya, std::make_shared<const profil::Profil>(taslak))),
            "0:Liste×1 1:A1×2 1:A2×2 1:A3×2 1:B1×2 1:B2×2");
}

TEST_F(Oku, ARealJobHasAllItsPartsAndContours) {
  SKIP_WITHOUT_SAMPLES();
  const Json profil = json::parse(os::read_file(test::sample("shredder/profile.json")));
  const Bom bom = oku(test::sample("shredder/parts-list.xlsx"), std::make_shared<const profil::Profil>(profil));
  const cizim::Klasor klasor(test::sample("shredder"));
  int parca = 0;
  double adet = 0;
  for (const Kalem* kalem : bom.kalemler()) {
    if (kalem->sinif != URETIM) continue;
    ++parca;
    adet += kalem->etkin_miktar;
    EXPECT_THAT(cizim::cizim_dosyalari(*kalem, klasor, *bom.profil).at("CON"), testing::StartsWith(kalem->objekt_id));
  }
  EXPECT_EQ(parca, 52);
  EXPECT_EQ(adet, 251);
  EXPECT_NEAR(bom.kok->net_kg.value_or(0), 120.90, 0.01);
}

TEST_F(Oku, AShoppingListIsNotTakenForAPartsList) {
  SKIP_WITHOUT_SAMPLES();
  const fs::path dosya = test::sample("shredder/Shredder BOM.xlsx");
  EXPECT_THROW(oku(dosya), profil::TaninmayanFormat);
  const otomatik::Tahmin tahmin = otomatik::dosya_tahmini(dosya).tahmin;
  EXPECT_LT(tahmin.guven, 0.5);
  EXPECT_THAT(tahmin.notlar, Contains("Eşlenemeyen zorunlu alanlar: ['ad']"));
}

}  // namespace
}  // namespace morvel::oku
