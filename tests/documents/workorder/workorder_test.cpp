// Every piece and every hour of a job stands on exactly one work order of its kind.
#include "documents/workorder/workorder.h"

#include <nlohmann/json.hpp>

#include "analysis/analiz/analiz.h"
#include "base/order.h"
#include "base/text.h"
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

class IsEmirleri : public test::FreshData {
 protected:
  void hesapla() {
    const auto profil = test::profil_yap();
    ha = analiz::analiz_et(urun.bom, profil, nullopt);
    op = operasyon::operasyon_hesapla(urun.bom, ha, profil, nullopt,
                                      depo::ayar_blogu("operasyon_ayarlari", json::null()));
  }

  std::vector<WorkorderSatiri> emirler(std::string_view operasyon) const {
    auto satirlar = is_emirleri(urun.bom, ha, op, cizim, nesting);
    std::erase_if(satirlar, [&](const WorkorderSatiri& s) { return s.operasyon != operasyon; });
    return satirlar;
  }

  /// The rows of one operation as "order part quantity material".
  std::vector<std::string> dokum(std::string_view operasyon) const {
    std::vector<std::string> metinler;
    for (const WorkorderSatiri& s : emirler(operasyon))
      metinler.push_back(text::join({s.is_emri, s.objekt_id, s.adet.to_text(), s.malzeme}, " "));
    return metinler;
  }

  test::UrunAgaci urun;
  Kalem& kok = urun.kok();
  analiz::HammaddeAnalizi ha;
  operasyon::OperasyonSonucu op;
  CizimHaritasi cizim;
  NestingAyari nesting;
};

TEST_F(IsEmirleri, CutGroupsAreThoseOfNestingThinnestFirst) {
  urun.sac(kok, {.objekt_id = "P1", .miktar = 2}, "Sac 10 mm - S235JR", 0.1);
  urun.sac(kok, {.objekt_id = "P2"}, "Sac 2 mm - S355J2", 0.1);
  urun.sac(kok, {.objekt_id = "P3"}, "Sac 2 mm - S235JR", 0.1);
  urun.sac(kok, {.objekt_id = "P1", .miktar = 3}, "Sac 10 mm - S235JR", 0.1);
  cizim = {{"P2", {{"CON", "p2.dxf"}, {"DXF", "x"}}}, {"P3", {{"CON", ""}, {"DXF", "≠rev: p3.dxf"}}}};
  hesapla();
  EXPECT_THAT(dokum("Kesim"), ElementsAre("K-K01 P2 1.0 2 mm Yapı çeliği", "K-K01 P3 1.0 2 mm Yapı çeliği",
                                          "K-K02 P1 5.0 10 mm Yapı çeliği"));
  EXPECT_THAT(order::distinct(emirler("Kesim"), &WorkorderSatiri::belge), ElementsAre("p2.dxf", "≠rev: p3.dxf", ""));

  nesting.kalite_birlestir = false;
  kok.objekt_id = "";
  EXPECT_THAT(dokum("Kesim"),
              ElementsAre("BOM-K01 P3 1.0 2 mm S235JR", "BOM-K02 P2 1.0 2 mm S355J2", "BOM-K03 P1 5.0 10 mm S235JR"));
}

TEST_F(IsEmirleri, TwoSheetLinesAndTwoRevisionsLoseNoPieceAndNoHour) {
  Kalem& parca = urun.sac(kok, {.objekt_id = "P1", .rev = "A", .miktar = 200}, "Sac 3 mm - S235JR", 0.5);
  urun.hammadde(parca, {.objekt_id = "H", .ad = "Sac 5 mm - S235JR", .miktar = 0.2, .birim = "M2"});
  urun.sac(kok, {.objekt_id = "P1", .rev = "B", .miktar = 100}, "Sac 3 mm - S235JR", 0.5);
  hesapla();
  EXPECT_THAT(dokum("Kesim"), ElementsAre("K-K01 P1 300.0 3 mm Yapı çeliği", "K-K02 P1 200.0 5 mm Yapı çeliği"));

  const auto kesim = emirler("Kesim");
  EXPECT_EQ(order::sum(kesim, [](const auto& s) { return s.adet.to_real(); }),
            order::sum(ha.sac_parcalar, &analiz::SacParca::adet));
  EXPECT_NEAR(kesim.at(0).saat.value(), op.saatler.kesim, 0.011);
  EXPECT_EQ(kesim.at(1).saat, nullopt);
}

TEST_F(IsEmirleri, ABentPartIsOrderedOnceWithAllItsPieces) {
  for (const double miktar : {2, 3, 4})
    urun.sac(kok, {.objekt_id = "P1", .ad = "Braket", .miktar = miktar}, "Sac 3 mm - S235JR", 0.1);
  urun.sac(kok, {.objekt_id = "P2"}, "Sac 3 mm - S235JR", 0.1);
  hesapla();
  const BukumBilgisi bukum{.var = true, .tahmini_sayi = 2};
  ha.sac_parcalar[1].bukum = ha.sac_parcalar[2].bukum = bukum;
  op.parcalar[0].bukum_saat = 0.45;
  cizim = {{"P1", {{"DRW", "p1.pdf"}}}};

  const auto satirlar = emirler("Büküm");
  ASSERT_EQ(satirlar.size(), 1);
  EXPECT_EQ(satirlar[0].satir(),
            (Row{"K-B01", "Büküm", bukum.ozet(), "P1", "Braket", 9, "3 mm S235JR", 0.45, "p1.pdf", bukum.ozet()}));
}

TEST_F(IsEmirleri, EachOccurrenceOfAGroupIsWeldedFromItsOwnMembers) {
  urun.satinalma(urun.montaj(kok, {.objekt_id = "G", .rev = "hazır", .miktar = 7}), {.objekt_id = "S"});
  for (const double miktar : {2, 3}) {
    Kalem& grup = urun.montaj(kok, {.objekt_id = "G", .ad = "Ayak", .miktar = miktar, .net_kg = 10});
    urun.parca(grup, {.objekt_id = "P", .ad = "Lama", .miktar = 4});
    urun.satinalma(grup, {.objekt_id = "S"});
    urun.hammadde(grup, {.objekt_id = "H", .ad = "Kaynak teli"});
  }
  hesapla();
  EXPECT_THAT(dokum("Kaynak"), ElementsAre("K-W01 G 2.0 20 kg üretim", "K-W01 P 8.0 üretim", "K-W01 S 2.0 satınalma",
                                           "K-W02 G 3.0 30 kg üretim", "K-W02 P 12.0 üretim", "K-W02 S 3.0 satınalma"));
  const auto kaynak = emirler("Kaynak");
  EXPECT_EQ(kaynak.at(0).not_, "2 alt parça");
  EXPECT_EQ(kaynak.at(1).ad, "    Lama");

  const auto satirlar = is_emirleri(urun.bom, ha, op);
  const auto ozet = workorder_ozeti(satirlar);
  EXPECT_EQ(ozet.at(1).satir(), (Row{"K-W02", "Kaynak", "G Ayak", 3, 18, 1.5}));
  EXPECT_EQ(order::sum(ozet, &WorkorderOzetSatiri::kalem), satirlar.size());
  EXPECT_EQ(satirlar.back().satir(),
            (Row{"K-M01", "Montaj", "K Ürün", "K", "Ürün", 1, "50 kg", 0.83, "", "G ×7; G ×2; G ×3"}));
}

TEST_F(IsEmirleri, EachCoatingOfMadeItemsIsOneOrder) {
  kok.kaplama = "RAL 7016";
  urun.parca(kok, {.objekt_id = "P1", .miktar = 2, .net_kg = 1.5, .kaplama = "RAL 7016"});
  urun.montaj(kok, {.objekt_id = "G", .kaplama = "Galvaniz"});
  urun.parca(kok, {.objekt_id = "P1", .miktar = 3, .kaplama = " RAL 7016\t"});
  urun.parca(kok, {.objekt_id = "P2", .kaplama = " "});
  urun.satinalma(kok, {.objekt_id = text::repeat("ş", 300), .kaplama = "Galvaniz"});
  hesapla();
  EXPECT_THAT(dokum("Boya / Kaplama"), ElementsAre("K-P01 P1 5.0 1.5 kg/adet", "K-P02 G 1.0 0 kg/adet"));
  EXPECT_EQ(text::length(emirler("Montaj").at(0).not_), 200);
}

TEST(IsEmriBaskisi, GathersTheRowsOfAnOrderOnOnePage) {
  const test::FixedClock clock;
  const std::vector<WorkorderSatiri> satirlar{{"A", "Kesim", "3 mm", "P1", "Yan", 4, "m", 0.5, "p1.dxf", "n"},
                                              {"B", "Büküm", "2 büküm", "P2", "Alt"},
                                              {"A", "Başka", "başka", "P3", "Üst", 4.0, "m", 0.25}};
  const std::string belge = workorder_html(satirlar, {}, {.objekt_id = "K", .ad = "Ürün"}, "11.03.2025");
  EXPECT_EQ(text::count(belge, "<section"), 2);
  for (const char* parca : {
           "<h1>İŞ EMRİ A</h1><div class=\"alt\">Kesim · 3 mm</div>",
           "<b>Brevit</b><br>K rev  · Ürün<br>Tarih: 10.03.2025 · Plan başlangıcı: 11.03.2025</div>",
           "<td class='sayi'>4</td><td>m</td><td class='sayi'>0.50</td><td>p1.dxf</td><td>n</td></tr><tr><td>P3</td>"
           "<td>Üst</td><td class='sayi'>4.0</td>",
           "<td>Alt</td><td class='sayi'></td><td></td><td class='sayi'></td>",
           "süre</td><td class=\"sayi\">0.75<",
           "süre</td><td class=\"sayi\">0.00<",
       })
    EXPECT_THAT(belge, HasSubstr(parca));
  EXPECT_THAT(workorder_html({}, {}, {}), EndsWith("</button></body></html>"));
}

TEST(IsEmriBaskisi, EscapesEveryInput) {
  const std::string k = "<script>&\"'";
  const std::vector<WorkorderSatiri> satirlar{{k, k, k, k, k, k, k, 1, k, k}};
  EXPECT_THAT(workorder_html(satirlar, {k, k, k, k}, {k, k, k}, k),
              AllOf(Not(HasSubstr("<script")), Not(HasSubstr("&amp;lt;"))));
}

}  // namespace
}  // namespace morvel::workorder
