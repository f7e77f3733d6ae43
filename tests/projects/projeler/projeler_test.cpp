// The project archive: identities, recording, editing, and the key figures of a report.
#include "projects/projeler/projeler.h"

#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "services/depo/depo.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::projeler {
namespace {

using Arsiv = test::FreshData;

std::vector<Sayfa> rapor(double teklif) {
  return {{.ad = "Özet",
           .satirlar = {{"Kök net ağırlık (kg, BOM'dan)", 120.5}, {"Hammadde + satınalma toplam kg", "12.5"}}},
          {.ad = "Maliyet", .satirlar = {{"Gereken adam-gün", 3}}},
          {.ad = "Teklif",
           .satirlar = {{"Teklif fiyatı / adet", "", "", "", 10.0},
                        {"TEKLİF FİYATI", "", "", "", teklif},
                        {"TOPLAM MALİYET", "", "", "", 80.0}}}};
}

TEST(ProjeId, IsTheShortDigestOfItsThreeTexts) { EXPECT_EQ(proje_id("4711", "B", "/a/b.xlsx"), "2f71618866a7"); }

TEST(Kpi, FiguresAreFoundByLabelInEitherLanguage) {
  const ProjeKpi tr = kpi_cikar(rapor(100));
  EXPECT_EQ(tr.net_kg, 120.5);
  EXPECT_EQ(tr.ham_kg, 12.5);
  EXPECT_EQ(tr.uretim_kg, std::nullopt);
  EXPECT_EQ(tr.adam_gun, 3);
  EXPECT_EQ(tr.teklif, 100);  // Not the row per piece, whose label is not upper case.
  EXPECT_EQ(tr.maliyet, 80);
  EXPECT_EQ(kpi_cikar(rapor(0)).teklif, std::nullopt);

  const std::vector<Sayfa> en{{.ad = "Summary", .satirlar = {{"Root net weight (kg)", 7}}},
                              {.ad = "Quotation", .satirlar = {{"QUOTATION PRICE", "", "", "", "1_000.5"}}}};
  EXPECT_EQ(kpi_cikar(en).net_kg, 7);
  EXPECT_EQ(kpi_cikar(en).teklif, 1000.5);
  EXPECT_EQ(sayi(Cell("12,5")), std::nullopt);
  EXPECT_EQ(sayi(Cell(" 12.5 ")), 12.5);
}

TEST_F(Arsiv, ARecordingAgainRefreshesTheFiguresAndKeepsWhatTheUserSet) {
  const AnalizBilgisi bilgi{.objekt_id = "4711", .rev = "B", .dosya = "/a/b.xlsx", .kalem = 30, .musteri = "Acme"};
  const Json ilk = kaydet(bilgi, rapor(100));
  EXPECT_EQ(ilk["id"], "2f71618866a7");
  EXPECT_EQ(ilk["klasor"], "/a");
  EXPECT_EQ(ilk["durum"], "analiz");
  EXPECT_EQ(ilk["teklif"], 100.0);

  ASSERT_TRUE(guncelle("2f71618866a7", {{"durum", "kazanildi"}, {"notlar", "acil"}}));
  EXPECT_EQ(guncelle("2f71618866a7", {{"durum", "bilinmeyen"}}).value()["durum"], "analiz");
  EXPECT_EQ(guncelle("yok", {{"durum", "teklif"}}), std::nullopt);
  kaydet({.objekt_id = "9", .dosya = "c.xlsx"}, {});

  const Json ikinci = kaydet({.objekt_id = "4711", .rev = "B", .dosya = "/a/b.xlsx", .musteri = "Başka"}, {});
  EXPECT_EQ(ikinci["musteri"], "Acme");
  EXPECT_EQ(ikinci["notlar"], "acil");
  EXPECT_TRUE(ikinci["teklif"].is_null());
  const Json liste = yukle();
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste[0]["id"], "2f71618866a7");
  EXPECT_EQ(liste[1]["klasor"], ".");

  sil("2f71618866a7");
  EXPECT_EQ(yukle().size(), 1u);
}

TEST_F(Arsiv, ABrokenFileReadsAsEmptyAndIsSetAsideBeforeTheNextRecording) {
  os::write_file(depo::veri_dizini() / "projeler.json", "[{\"id\": ");
  EXPECT_EQ(yukle(), Json::array());
  kaydet({.objekt_id = "1", .dosya = "x.xlsx"}, {});
  EXPECT_EQ(yukle().size(), 1u);
  EXPECT_EQ(os::read_file(depo::veri_dizini() / "projeler.json.bozuk"), "[{\"id\": ");
}

}  // namespace
}  // namespace morvel::projeler
