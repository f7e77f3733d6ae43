// Every piece and every hour of a job stands on exactly one work order of its kind.
#include "documents/workorder/workorder.h"

#include <nlohmann/json.hpp>

#include <regex>

#include "analysis/analiz/analiz.h"
#include "base/number.h"
#include "base/order.h"
#include "base/text.h"
#include "model/nestkayit/nestkayit.h"
#include "services/depo/depo.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/liste/liste.h"
#include "support/urun/urun.h"

namespace morvel::workorder {
namespace {

using std::nullopt;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// Each test fills urun, calls hesapla for the analysis and the costing, then reads rows through
// emirler or dokum. Rows are built anew at every such call, so a change to cizim, nesting or a
// field of kok made after hesapla shows in the next rows, while ha and op stay as last calculated.
class IsEmirleri : public test::FreshData {
 protected:
  // The analysis comes first because the costing takes ha as input.
  void hesapla(const std::vector<operasyon::LevhaGrubu>& levhalar = {}) {
    ha = analiz::analiz_et(urun.bom, profil, nullopt);
    sureleri_hesapla(levhalar);
  }

  /// The costing of the analysis as it stands.
  void sureleri_hesapla(const std::vector<operasyon::LevhaGrubu>& levhalar = {}) {
    // Costing without a new analysis lets a test edit ha by hand first. Calling hesapla instead
    // would overwrite those edits.
    op = operasyon::operasyon_hesapla(urun.bom, ha, profil, nullopt,
                                      depo::ayar_blogu("operasyon_ayarlari", json::null()), levhalar);
  }

  /// The planned hours of one operation, over all its orders.
  double saat(std::string_view operasyon) const {
    // A row without hours counts as zero, so the sum never fails on an unplanned row.
    return order::sum(emirler(operasyon), [](const WorkorderSatiri& s) { return s.saat.value_or(0); });
  }

  std::vector<WorkorderSatiri> emirler(std::string_view operasyon) const {
    auto satirlar = is_emirleri(urun.bom, ha, op, cizim, nesting);
    // Erasing keeps the order of the remaining rows, so the expectations on dokum also check how
    // the orders and their rows are sorted.
    std::erase_if(satirlar, [&](const WorkorderSatiri& s) { return s.operasyon != operasyon; });
    return satirlar;
  }

  /// The rows of one operation as "order part quantity material".
  std::vector<std::string> dokum(std::string_view operasyon) const {
    std::vector<std::string> metinler;
    // A row without a part number leaves two blanks and a missing quantity prints as None, as in
    // "K-K01  None 3 mm Yapı çeliği".
    for (const WorkorderSatiri& s : emirler(operasyon))
      metinler.push_back(text::join({s.is_emri, s.objekt_id, s.adet.to_text(), s.malzeme}, " "));
    return metinler;
  }

  const profil::Profil profil = test::profil_yap();
  test::UrunAgaci urun;
  // Refers to the root inside urun, so it must be declared after it: members are initialised in
  // the order of their declaration.
  Kalem& kok = urun.kok();
  analiz::HammaddeAnalizi ha;
  operasyon::OperasyonSonucu op;
  CizimHaritasi cizim;
  NestingAyari nesting;
};

TEST_F(IsEmirleri, CutGroupsAreThoseOfNestingThinnestFirst) {
  // P1 is listed twice in the same sheet, with 2 and 3 pieces, and must come out as one row of 5.
  // It is added first, yet its 10 mm order is numbered after the 2 mm one.
  urun.sac(kok, {.objekt_id = "P1", .miktar = 2}, "Sac 10 mm - S235JR", 0.1);
  urun.sac(kok, {.objekt_id = "P2"}, "Sac 2 mm - S355J2", 0.1);
  urun.sac(kok, {.objekt_id = "P3"}, "Sac 2 mm - S235JR", 0.1);
  urun.sac(kok, {.objekt_id = "P1", .miktar = 3}, "Sac 10 mm - S235JR", 0.1);
  // P2 has both kinds of drawing and gets the CON one. P3's CON entry is empty, so its DXF entry
  // is used, and P1 has no drawing, which gives an empty document.
  cizim = {{"P2", {{"CON", "p2.dxf"}, {"DXF", "x"}}}, {"P3", {{"CON", ""}, {"DXF", "≠rev: p3.dxf"}}}};
  hesapla();
  EXPECT_THAT(dokum("Kesim"), ElementsAre("K-K01 P2 1 2 mm Yapı çeliği", "K-K01 P3 1 2 mm Yapı çeliği",
                                          "K-K02 P1 5 10 mm Yapı çeliği"));
  EXPECT_THAT(order::distinct(emirler("Kesim"), &WorkorderSatiri::belge), ElementsAre("p2.dxf", "≠rev: p3.dxf", ""));

  // With the qualities kept apart, the two 2 mm parts no longer share an order: S235JR becomes K01
  // and S355J2 becomes K02, which moves the 10 mm order to K03.
  nesting.kalite_birlestir = false;
  // With an empty root number the order numbers begin with BOM instead.
  kok.objekt_id = "";
  EXPECT_THAT(dokum("Kesim"),
              ElementsAre("BOM-K01 P3 1 2 mm S235JR", "BOM-K02 P2 1 2 mm S355J2", "BOM-K03 P1 5 10 mm S235JR"));
}

TEST_F(IsEmirleri, TwoSheetLinesAndTwoRevisionsLoseNoPieceAndNoHour) {
  // Revision A is made from two sheets, 3 mm and 5 mm, and each of its 200 pieces must be cut from
  // both.
  Kalem& parca = urun.sac(kok, {.objekt_id = "P1", .rev = "A", .miktar = 200}, "Sac 3 mm - S235JR", 0.5);
  urun.hammadde(parca, {.objekt_id = "H", .ad = "Sac 5 mm - S235JR", .miktar = 0.2, .birim = "M2"});
  urun.sac(kok, {.objekt_id = "P1", .rev = "B", .miktar = 100}, "Sac 3 mm - S235JR", 0.5);
  hesapla();
  // The 3 mm order joins both revisions, 200 + 100 = 300, while the 5 mm order holds only the 200
  // of revision A.
  EXPECT_THAT(dokum("Kesim"), ElementsAre("K-K01 P1 300 3 mm Yapı çeliği", "K-K02 P1 200 5 mm Yapı çeliği"));

  const auto kesim = emirler("Kesim");
  // Compares the pieces on the orders with those of the sheet lines, 300 + 200 = 500, so that
  // joining rows can neither drop nor double a piece.
  EXPECT_EQ(order::sum(kesim, [](const auto& s) { return s.adet.to_real(); }),
            order::sum(ha.sac_parcalar, &analiz::SacParca::adet));
  // Each sheet line's hours stand on the order that cuts it, and together they are what the costing charges.
  EXPECT_EQ(kesim.at(1).saat, num::round(op.sac_saatleri.at(1).kesim, 2));
  // The equality above would also hold if both figures were zero.
  EXPECT_GT(kesim.at(1).saat.value(), 0);
  // The tolerance is far below a hundredth, so the hours rounded row by row must still add up to
  // the costing's total.
  EXPECT_NEAR(saat("Kesim"), op.saatler.kesim, 1e-9);
}

TEST_F(IsEmirleri, OrdersPlanTheHoursThatTheCostingCharges) {
  // A and B lie inside this coated group and C outside it, which separates hours charged to a
  // group from hours charged to a single part.
  Kalem& grup = urun.montaj(kok, {.objekt_id = "G", .ad = "Şase", .net_kg = 41, .kaplama = "RAL 5010"});
  urun.sac(grup, {.objekt_id = "A", .miktar = 2}, "Sac 3 mm - S235JR", 0.4);
  urun.sac(grup, {.objekt_id = "B"}, "Sac 10 mm - S235JR", 0.9);
  urun.sac(kok, {.objekt_id = "C"}, "Sac 3 mm - S235JR", 0.6);
  urun.satinalma(urun.montaj(kok, {.objekt_id = "S", .net_kg = 12}), {});
  // The sheet groups give thickness, material and number of sheets: one sheet of 3 mm and two of
  // 10 mm.
  hesapla({{3, YAPI_CELIGI, 1}, {10, YAPI_CELIGI, 2}});
  // Rounded together, the hours of each operation add up to the costing's figure to the hundredth.
  for (const auto& [islem, saatler] : {std::pair{"Kesim", op.saatler.kesim},
                                       {"Kaynak", op.saatler.kaynak},
                                       {"Boya / Kaplama", op.saatler.boya},
                                       {"Montaj", op.saatler.montaj}}) {
    // An operation without hours would pass the comparison below without testing anything.
    EXPECT_GT(saatler, 0) << islem;
    EXPECT_NEAR(saat(islem), saatler, 1e-9) << islem;
  }

  // Loading the sheets is cutting time on no part; a welded group is painted with its sheets.
  EXPECT_THAT(dokum("Kesim"),
              ElementsAre("K-K01 A 2 3 mm Yapı çeliği", "K-K01 C 1 3 mm Yapı çeliği", "K-K01  None 3 mm Yapı çeliği",
                          "K-K02 B 1 10 mm Yapı çeliği", "K-K02  None 10 mm Yapı çeliği"));
  // The sheet loading row closes its order, with no part number and no quantity, and names the
  // number of sheets in its note.
  EXPECT_EQ(emirler("Kesim").back().satir(), (Row{"K-K02", "Kesim", "10 mm Yapı çeliği", "", "Levha hazırlığı", nullopt,
                                                  "10 mm Yapı çeliği", 0.17, "", "2 levha"}));
  const auto boya = emirler("Boya / Kaplama");
  ASSERT_EQ(boya.size(), 2);
  EXPECT_EQ(boya[0].objekt_id, "G");
  EXPECT_EQ(boya[0].saat, num::round(op.sac_saatleri[0].boya + op.sac_saatleri[1].boya, 2));
  EXPECT_EQ(boya[1].grup, "Kaplama belirtilmemiş");
  EXPECT_EQ(boya[1].saat, num::round(op.sac_saatleri[2].boya, 2));

  // A part in no coated group takes the product's coating.
  kok.kaplama = "RAL 7016";
  // The coating was set after hesapla, so only the rows change. C gets an order of its own because
  // G keeps RAL 5010 and the two coatings differ.
  EXPECT_THAT(dokum("Boya / Kaplama"), ElementsAre("K-P01 G 1 41 kg/adet", "K-P02 C 1 0 kg/adet"));
  EXPECT_EQ(emirler("Boya / Kaplama")[1].grup, "Kaplama RAL 7016");
}

TEST_F(IsEmirleri, RowsOfOneNumberInTwoThicknessesAreTwoPartsInEveryOrder) {
  kok.kaplama = "RAL 5010";
  // Number and revision are the same in both rows and only the thickness differs, so a key without
  // the thickness would join them into one part of 3 pieces.
  urun.sac(kok, {.objekt_id = "P-1", .rev = "A", .miktar = 2}, "Sac 3 mm - S235JR", 0.3);
  urun.sac(kok, {.objekt_id = "P-1", .rev = "A"}, "Sac 10 mm - S235JR", 0.3);
  hesapla();
  ASSERT_EQ(op.parcalar.size(), 2U);
  EXPECT_EQ(op.parcalar[0].kalinlik, 3);
  EXPECT_EQ(op.parcalar[1].kalinlik, 10);
  EXPECT_THAT(dokum("Kesim"), ElementsAre("K-K01 P-1 2 3 mm Yapı çeliği", "K-K02 P-1 1 10 mm Yapı çeliği"));
  EXPECT_THAT(dokum("Boya / Kaplama"),
              ElementsAre(testing::StartsWith("K-P01 P-1 2"), testing::StartsWith("K-P01 P-1 1")));
  // The tolerance is half a hundredth, the most by which rounding one figure to two places can
  // move it.
  EXPECT_NEAR(saat("Boya / Kaplama"), op.saatler.boya, 0.005);
}

TEST_F(IsEmirleri, ABentPartIsOrderedOnceWithAllItsPieces) {
  for (const double miktar : {2, 3, 4})
    urun.sac(kok, {.objekt_id = "P1", .ad = "Braket", .miktar = miktar}, "Sac 3 mm - S235JR", 0.1);
  urun.sac(kok, {.objekt_id = "P2"}, "Sac 3 mm - S235JR", 0.1);
  hesapla();
  const BukumBilgisi bukum{.var = true, .tahmini_sayi = 2};
  ha.sac_parcalar[1].bukum = ha.sac_parcalar[2].bukum = ha.sac_parcalar[3].bukum = bukum;
  // Only the costing is repeated, because a new analysis would discard the bends just set.
  sureleri_hesapla();
  cizim = {{"P1", {{"DRW", "p1.pdf"}}}};

  // The costing bends a part as its first line says, so P1 is charged nothing.
  const auto satirlar = emirler("Büküm");
  ASSERT_EQ(satirlar.size(), 2);
  // P1 still gets an order, for all 2 + 3 + 4 = 9 pieces, but with 0.0 hours.
  EXPECT_EQ(satirlar[0].satir(),
            (Row{"K-B01", "Büküm", bukum.ozet(), "P1", "Braket", 9, "3 mm S235JR", 0.0, "p1.pdf", bukum.ozet()}));
  // P2 carries all the bending hours, so the costing's total is also 0.05.
  EXPECT_EQ(satirlar[1].saat, 0.05);
  EXPECT_NEAR(saat("Büküm"), op.saatler.bukum, 1e-12);
}

TEST_F(IsEmirleri, EachOccurrenceOfAGroupIsWeldedFromItsOwnMembers) {
  // This G holds nothing but a bought part, so it gets no welding order and appears only in the
  // final assembly.
  urun.satinalma(urun.montaj(kok, {.objekt_id = "G", .rev = "hazır", .miktar = 7}), {.objekt_id = "S"});
  for (const double miktar : {2, 3}) {
    Kalem& grup = urun.montaj(kok, {.objekt_id = "G", .ad = "Ayak", .miktar = miktar, .net_kg = 10});
    urun.parca(grup, {.objekt_id = "P", .ad = "Lama", .miktar = 4});
    urun.satinalma(grup, {.objekt_id = "S"});
    urun.hammadde(grup, {.objekt_id = "H", .ad = "Kaynak teli"});
  }
  hesapla();
  // Quantities are multiplied through the group: 4 P in each G give 8 for two groups and 12 for
  // three, and the weight is 2 × 10 or 3 × 10 kg. The welding wire H gets no row.
  EXPECT_THAT(dokum("Kaynak"), ElementsAre("K-W01 G 2 20 kg üretim", "K-W01 P 8 üretim", "K-W01 S 2 satınalma",
                                           "K-W02 G 3 30 kg üretim", "K-W02 P 12 üretim", "K-W02 S 3 satınalma"));
  const auto kaynak = emirler("Kaynak");
  EXPECT_EQ(kaynak.at(0).not_, "2 alt parça");
  // The four blanks before the name set a member in under its group.
  EXPECT_EQ(kaynak.at(1).ad, "    Lama");

  const auto satirlar = is_emirleri(urun.bom, ha, op);
  const auto ozet = workorder_ozeti(satirlar);
  // Three rows with 3 + 12 + 3 = 18 pieces.
  EXPECT_EQ(ozet.at(1).satir(), (Row{"K-W02", "Kaynak", "G Ayak", 3, 18, 1.5}));
  // The row counts of the summary add up to all rows, so no row is left out or counted in two
  // orders.
  EXPECT_EQ(order::sum(ozet, &WorkorderOzetSatiri::kalem), satirlar.size());
  // Stops the test here if there are too few rows, since reading the last but one would otherwise
  // go outside the vector.
  ASSERT_GE(satirlar.size(), 2u);
  EXPECT_EQ(satirlar.end()[-2].satir(),
            (Row{"K-M01", "Montaj", "K Ürün", "K", "Ürün", 1, "50 kg", 0.83, "", "G ×7; G ×2; G ×3"}));
  // The group of bought parts is assembled in the final assembly, with the hours that it is charged.
  EXPECT_EQ(satirlar.back().satir(),
            (Row{"K-M01", "Montaj", "K Ürün", "G", "    ", 7, "satınalma grubu", 0.0, "", ""}));
}

// Under --dil en the printed orders are English: their own words and those that the engine wrote into the rows
// (operations, groups, sheet loading, notes), while the list's names stay as the list wrote them.
TEST_F(IsEmirleri, PrintedInEnglishEveryWordOfTheEngineIsEnglish) {
  // Fixes today's date, which the page prints as 10.03.2025. The planned start is passed in
  // separately.
  const test::FixedClock clock;
  Kalem& grup = urun.montaj(kok, {.objekt_id = "G", .ad = "Şase", .net_kg = 41, .kaplama = "RAL 5010"});
  urun.sac(grup, {.objekt_id = "A", .miktar = 2}, "Sac 3 mm - S235JR", 0.4);
  urun.parca(grup, {.objekt_id = "P", .ad = "Lama", .miktar = 4});
  urun.sac(kok, {.objekt_id = "C"}, "Sac 3 mm - S235JR", 0.6);
  urun.satinalma(urun.montaj(kok, {.objekt_id = "S", .net_kg = 12}), {});
  // One loaded sheet adds a sheet loading row, so its wording is checked too.
  hesapla({{3, YAPI_CELIGI, 1}});
  const auto satirlar = is_emirleri(urun.bom, ha, op, cizim, nesting);
  const KokBilgisi bilgi{.objekt_id = "K", .ad = "Ürün"};

  std::string belge = workorder_html(satirlar, {}, bilgi, "11.03.2025", "en");
  EXPECT_THAT(belge,
              AllOf(HasSubstr("<html lang=\"en\">"), HasSubstr("<h1>WORK ORDER K-K01</h1>"),
                    HasSubstr("Total planned time"), HasSubstr("<th>Part no</th>"), HasSubstr("Date: 10.03.2025")));
  for (const char* listenin : {"Şase", "Ürün", "Lama"}) {
    // Names from the list may keep their Turkish letters and are cut out before the search. Each
    // erase shifts the text, so the search begins again from the front.
    for (auto at = belge.find(listenin); at != std::string::npos; at = belge.find(listenin))
      belge.erase(at, std::string_view(listenin).size());
  }
  const std::regex turkce("Ç|ç|Ğ|ğ|İ|ı|Ö|ö|Ş|ş|Ü|ü");  // Letters of more than one byte.
  // Each hit is reported with up to 60 bytes before it. The lower bound of zero keeps a hit near
  // the start from giving a negative position.
  for (auto at = std::sregex_iterator(belge.begin(), belge.end(), turkce); at != std::sregex_iterator(); ++at)
    ADD_FAILURE() << belge.substr(std::max<std::ptrdiff_t>(0, at->position() - 60), 100);
  // In Turkish the document is as it was.
  EXPECT_THAT(
      workorder_html(satirlar, {}, bilgi, "11.03.2025"),
      AllOf(HasSubstr("<html lang=\"tr\">"), HasSubstr("<h1>İŞ EMRİ K-K01</h1>"), HasSubstr("Toplam planlanan süre")));
}

TEST_F(IsEmirleri, EachCoatingOfMadeItemsIsOneOrder) {
  kok.kaplama = "RAL 7016";
  urun.parca(kok, {.objekt_id = "P1", .miktar = 2, .net_kg = 1.5, .kaplama = "RAL 7016"});
  urun.montaj(kok, {.objekt_id = "G", .kaplama = "Galvaniz"});
  // The blank and the tab around the coating are ignored, so these 3 pieces join the 2 above on
  // one row of 5.
  urun.parca(kok, {.objekt_id = "P1", .miktar = 3, .kaplama = " RAL 7016\t"});
  // P2's coating is only a blank. It gets no painting row, although the root is coated.
  urun.parca(kok, {.objekt_id = "P2", .kaplama = " "});
  // A bought part gets no painting row even with a coating. Its number of 300 letters drives the
  // assembly note past its limit, so that the cut to 200 can be checked.
  urun.satinalma(kok, {.objekt_id = text::repeat("ş", 300), .kaplama = "Galvaniz"});
  hesapla();
  EXPECT_THAT(dokum("Boya / Kaplama"), ElementsAre("K-P01 P1 5 1.5 kg/adet", "K-P02 G 1 0 kg/adet"));
  EXPECT_EQ(text::length(emirler("Montaj").at(0).not_), 200);
}

TEST(IsEmriOzeti, SumsEachOrderOverAllItsRowsWhereverTheyStand) {
  // Order A stands in rows 1, 3 and 4, with B between them. Its sums are 2 + 3 + 1.5 = 6.5 pieces
  // and 0.5 + 0.25 = 0.75 hours, and its operation and group are those of its first row, not
  // "Başka".
  const std::vector<WorkorderSatiri> satirlar{{"A", "Kesim", "3 mm", "P1", "Yan", 2, "m", 0.5},
                                              {"B", "Büküm", "2 büküm", "P2", "Alt", 1},
                                              {"A", "Başka", "başka", "P3", "Üst", 3, "m", 0.25},
                                              {"A", "Kesim", "3 mm", "P4", "Alt", 1.5}};
  std::vector<Row> ozet;
  for (const WorkorderOzetSatiri& satir : workorder_ozeti(satirlar)) ozet.push_back(satir.satir());
  EXPECT_THAT(ozet, ElementsAre(Row{"A", "Kesim", "3 mm", 3, 6.5, 0.75}, Row{"B", "Büküm", "2 büküm", 1, 1.0, 0.0}));
}

TEST(IsEmriBaskisi, GathersTheRowsOfAnOrderOnOnePage) {
  const test::FixedClock clock;
  // The quantity 4 must print as "4" and 4.0 as "4.0". The row of B has neither quantity nor
  // hours, which must give empty cells but a total of 0.00.
  const std::vector<WorkorderSatiri> satirlar{{"A", "Kesim", "3 mm", "P1", "Yan", 4, "m", 0.5, "p1.dxf", "n"},
                                              {"B", "Büküm", "2 büküm", "P2", "Alt"},
                                              {"A", "Başka", "başka", "P3", "Üst", 4.0, "m", 0.25}};
  const std::string belge = workorder_html(satirlar, {}, {.objekt_id = "K", .ad = "Ürün"}, "11.03.2025");
  EXPECT_EQ(text::count(belge, "<section"), 2);
  for (const char* parca : {
           "<h1>İŞ EMRİ A</h1><div class=\"alt\">Kesim · 3 mm</div>",
           "<b>Firma adı ayarlanmadı</b><br>K rev  · Ürün<br>Tarih: 10.03.2025 · Plan başlangıcı: 11.03.2025</div>",
           "<td class='sayi'>4</td><td>m</td><td class='sayi'>0.50</td><td>p1.dxf</td><td>n</td></tr><tr><td>P3</td>"
           "<td>Üst</td><td class='sayi'>4.0</td>",
           "<td>Alt</td><td class='sayi'></td><td></td><td class='sayi'></td>",
           "süre</td><td class=\"sayi\">0.75<",
           "süre</td><td class=\"sayi\">0.00<",
       })
    EXPECT_THAT(belge, HasSubstr(parca));
  // Without rows there is no section at all, so the page ends right after the button.
  EXPECT_THAT(workorder_html({}, {}, {}), EndsWith("</button></body></html>"));
}

TEST(IsEmriBaskisi, EscapesEveryInput) {
  const std::string k = "<script>&\"'";
  // The same hostile text goes into each text field, so a single field printed raw would show up.
  const std::vector<WorkorderSatiri> satirlar{{k, k, k, k, k, k, k, 1, k, k}};
  // The second condition catches text that was escaped twice, where the & of an entity has itself
  // become an entity.
  EXPECT_THAT(workorder_html(satirlar, {k, k, k, k}, {k, k, k}, k),
              AllOf(Not(HasSubstr("<script")), Not(HasSubstr("&amp;lt;"))));
}

}  // namespace
}  // namespace morvel::workorder
