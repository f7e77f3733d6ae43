// The quotation shows the figures of the report, in the shop's number style, and no input becomes markup.
#include "documents/quotedoc/quotedoc.h"

#include "base/number.h"
#include "base/regex.h"
#include "base/text.h"
#include "costing/fiyat/fiyat.h"
#include "documents/quotedoc/bicim.h"
#include "documents/quotedoc/girdiler.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/print/print.h"
#include "support/urun/urun.h"

namespace morvel::quotedoc {
namespace {

using std::nullopt;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// A total has its amount in the fifth cell, with three empty cells after the label. Rows written
// by hand need the same shape to be read as the price table is.
Row toplam(std::string_view etiket, const Cell& tutar) { return {etiket, nullopt, nullopt, nullopt, tutar}; }

/// The quotation sheet for 600 of raw material, 300 of purchases and 100 of labour, with 10 % overhead and 20 % margin.
Sayfa teklif_sayfasi() {
  test::UrunAgaci urun(4);
  // For four products this is 4 × 75 kg at 2 a kilogram, which makes 600. S1 below is 4 × 3 pieces
  // at 25, which makes 300.
  const Kalem& sac = urun.hammadde(urun.kok(), {.ad = "Sac", .miktar = 1, .net_kg = 75});
  urun.satinalma(urun.kok(), {.objekt_id = "S1", .miktar = 3});
  // This item has no price in the table, so it adds nothing to the sums and is counted as missing
  // one.
  urun.satinalma(urun.kok(), {.objekt_id = "S2", .ad = "Fiyatsız"});
  analiz::HammaddeAnalizi ha;
  // The material is looked up by the item's address, so the key must be the item inside the tree
  // and not a copy of it.
  ha.malzemeler.set(&sac, {.tur = "Sac"});
  const Json fiyatlar = json::parse(R"({"hammadde": [{"tur": "Sac", "fiyat_kg": 2}],
                                        "satinalma": [{"objekt_id": "S1", "fiyat_adet": 25}]})");
  const fiyat::TeklifParametreleri p{.genel_gider_orani = 10, .kar_marji = 20};
  // 600 + 300 + 100 = 1000, with 10 % overhead 1100, and with 20 % margin on that 1320.
  return {.ad = "Teklif",
          .satirlar = fiyat::teklif_tablosu(fiyat::teklif_hesapla(urun.bom, ha, fiyatlar, 100, p), p, 4)};
}

std::vector<Sayfa> rapor() {
  // The sheets mix integers and reals, hold empty rows and keep the purchase groups in
  // `ek_satirlar`, so reading them has to cope with each of these.
  return {
      {.ad = "Özet", .satirlar = {{"Kök net ağırlık (kg, BOM'dan)", 1234.56}, {}, {"Hammadde + satınalma (kg)", 1300}}},
      {.ad = "Maliyet", .satirlar = {{"Üretim ağırlığı (kg)", 300.0}, {"Gereken adam-gün", 4.0}}},
      {.ad = "Gantt", .satirlar = {{"Kişi (paralel hat)", 2}, {"Başlangıç", "2025-03-07"}, {"Bitiş", "2025-3-11"}}},
      {.ad = "Hammadde Özet", .satirlar = {{"Sac", "3 mm", "S235JR", "EN 10025", "", "M2", 12.7389, 300.0}, {}}},
      {.ad = "Satınalma", .ek_satirlar = {{"Rulman", 2, 16.0, 1.25, 300.0, 1}, {"TOPLAM", 2, 16.0, 1.25, 300.0, 1}}},
      teklif_sayfasi()};
}

class Teklif : public test::FreshData {
 protected:
  // The date goes into the quotation's number and its last valid day: thirty days after 10 March
  // is 9 April. Without a fixed clock the expected texts would hold for a single day.
  const test::FixedClock clock{{{2025, 3, 10}}};
  // The quantity has to match the four products behind the price sheet, because the unit price is
  // the total divided by it: 1320 / 4 = 330.
  const KokBilgisi kok{.objekt_id = "A100", .ad = "Sehpa", .adet = 4};
};

TEST_F(Teklif, ShowsTheFiguresOfTheReport) {
  const std::string belge = teklif_html(rapor(), {}, kok, "liste.xlsx", "EUR", {.odeme = "Peşin"});
  // The shares must add up to 100. Rounded one by one, 45.45, 22.73, 7.58, 7.58 and 16.67 would
  // give 45.5, 22.7, 7.6, 7.6 and 16.7, which is 100.1, so the largest is shown as 45.4. A date
  // that is not written in full, such as 2025-3-11, is shown as it stands, and a figure that the
  // sheet lacks leaves its cell empty.
  for (const char* parca : {
           "<title>TEKLİF A100-20250310</title>",
           "<h1>Firma adı ayarlanmadı</h1>",
           "⚠ Teklif atölyenin adını taşımıyor: ayarlar.json&#x27;a firma bloğunu",
           "<footer><span>Firma adı ayarlanmadı · A100-20250310</span>",
           "<b>Müşteri</b><span>—</span>",
           // Of four products, the net weight is of one and the rest of all four, and each says so.
           "<th>Net ağırlık (kg), 1 adet</th><td>1.234,6</td>",
           "<th>Hammadde + satınalma (kg), 4 adet</th><td>1.300,0</td>",
           "<th>Gereken adam-gün, 4 adet</th><td>4,0</td>",
           "Birim fiyat: <b>330,00 EUR</b> × 4 · ",
           "<div class=\"tutar\">1.320,00 EUR</div>",
           "⚠ Fiyatı girilmemiş kalem: 1</p>",
           "600,00 EUR</td><td class=\"sayi\">%45.4<",
           "300,00 EUR</td><td class=\"sayi\">%22.7<",
           "İşçilik</td><td class=\"sayi\">100,00 EUR</td><td class=\"sayi\">%7.6<",
           "Genel gider</td><td class=\"sayi\">100,00 EUR</td><td class=\"sayi\">%7.6<",
           "220,00 EUR</td><td class=\"sayi\">%16.7<",
           "Toplam maliyet</td><td class=\"sayi\">1.100,00 EUR<",
           "<td>S235JR</td><td>M2</td><td class=\"sayi\">12,739</td><td class=\"sayi\">300,0</td></tr></tbody>",
           "<tr class=\"toplam\"><td>TOPLAM</td><td class=\"sayi\">2</td><td class=\"sayi\">16</td>",
           "<th>Başlangıç</th><td>07.03.2025</td></tr><tr><th>Toplam iş günü</th><td></td>",
           "<td>2025-3-11</td>",
           "<table class=\"kv\"><tr><th>Ödeme</th><td>Peşin</td></tr>",
           "<td>30 gün — Son geçerlilik tarihi: 09.04.2025</td></tr></table>",
       })
    EXPECT_THAT(belge, HasSubstr(parca));
}

TEST_F(Teklif, EveryPartOfThePriceHasARowAndTheSharesAreOfThePrice) {
  // The example job: packaging and freight are in the price, so they are rows of the breakdown.
  const std::vector<Sayfa> sayfalar{
      {.ad = "Teklif",
       .satirlar = {toplam("Hammadde toplamı", 172.94), toplam("Satınalma toplamı", 3.88), toplam("İşçilik", 346.91),
                    toplam("Ambalaj", 8.16), toplam("Nakliye", 19.58), toplam("Genel gider (%12)", 66.18),
                    toplam("TOPLAM MALİYET", 617.65), toplam("Kâr (%18)", 111.18), toplam("TEKLİF FİYATI", 728.83)}}};
  const std::string belge = teklif_html(sayfalar, {}, kok, "", "EUR");
  EXPECT_THAT(belge, AllOf(HasSubstr("Ambalaj</td><td class=\"sayi\">8,16 EUR</td><td class=\"sayi\">%1.1<"),
                           HasSubstr("Nakliye</td><td class=\"sayi\">19,58 EUR</td><td class=\"sayi\">%2.7<")));

  // An amount has to be followed by a share to match, so the total cost, which is the sum of other
  // rows, must stay out of the seven.
  const Regex satir(R"(<td class="sayi">([0-9.,]+) EUR</td><td class="sayi">%([-0-9.]+)</td>)");
  double tutarlar = 0;
  double paylar = 0;
  const std::vector<Match> satirlar = satir.find_all(belge);
  for (const Match& eslesme : satirlar) {
    // The dots go first and the comma becomes the decimal point afterwards. The other way round,
    // "172,94" would turn into 17294.
    tutarlar += num::to_real(text::replace(text::replace(eslesme[1], ".", ""), ",", "."));
    paylar += num::to_real(eslesme[2]);
  }
  EXPECT_EQ(satirlar.size(), 7u);
  // The seven amounts make the price itself, so leaving out packaging or freight would show here
  // as a gap of 8.16 or 19.58.
  EXPECT_NEAR(tutarlar, 728.83, 1e-9);
  EXPECT_NEAR(paylar, 100, 1e-9);
}

TEST_F(Teklif, AnEnglishQuotationWritesEveryNumberAndItsOwnWordsInEnglish) {
  const std::vector<Sayfa> sayfalar{
      {.ad = "Quotation", .satirlar = {toplam("Labour", 1234.5), toplam("QUOTATION PRICE", 1234.5)}},
      {.ad = "Raw Material Summary",
       .satirlar = {{"Kutu profil", "60x60x3", "S235JR", "", "", "m", 10.58, 54.9},
                    {"Sac özel", "3 mm", "S235JR", "", "", "kg", 1250.5, 1250.5}}},
      {.ad = "Purchasing", .ek_satirlar = {{"Bağlantı elemanı", 4, 20, 0.5, 3.88}, {"TOPLAM", 4, 20, 0.5, 3.88}}}};
  // A quantity of 0 is priced as one product, which is why the unit price equals the whole price.
  const std::string belge = teklif_html(sayfalar, {}, {.adet = 0}, "", "USD", {}, "en");
  // Known Turkish terms are translated, such as the box section, the fasteners and the total. "Sac
  // özel" is not one of them and stays as the report has it.
  EXPECT_THAT(belge, AllOf(HasSubstr("lang=\"en\""), HasSubstr("PDF / Print"),
                           HasSubstr("Unit price: <b>1,234.50 USD</b> × 1 "),
                           HasSubstr("1,234.50 USD</td><td class=\"sayi\">100.0%<"), HasSubstr("<td>100%</td>"),
                           HasSubstr("<td>Box section</td>"), HasSubstr("<td>Sac özel</td>"), HasSubstr("1,250.500"),
                           HasSubstr("<td>Fasteners</td>"), HasSubstr("<tr class=\"toplam\"><td>TOTAL</td>"),
                           Not(HasSubstr("Bağlantı"))));
  // A language that is not English is Turkish, with its own number style.
  EXPECT_THAT(
      teklif_html(sayfalar, {}, {}, "", "USD", {}, "EN"),
      AllOf(HasSubstr("Birim fiyat: <b>1.234,50 USD"), HasSubstr("%100.0<"), HasSubstr("<td>Kutu profil</td>")));
}

TEST_F(Teklif, MissingSheetsAndALossLeaveTheirPartsOut) {
  const std::string bos = teklif_html({}, {.ad = "Örnek Metal"}, kok, "", "EUR");
  // Without a price there is nothing to divide by, and the five standing rows show 0.0. Packaging
  // and freight have rows only if the sheet has them.
  EXPECT_EQ(text::count(bos, ">%0.0<"), 5);
  EXPECT_THAT(bos, AllOf(HasSubstr("<div class=\"cubuk\"></div>"), HasSubstr("Hammadde ihtiyacı"), Not(HasSubstr("⚠")),
                         Not(HasSubstr("Satınalma kalemleri"))));

  // No price row is given, so the share is taken of 100 - 20 = 80, and the loss is -20 / 80 = -25
  // %.
  const std::vector<Sayfa> zarar{{.ad = "Teklif", .satirlar = {toplam("İşçilik", 100), toplam("Kâr (%-20)", -20.0)}}};
  const std::string belge = teklif_html(zarar, {}, kok, "", "EUR");
  EXPECT_THAT(belge, HasSubstr(">%-25.0<"));
  // The labour gets a bar. The loss does not, as a width cannot be negative.
  EXPECT_EQ(text::count(belge, "<span style=\"width:"), 1);
}

/// The weights leave out the items that the list gives no weight, and the report's summary counts them: the quotation
/// names them under its weights as the job's summary does, whichever language the report and the quotation are in.
TEST_F(Teklif, TheWeightsSayWhichItemsOfNoWeightTheyLeaveOut) {
  // The loop below unpacks the fields by position, so their order matters. The last one ends in an
  // underscore because `not` is a reserved word in C++.
  struct Durum {
    const char* ad;
    Sayfa ozet;
    const char* dil;
    const char* not_;
  };
  const Durum durumlar[] = {
      {"a bar line",
       {.ad = "Özet", .satirlar = {{"Ağırlığı bilinmeyen hammadde kalemi (dahil değil)", 1}}},
       "tr",
       "⚠ 1 hammadde kaleminin ağırlığı bilinmiyor, dahil değil"},
      {"both kinds, from an English report",
       {.ad = "Summary",
        .satirlar = {{"Bought items of unknown weight (not included)", 2},
                     {"Raw-material lines of unknown weight (not included)", 1}}},
       "en",
       "⚠ The weight of 2 bought items and 1 raw-material line is not known and not included"},
      {"bought items, in Turkish from an English report",
       {.ad = "Summary", .satirlar = {{"Bought items of unknown weight (not included)", 3}}},
       "tr",
       "⚠ 3 satınalma kaleminin ağırlığı bilinmiyor, dahil değil"},
  };
  // The language of the report and that of the quotation vary on their own, so the labels are
  // recognised in both and the note is written in the quotation's. The expected text ends with the
  // table, which makes the note its last row.
  for (const auto& [ad, ozet, dil, not_] : durumlar) {
    const std::vector<Sayfa> sayfalar{ozet};
    EXPECT_THAT(teklif_html(sayfalar, {}, kok, "", "EUR", {}, dil),
                HasSubstr(fmt::format("<tr><td colspan=\"2\" class=\"uyari\">{}</td></tr></table>", not_)))
        << ad;
  }
  // A report that counts no such items gets no note, not one with a 0 in it.
  EXPECT_THAT(teklif_html(rapor(), {}, kok, "", "EUR"), Not(HasSubstr("ağırlığı bilinmiyor")));
}

TEST_F(Teklif, EveryInputIsEscapedOnce) {
  // The text has every character that HTML escapes, both kinds of quotation mark included, since
  // some values end up inside attributes.
  const std::string k = "<script>&\"'";
  // Round brackets make eight cells of the same text. Braces would make a row of two cells, 8 and
  // the text.
  const Row satir(8, k);
  const std::vector<Sayfa> sayfalar{{.ad = "Özet", .satirlar = {{"Kök net ağırlık", k}}},
                                    {.ad = "Gantt", .satirlar = {{"Kişi", k}}},
                                    {.ad = "Hammadde Özet", .satirlar = {satir}},
                                    {.ad = "Satınalma", .ek_satirlar = {satir}}};
  // A raw "<script" would show a value that was not escaped, and "&amp;lt;" one that was escaped
  // twice.
  EXPECT_THAT(teklif_html(sayfalar, {k, k, k, k}, {k, k, k}, k, k, {k, 30, k, k, k, k}),
              AllOf(Not(HasSubstr("<script")), Not(HasSubstr("&amp;lt;")),
                    HasSubstr("<img src=\"&lt;script&gt;&amp;&quot;&#x27;\" alt=\"\"")));
}

TEST_F(Teklif, AnUnreadableTotalLeavesTheOldFileAlone) {
  const fs::path hedef = dir / "teklif.html";
  // A good file is written first, so that there is something to lose when the later calls fail.
  EXPECT_EQ(teklif_yaz(rapor(), {}, kok, "", "EUR", hedef), hedef);
  // One row has a text for its amount. The other has its 5 in the second cell and no fifth cell at
  // all.
  for (const Row& bozuk : {toplam("Kâr", "çok"), Row{"TOPLAM MALİYET", 5}}) {
    const std::vector<Sayfa> sayfalar{{.ad = "Teklif", .satirlar = {bozuk}}};
    EXPECT_THROW(teklif_yaz(sayfalar, {}, kok, "", "EUR", hedef), InvalidValue);
  }
  // The clock stands still, so building the document again gives the same text, and any byte
  // written by the failed calls would show.
  EXPECT_EQ(os::read_file(hedef), teklif_html(rapor(), {}, kok, "", "EUR"));
}

TEST(Kosullar, AValidityThatDoesNotReadIsThirtyDays) {
  // A number is cut to whole days, so 7.9 is 7, but a text has to be a whole number, so "7.5"
  // falls back to 30. Zero falls back too, while -2 is kept.
  const std::pair<Json, int> ornekler[] = {{45, 45}, {"45", 45}, {7.9, 7},    {-2, -2},
                                           {0, 30},  {"", 30},   {"7.5", 30}, {"abc", 30}};
  for (const auto& [yazilan, gun] : ornekler)
    EXPECT_EQ(kosullari_oku({{"gecerlilik_gun", yazilan}}).gecerlilik_gun, gun) << yazilan;
}

TEST(Girdiler, ARepeatedLabelKeepsItsPlaceAndLabourMustMatchWhole) {
  // The label is matched by its beginning. "Kişi z" holds its first place but takes its last
  // value, 3. If the repeat moved it to the end, "Kişi a" would be found first and give 2. The row
  // without a value is no answer.
  const Sayfa plan{.satirlar = {{"Kişi z", 1}, {"Kişi a", 2}, {"Kişi z", 3}, {"Kişi"}}};
  EXPECT_EQ(deger(kv(&plan), {"Yok", "Kişi"}), Cell(3));

  // The longer label must not overwrite the 5 with its 9, and a row of one cell that is no total
  // is passed over.
  const Sayfa teklif{.satirlar = {toplam("İşçilik", 5), toplam("İşçilik maliyeti", 9), {"kısa"}}};
  EXPECT_EQ(teklif_satirlari(&teklif).iscilik, 5);
}

TEST(Bicim, ATableTellsWholeNumbersRealsTextsAndGapsApart) {
  // The type of the cell decides, not its look: the integer has no decimals, the real has two, and
  // the text "5.0" is left as it is and not set as a number. The empty row makes no table row, and
  // there may be fewer headings than cells.
  const std::vector<Row> satirlar{{5, 5.0, "5.0", nullopt}, {}};
  EXPECT_EQ(tablo({"a<"}, satirlar).str(),
            "<table class=\"\"><thead><tr><th>a&lt;</th></tr></thead><tbody><tr><td class=\"sayi\">5</td>"
            "<td class=\"sayi\">5,00</td><td>5.0</td><td></td></tr></tbody></table>");
}

TEST(AgacKimlikleri, NameTheNearestRowOneLevelUp) {
  // Rows are named A, B, C in order, and each result reads level, position, number and parent's
  // number, with the position left empty here.
  const auto kimlikler = [](const Row& seviyeler) {
    std::vector<Row> satirlar;
    for (const Cell& seviye : seviyeler)
      satirlar.push_back({"", seviye, nullopt, std::string(1, 'A' + satirlar.size())});
    return agac_kimlikleri(satirlar);
  };
  // A missing level is 0, and a level may be an integer, a text or a real. D is back at level 1,
  // so its parent is A and not the nearer C.
  EXPECT_THAT(kimlikler({nullopt, 1, "2", 1.0}), ElementsAre("0||A|", "1||B|A", "2||C|B", "1||D|A"));
  // Level 3 has no row at level 2 above it, so C and D get no parent, not B or each other.
  EXPECT_THAT(kimlikler({0, 1, 3, 3}), ElementsAre("0||A|", "1||B|A", "3||C|", "3||D|C"));
  EXPECT_THAT(kimlikler({0, 1, -1, 2}), ElementsAre("0||A|", "1||B|A", "-1||C|", "2||D|C"));
  EXPECT_THROW(kimlikler({"bir"}), InvalidValue);
  // A row that ends before its number is an error, just as a level that is not a number is.
  EXPECT_THROW(agac_kimlikleri(std::vector<Row>{{"", 0, "10"}}), InvalidValue);
}

/// A product name of a length, printed on A4 by a browser.
class BasiliTeklif : public Teklif, public testing::WithParamInterface<std::size_t> {};

TEST_P(BasiliTeklif, HoldsEveryFigureWhateverTheNamesLength) {
  KokBilgisi uzun = kok;
  // One unbroken word gives the browser no space to wrap at, which is the hardest case for the
  // page's width. The letter Z lets the test count the name in the print.
  uzun.ad = std::string(GetParam(), 'Z');
  const auto sayfalar = test::printed_pages(teklif_html(rapor(), {.ad = "Atölye"}, uzun, "liste.xlsx", "EUR", {}));
  // Without a browser there are no pages to look at, and the test is skipped, not passed.
  if (!sayfalar) GTEST_SKIP() << "no headless Chromium";
  // pdftotext joins a word that a line break splits at its hyphen ("adam-" and "gün"), so labels are looked for in
  // pieces.
  const std::string basili = test::without_spaces(text::join(*sayfalar, ""));
  for (const char* rakam : {"Netağırlık(kg),1adet", "1.234,6", "Hammadde+satınalma(kg),4adet", "1.300,0",
                            "Üretimağırlığı", "300,0", "Gerekenadam", "gün,4adet", "4,0", "330,00EUR", "1.320,00EUR",
                            "600,00EUR", "%45.4", "1.100,00EUR", "12,739", "07.03.2025", "09.04.2025"})
    EXPECT_TRUE(text::contains(basili, rakam)) << rakam << " is not printed";
  // The name is wrapped on the paper, and none of it is lost.
  EXPECT_EQ(text::count(basili, "Z"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Adlar, BasiliTeklif, testing::Values(150, 314, 5000));

}  // namespace
}  // namespace morvel::quotedoc
