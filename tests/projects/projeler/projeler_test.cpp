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

// Builds a small Turkish report whose one variable figure is the quotation total. Plain figures
// stand in the second cell of a row, while the price and cost rows keep their amount in the fifth.
// The row per piece comes before the total on purpose, so a loose match of labels would give 10
// and fail the tests.
std::vector<Sayfa> rapor(double teklif) {
  return {{.ad = "Özet",
           .satirlar = {{"Kök net ağırlık (kg, BOM'dan)", 120.5}, {"Hammadde + satınalma toplam kg", "12.5"}}},
          {.ad = "Maliyet", .satirlar = {{"Gereken adam-gün", 3}}},
          {.ad = "Teklif",
           .satirlar = {{"Teklif fiyatı / adet", "", "", "", 10.0},
                        {"TEKLİF FİYATI", "", "", "", teklif},
                        {"TOPLAM MALİYET", "", "", "", 80.0}}}};
}

// The digest is pinned because recording the same code, revision and file must land on the record
// already stored. The archive test further down expects this same id from kaydet.
TEST(ProjeId, IsTheShortDigestOfItsThreeTexts) { EXPECT_EQ(proje_id("4711", "B", "/a/b.xlsx"), "2f71618866a7"); }

TEST(Kpi, FiguresAreFoundByLabelInEitherLanguage) {
  const ProjeKpi tr = kpi_cikar(rapor(100));
  EXPECT_EQ(tr.net_kg, 120.5);
  // This cell holds the text "12.5", the one above a real number; both must come out as figures.
  EXPECT_EQ(tr.ham_kg, 12.5);
  // The report has no row for this figure, so it stays without a value instead of turning into 0.
  EXPECT_EQ(tr.uretim_kg, std::nullopt);
  EXPECT_EQ(tr.adam_gun, 3);
  EXPECT_EQ(tr.teklif, 100);  // Not the row per piece, whose label is not upper case.
  EXPECT_EQ(tr.maliyet, 80);
  // A quotation of 0 counts as no quotation at all.
  EXPECT_EQ(kpi_cikar(rapor(0)).teklif, std::nullopt);

  const std::vector<Sayfa> en{{.ad = "Summary", .satirlar = {{"Root net weight (kg)", 7}}},
                              {.ad = "Quotation", .satirlar = {{"QUOTATION PRICE", "", "", "", "1_000.5"}}}};
  EXPECT_EQ(kpi_cikar(en).net_kg, 7);
  // The cell is the text "1_000.5": an underscore between digits is skipped as a grouping mark.
  EXPECT_EQ(kpi_cikar(en).teklif, 1000.5);
  // A decimal comma is refused, not read as 12 or 125, whereas blanks around a number do no harm.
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
  // An unknown state falls back to "analiz" and replaces the "kazanildi" set just before. The
  // rerun below depends on this: a won project would keep its figures, and the check for an empty
  // teklif would fail.
  EXPECT_EQ(guncelle("2f71618866a7", {{"durum", "bilinmeyen"}}).value()["durum"], "analiz");
  EXPECT_EQ(guncelle("yok", {{"durum", "teklif"}}), std::nullopt);
  // Another project recorded in between shows that the rerun below updates its own record and adds
  // none. Its file has no folder, which gives the "." checked at the end.
  kaydet({.objekt_id = "9", .dosya = "c.xlsx"}, {});

  // The customer already stored wins over the new one, and the note survives, but the figures come
  // from the new report. That report is empty, so teklif becomes null and does not keep the old
  // 100.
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

// The first run is for 3 pieces at 2186.48. The reruns leave adet out, so it counts as 1, and
// bring about a third of the price. Mixing the two runs would show at once in either teklif or
// adet.
TEST_F(Arsiv, AnOrderedProjectKeepsTheFiguresItWasOrderedAtAndARerunGoesToItsHistory) {
  const AnalizBilgisi uc_adet{.objekt_id = "MS-100", .rev = "A", .dosya = "/is/liste.xlsx", .adet = 3};
  const std::string pid = kaydet(uc_adet, rapor(2186.48))["id"];
  // The record is not reset between the states, so each pass adds one entry to its history, which
  // makes four after the loop.
  for (const std::string_view durum : {"siparis", "kazanildi", "kaybedildi", "tamamlandi"}) {
    SCOPED_TRACE(durum);
    guncelle(pid, {{"durum", durum}});
    const Json kayit = kaydet({.objekt_id = "MS-100", .rev = "A", .dosya = "/is/liste.xlsx"}, rapor(728.83));
    EXPECT_TRUE(rakamlari_korunur(kayit));
    EXPECT_EQ(kayit["teklif"], 2186.48);
    EXPECT_EQ(kayit["adet"], 3);
    EXPECT_EQ(kayit["gecmis"].back()["teklif"], 728.83);
    EXPECT_EQ(kayit["gecmis"].back()["adet"], 1);
    // What kaydet returns must equal what it stored, history included.
    EXPECT_EQ(yukle()[0], kayit);
  }
  EXPECT_EQ(yukle()[0]["gecmis"].size(), 4u);

  // A quotation not yet answered is the shop's own to revise.
  guncelle(pid, {{"durum", "teklif"}});
  const Json teklif = kaydet({.objekt_id = "MS-100", .rev = "A", .dosya = "/is/liste.xlsx"}, rapor(728.83));
  EXPECT_FALSE(rakamlari_korunur(teklif));
  EXPECT_EQ(teklif["teklif"], 728.83);
}

TEST_F(Arsiv, ABrokenFileReadsAsEmptyAndIsSetAsideBeforeTheNextRecording) {
  // The text breaks off in the middle of a record, so it cannot be parsed as JSON.
  os::write_file(depo::veri_dizini() / "projeler.json", "[{\"id\": ");
  EXPECT_EQ(yukle(), Json::array());
  kaydet({.objekt_id = "1", .dosya = "x.xlsx"}, {});
  EXPECT_EQ(yukle().size(), 1u);
  // The damaged text is kept byte for byte under a second name, since the recording has by now
  // replaced the file itself.
  EXPECT_EQ(os::read_file(depo::veri_dizini() / "projeler.json.bozuk"), "[{\"id\": ");
}

// Writes the archive directly, past kaydet, so that a test can choose ids, dates and figures
// itself. The text has to be a complete JSON array, or the archive reads as empty.
void arsiv(std::string_view kayitlar) { os::write_file(depo::veri_dizini() / "projeler.json", kayitlar); }

TEST_F(Arsiv, ActualsTeachWeightPerManDayAndTheCostDeviation) {
  arsiv(R"([{"id": "a", "objekt_id": "1", "uretim_kg": 1000, "maliyet": 1000, "gercek": {}},
            {"id": "b", "objekt_id": "2", "net_kg": 3000, "gercek": {}},
            {"id": "c", "objekt_id": "3", "net_kg": 50, "gercek": {"fire_orani": 0}}])");
  // Man-days may arrive as text: "10" here counts the same as the number 20 given for the next
  // project.
  ASSERT_TRUE(gercek_kaydet("a", {{"adam_gun", "10"}, {"toplam_maliyet", 1100}, {"not", 0}}));
  const Json b = gercek_kaydet("b", {{"adam_gun", 20}, {"teslim_tarihi", " 5.3.2026 "}}).value();
  EXPECT_EQ(b["gercek"]["teslim_tarihi"], "5.3.2026");
  EXPECT_TRUE(b["gercek"]["kesim_saat"].is_null());
  EXPECT_EQ(gercek_kaydet("yok", {}), std::nullopt);

  const Json k = ogrenilen_katsayilar();
  EXPECT_EQ(k["proje"], 2);  // A scrap rate of 0 alone teaches nothing.
  // Total weight over total man-days: (1000 + 3000) / (10 + 20) = 133.3. Averaging the two
  // projects' own rates, 100 and 150, would give 125. Project b has no uretim_kg, so its net_kg is
  // used.
  EXPECT_EQ(k["kg_gun"], 133.3);
  // Only project a has both an estimated and an actual cost: (1100 - 1000) / 1000 is 10 percent.
  EXPECT_EQ(k["maliyet_sapma"], 10.0);
  EXPECT_EQ(k["sapma_listesi"][0], Json::parse(R"(["1", "", 1000, 1100, 10.0, null, 10.0])"));
}

TEST_F(Arsiv, ThePreviousRevisionComesFromAnotherFileThatStillExists) {
  const fs::path a = write("A.xlsx", ""), b = write("B.xlsx", "");
  arsiv(fmt::format(R"([{{"id": "1", "objekt_id": "M", "rev": "A", "dosya": "{}", "guncelleme": "2026-01-01T00:00:00"}},
                        {{"id": "2", "objekt_id": "M", "rev": "B", "dosya": "{}", "guncelleme": "2026-02-01T00:00:00"}},
                        {{"id": "3", "objekt_id": "M", "rev": "A", "dosya": "/yok.xlsx", "guncelleme": "2026-03-01T00:00:00"}}])",
                    os::to_text(a), os::to_text(b)));
  // Record 3 is the newest of revision A, but its file does not exist. Record 2 is revision B
  // itself, so the older record 1 is the answer.
  EXPECT_EQ(onceki_revizyon("M", "B", "/yeni.xlsx").value()["id"], "1");
  // Now record 1 is the very file asked about and drops out. Record 2 is taken although its
  // revision is the same, because it comes from another file.
  EXPECT_EQ(onceki_revizyon("M", "B", os::to_text(a)).value()["id"], "2");
  // The summary starts with the latest update, and a missing file does not keep a record out of
  // it.
  EXPECT_EQ(ozet_tablosu()[0]["id"], "3");
}

TEST_F(Arsiv, TheDashboardCountsStatesMonthsAndMaterial) {
  std::string kayitlar = "[";
  // Eight projects from the first eight days of February: number 0 is won, the other seven are
  // lost. Odd numbers belong to Acme, even ones have an empty customer.
  for (int i = 0; i < 8; ++i) {
    kayitlar += fmt::format(R"({{"id": "{}", "durum": "{}", "teklif": 100, "tarih": "2025-02-0{}T10:00:00", "adet": 4,
                                 "musteri": "{}", "malzeme": [{{"kod": "SAC-3", "birim": "kg", "miktar": 2.5}}]}},)",
                            i, i == 0 ? "kazanildi" : "kaybedildi", i + 1, i % 2 ? "Acme" : "");
  }
  // This record has no state and no customer: it counts as "analiz" and joins the projects without
  // a customer name.
  kayitlar += R"({"id": "x", "teklif": 50, "tarih": "2024-11-30T00:00:00"}])";
  arsiv(kayitlar);
  const Json panel = panel_verisi(DateTime{{2025, 2, 28}, 12});
  // One won of eight decided is 12.5 percent, shown as 12.
  EXPECT_EQ(panel["kazanma_orani"], 12);
  EXPECT_EQ(panel["huni"]["analiz"], 1);
  // The twelve months end with the current one, so February 2025 is at index 11 and March 2024 at
  // index 0.
  EXPECT_EQ(panel["aylar"][0]["ay"], "2024-03");
  EXPECT_EQ(panel["aylar"][11]["analiz"], 8);
  EXPECT_EQ(panel["yuk30"]["proje"], 8);
  // 30 November is exactly 90 calendar days before 28 February. With the hours counted it would be
  // 90.5 days at noon, and the ninth project would fall out.
  EXPECT_EQ(panel["yuk90"]["proje"], 9);
  EXPECT_EQ(panel["en_buyuk"].size(), 6u);
  EXPECT_EQ(panel["malzeme"][0]["miktar"], 10.0);  // Only the won project's material, four times.
  EXPECT_EQ(panel["teklif_toplam"], 850.0);
  // Numbers 0, 2, 4 and 6 and the record x make 5 projects, 1 won and 3 lost, quoted at 4 × 100 +
  // 50 = 450, of which 100 was won.
  EXPECT_EQ(musteri_ozeti()[0], (Row{"(müşteri girilmedi)", 5, 1, 3, 450.0, 100.0, 0.0}));
}

}  // namespace
}  // namespace morvel::projeler
