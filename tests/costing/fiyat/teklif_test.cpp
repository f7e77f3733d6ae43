// The quotation and its table.
#include <nlohmann/json.hpp>

#include "analysis/analiz/analiz.h"
#include "base/number.h"
#include "base/text.h"
#include "costing/fiyat/fiyat.h"
#include "support/common/expect.h"
#include "support/liste/liste.h"
#include "support/urun/urun.h"

namespace morvel::fiyat {
namespace {

// Prices a product tree and checks the quotation's amounts, its table and its lists of items
// without a usable price. A test fills the tree, teklif analyses it and hands it to teklif_hesapla
// with a JSON price list and a labour cost, and teklif_tablosu lays out the result. The table
// takes the parameters and the number of products again, so a test passes it the same ones that
// the calculation used. Expected rows are compared cell by cell, with the empty value below for
// cells that hold nothing.
constexpr auto _ = std::nullopt;

// The tree is analysed afresh on each call, so a test may add parts to it and ask again. The
// labour is an amount of money that goes into the direct cost as it is.
TeklifSonucu teklif(Bom& bom, std::string_view fiyatlar, const TeklifParametreleri& p = {}, double iscilik = 0) {
  return teklif_hesapla(bom, analiz::analiz_et(bom, test::profil_yap(), std::nullopt), json::parse(fiyatlar), iscilik,
                        p);
}

TEST(Teklif, AStainlessSheetUnderTheSteelRowIsNamedUnpriced) {
  test::UrunAgaci urun;
  urun.sac(urun.kok(), {}, "Sac 2 mm - S235JR", 0.5, 10);
  urun.sac(urun.kok(), {}, "Sac 2 mm - AISI 304", 0.5, 10);
  const TeklifSonucu sonuc = teklif(urun.bom, R"({"hammadde": [{"tur": "Sac", "fiyat_kg": 1.1}]})");

  // The row without a grade prices the S235JR only. The stainless sheet adds nothing to the total,
  // so it has to be named, or the 5 kg at 1.1 would pass for the whole material cost.
  EXPECT_EQ(sonuc.fiyatsiz_hammadde, std::vector<std::string>{"Sac 2 mm AISI 304"});
  ASSERT_EQ(sonuc.hammadde.size(), 2u);
  for (const HammaddeTutari& satir : sonuc.hammadde) {
    EXPECT_EQ(satir.kaynak, satir.kalite == "S235JR" ? "tür" : FIYAT_YOK) << satir.ad();
  }
  EXPECT_GT(sonuc.hammadde_tutar, 0);
}

TEST(Teklif, EveryLineMultipliesOutAsItIsShown) {
  test::UrunAgaci urun;
  urun.sac(urun.kok(), {}, "Sac 2 mm - S235JR", 0.52273, 10);        // 5.2273 kg at 1.1
  urun.cubuk(urun.kok(), {}, "Lama 40x10 mm - S235JR", 1884, 3.14);  // 1.884 m at 8
  urun.satinalma(urun.kok(), {.objekt_id = "C", .ad = "Cıvata", .miktar = 3});
  const TeklifParametreleri p{.genel_gider_orani = 12, .kar_marji = 18};
  const TeklifSonucu sonuc = teklif(urun.bom, R"({
      "hammadde": [{"tur": "Sac", "fiyat_kg": 1.1}, {"tur": "Lama", "kesit": "40x10", "fiyat_m": 8}],
      "satinalma": [{"objekt_id": "C", "fiyat_adet": 0.333}]})",
                                    p, /*iscilik=*/10);

  int satirlar = 0;
  for (const Row& satir : teklif_tablosu(sonuc, p, 1)) {
    // Only priced lines have a number both as quantity and as unit price. Headings, blank rows,
    // sums and the labour row are skipped.
    if (satir.size() < 5 || !satir[1].is_number() || !satir[3].is_number()) continue;
    ++satirlar;
    // The amount has to follow from the rounded quantity in the row: 1.884 m at 8 gives 15.07, and
    // 3 pieces at 0.333 give 1.00.
    EXPECT_EQ(num::round(satir[1].to_real() * satir[3].to_real(), 2), satir[4].to_real()) << satir[0].to_text();
  }
  // Makes sure that the filter above let the two materials and the bought part through; with no
  // row left the loop would prove nothing.
  EXPECT_EQ(satirlar, 3);
  // The bar comes first although it was added second. Quantities keep three decimals, so 5.2273 kg
  // becomes 5.227.
  EXPECT_EQ(sonuc.hammadde.at(0).miktar, 1.884);
  EXPECT_EQ(sonuc.hammadde.at(1).miktar, 5.227);
}

TEST(Teklif, OverheadGoesOnTheDirectCostAndMarginOnBoth) {
  test::UrunAgaci urun(/*kok_adedi=*/2);
  // The root's own weight counts before that of its children: packing and freight are charged on 2
  // × 5 = 10 kg, although the sheet alone comes to 20 kg.
  urun.kok().net_kg = 5;
  urun.sac(urun.kok(), {}, "Sac 2 mm - S235JR", 1, 10);
  urun.cubuk(urun.kok(), {}, "Lama 40x10 mm - S235JR", 2500, 3);
  urun.satinalma(urun.kok(), {.objekt_id = "C", .ad = "Cıvata", .miktar = 2});
  // The same number under another name stays a line of its own. The price record has no name, so
  // it prices both.
  urun.satinalma(urun.kok(), {.objekt_id = "C", .ad = "Başka ad", .miktar = 3});
  // This extra purchase is for the whole order: its 2 pieces are not multiplied by the two
  // products, unlike the bought parts above, whose 2 and 3 become 4 and 6.
  urun.bom.satinalma_ek = {{.kod = "E", .ad = "Boya", .adet = 2, .fiyat_adet = 2.5}};
  const TeklifParametreleri p{
      .genel_gider_orani = 10, .kar_marji = 20, .ambalaj_fiyat_kg = 0.5, .nakliye_fiyat_kg = 0.5};

  const TeklifSonucu sonuc = teklif(urun.bom, R"({
      "hammadde": [{"tur": "Sac", "fiyat_kg": 2}, {"tur": "Lama", "kesit": "40x10", "fiyat_kg": 9, "fiyat_m": 4}],
      "satinalma": [{"objekt_id": "C", "fiyat_adet": 2}]})",
                                    p, /*iscilik=*/5);

  // The bar has both prices and is charged by the metre: 2.5 m × 2 products × 4 = 20. Direct cost
  // is 60 + 25 + 5 + 5 + 5 = 100. The overhead of 10% makes it 110, the margin of 20% is taken on
  // that sum and gives 22, and 132 over two products is 66 each.
  EXPECT_EQ(teklif_tablosu(sonuc, p, 2),
            (std::vector<Row>{
                {"HAMMADDE", _, _, _, _, ""},
                {"Lama 40x10 S235JR", 5, "m", 4, 20, "tür+kesit (m)"},
                {"Sac 2 mm S235JR", 20, "kg", 2, 40, "tür"},
                {"Hammadde toplamı", _, _, _, 60, ""},
                {},
                {"SATINALMA", _, _, _, _, ""},
                {"C Cıvata", 4, "PC", 2, 8, ""},
                {"C Başka ad", 6, "PC", 2, 12, ""},
                {"E Boya", 2, "PC", 2.5, 5, ""},
                {"Satınalma toplamı", _, _, _, 25, ""},
                {},
                {"İşçilik", _, _, _, 5, "adam-gün × adam-gün maliyeti"},
                {"Ambalaj", 10, "kg", 0.5, 5, "toplam ağırlık × para/kg"},
                {"Nakliye", 10, "kg", 0.5, 5, "toplam ağırlık × para/kg"},
                {"Direkt maliyet", _, _, _, 100, "hammadde + satınalma + işçilik + ambalaj/nakliye"},
                {"Genel gider (%10)", _, _, _, 10, ""},
                {"TOPLAM MALİYET", _, _, _, 110, "EUR"},
                {"Kâr (%20)", _, _, _, 22, ""},
                {"TEKLİF FİYATI", _, _, _, 132, "EUR"},
                {"Teklif fiyatı / adet", _, _, _, 66, "2 adet"},
            }));
}

/// A customer multiplies the unit price by the quantity: the total is that product to the cent, however many.
TEST(Teklif, TheTotalOfSeveralProductsIsTheirUnitPriceTimesTheirNumber) {
  for (const double adet : {2.0, 3.0, 7.0, 10.0, 1000.0, 12345.0}) {
    test::UrunAgaci urun(adet);
    urun.sac(urun.kok(), {}, "Sac 2 mm - S235JR", 0.52273, 10);
    // The odd weight and a labour cost of a third leave amounts that do not end at the cent, so
    // the rounding matters.
    const TeklifParametreleri p{.genel_gider_orani = 12, .kar_marji = 18};
    const TeklifSonucu sonuc = teklif(urun.bom, R"({"hammadde": [{"tur": "Sac", "fiyat_kg": 1.1}]})", p, 1.0 / 3);
    const std::vector<Row> tablo = teklif_tablosu(sonuc, p, adet);
    const auto tutari = [&](std::string_view kalem) {
      const auto satir = std::ranges::find_if(tablo, [&](const Row& r) { return !r.empty() && r[0] == kalem; });
      // A missing row gives -1, which fails both checks below: -1 times two or more products is
      // not -1, and neither is -1 + -1.
      return satir == tablo.end() ? -1.0 : (*satir)[4].to_real();
    };
    // A unit price rounded to the cent can be off by half a cent, which over 12345 products is
    // about 61.73. The total therefore has to agree with the rounded unit price, and the cost and
    // margin shown have to add up to that same total.
    EXPECT_EQ(num::round(tutari("Teklif fiyatı / adet") * adet, 2), tutari("TEKLİF FİYATI")) << adet;
    EXPECT_EQ(num::round(tutari("TOPLAM MALİYET") + tutari("Kâr (%18)"), 2), tutari("TEKLİF FİYATI")) << adet;
  }
}

TEST(Teklif, WhatIsChargedPerKgSaysWhichBoughtPartsItLeavesOut) {
  test::UrunAgaci urun;
  urun.sac(urun.kok(), {.net_kg = 10}, "Sac 2 mm - S235JR", 1, 10);
  urun.satinalma(urun.kok(), {.objekt_id = "D", .ad = "Dişli"});
  const TeklifParametreleri p{.nakliye_fiyat_kg = 0.5};
  const TeklifSonucu sonuc = teklif(urun.bom, R"({})", p);
  // The gear has no weight, so the freight leaves it out and the row has to say so. The empty
  // price list does not matter here, since freight depends on weight alone.
  EXPECT_EQ(sonuc.agirliksiz_satinalma, 1U);
  EXPECT_THAT(
      teklif_tablosu(sonuc, p, 1),
      testing::Contains(Row{"Nakliye", sonuc.toplam_kg, "kg", 0.5, sonuc.nakliye_tutar,
                            "toplam ağırlık × para/kg; 1 satınalma kaleminin ağırlığı bilinmiyor, dahil değil"}));

  // A bar that the list buys by its length alone weighs nothing that freight could be charged on.
  urun.hammadde(urun.kok(), {.objekt_id = "L", .ad = "Lama 40x10 mm - S235JR", .miktar = 2, .birim = "M"});
  const TeklifSonucu cubuklu = teklif(urun.bom, R"({})", p);
  EXPECT_THAT(teklif_tablosu(cubuklu, p, 1),
              testing::Contains(Row{"Nakliye", cubuklu.toplam_kg, "kg", 0.5, cubuklu.nakliye_tutar,
                                    "toplam ağırlık × para/kg; 1 satınalma ve 1 hammadde kaleminin ağırlığı "
                                    "bilinmiyor, dahil değil"}));
}

/// A list may buy a bar as a line of its own, by its length and with no weight. Priced by the kg it would count
/// nothing while the quotation looked whole: it is named unpriced, unless a price by the metre prices its length.
TEST(Teklif, ABarOfNoWeightPricedByTheKgIsNamedUnpriced) {
  struct Durum {
    const char* ad;
    std::optional<double> kg_m;
    const char* fiyatlar;
    double tutar;
    bool eksik;
  };
  // The bar is 6 m long. By the metre it costs 6 × 4 = 24 and needs no weight; at 3.5 kg/m it
  // weighs 21 kg and costs 25.2 at 1.2 per kg.
  const Durum durumlar[] = {
      {"no weight, by the kg", _, R"({"hammadde": [{"tur": "Kutu profil", "fiyat_kg": 1.2}]})", 0, true},
      {"no weight, by the metre", _, R"({"hammadde": [{"tur": "Kutu profil", "kesit": "40x40x3", "fiyat_m": 4}]})", 24,
       false},
      {"its weight, by the kg", 3.5, R"({"hammadde": [{"tur": "Kutu profil", "fiyat_kg": 1.2}]})", 25.2, false},
  };
  for (const auto& [ad, kg_m, fiyatlar, tutar, eksik] : durumlar) {
    test::UrunAgaci urun;
    urun.cubuk(urun.kok(), {.objekt_id = "B"}, "Kutu profil 40x40x3 mm - S235JR", 6000, kg_m);
    const TeklifSonucu sonuc = teklif(urun.bom, fiyatlar);
    EXPECT_NEAR(sonuc.hammadde_tutar, tutar, 1e-9) << ad;
    const std::vector<std::string> adlar =
        eksik ? std::vector<std::string>{"Kutu profil 40x40x3 S235JR"} : std::vector<std::string>{};
    EXPECT_EQ(sonuc.agirliksiz_hammadde, adlar) << ad;
    EXPECT_EQ(sonuc.fiyatsiz_hammadde, adlar) << ad;
    // This count looks at the weight alone and ignores prices, so the bar priced by the metre
    // counts here although the quotation does not name it.
    EXPECT_EQ(agirliksiz_hammaddeler(urun.kok()), kg_m ? 0U : 1U) << ad;
  }
}

TEST(Teklif, APriceIsOfThePartOfItsNumberAndName) {
  test::UrunAgaci urun;
  urun.satinalma(urun.kok(), {.objekt_id = "M-1", .ad = "Motor  3 kW"});
  urun.satinalma(urun.kok(), {.objekt_id = "M-1", .ad = "Motor 2,2 kW (Alternative)"});
  urun.satinalma(urun.kok(), {.objekt_id = "M-2", .ad = "Motor 4 kW"});
  const auto sonuc = teklif(urun.bom, R"({"satinalma": [{"objekt_id": "M-1", "ad": "motor 3 kW", "fiyat_adet": 480},
      {"objekt_id": "M-2", "ad": "Motor 5,5 kW", "fiyat_adet": 610}, {"objekt_id": "M-2", "fiyat_adet": 590}]})");
  ASSERT_EQ(sonuc.satinalma.size(), 3U);
  // Case and repeated spaces do not matter when names are compared, so "Motor  3 kW" takes the
  // price of "motor 3 kW". The alternative has the same number but another name and gets no price.
  EXPECT_EQ(sonuc.satinalma[0].birim_fiyat, 480);
  EXPECT_EQ(sonuc.satinalma[1].birim_fiyat, 0);
  EXPECT_EQ(sonuc.satinalma[2].birim_fiyat, 590) << "a record without a name is of every part of its number";
  EXPECT_THAT(sonuc.baska_parcanin_fiyati,
              testing::ElementsAre("M-1 'Motor 2,2 kW (Alternative)': fiyat listesinde bu numara başka bir parçanın "
                                   "('motor 3 kW'); fiyatı alınmadı"));
  // A price refused because of the name also leaves the part among the unpriced ones.
  EXPECT_THAT(sonuc.fiyatsiz_satinalma, testing::ElementsAre("M-1 Motor 2,2 kW (Alternative)"));
  // The 610 belongs to another name, so it does not count as a second price beside the 590 of M-2.
  EXPECT_THAT(sonuc.iki_fiyatli, testing::IsEmpty());
}

TEST(Teklif, TwoDifferentPricesOfOnePartAreNamedAndTheSameOneTwiceIsNot) {
  test::UrunAgaci urun;
  urun.satinalma(urun.kok(), {.objekt_id = "C-1", .ad = "Bolt M12x90"});
  urun.satinalma(urun.kok(), {.objekt_id = "C-2", .ad = "Nut M12"});
  const auto sonuc = teklif(urun.bom, R"({"satinalma": [{"objekt_id": "C-1", "fiyat_adet": 0.5},
      {"objekt_id": "C-2", "fiyat_adet": 0.1}, {"objekt_id": "C-1", "ad": "bolt M12x90", "fiyat_adet": 0.6},
      {"objekt_id": "C-2", "fiyat_adet": 0.1}]})");
  // The first matching record wins. The record that names the bolt in another case is of the same
  // part, so its 0.6 is reported and not used.
  EXPECT_EQ(sonuc.satinalma.at(0).birim_fiyat, 0.5);
  EXPECT_THAT(sonuc.iki_fiyatli,
              testing::ElementsAre("C-1 'Bolt M12x90': fiyat listesinde bu parçanın başka bir fiyatı da var (0.5 ve "
                                   "0.6); ilki alındı"));
}

TEST(Teklif, WhatHasNoPriceRowIsNamedButAStoredZeroIsAPrice) {
  test::UrunAgaci urun;
  urun.sac(urun.kok(), {.net_kg = 10}, "Sac 2 mm", 1, 2.34);
  urun.cubuk(urun.kok(), {}, "Lama 40x10 mm", 1000, 3);
  urun.satinalma(urun.kok(), {.objekt_id = "A", .ad = "Bedava"});
  urun.satinalma(urun.kok(), {.objekt_id = "B", .ad = "Motor", .net_kg = 2.5});
  urun.bom.satinalma_ek = {{.id = "ELLE-1", .ad = "Boya", .adet = 4}};

  const auto sonuc = teklif(urun.bom, R"({"hammadde": [{"tur": "Lama"}], "satinalma": [{"objekt_id": "A"}]})");
  const auto tablo = teklif_tablosu(sonuc, {}, 1);

  // The sheet part's 10 kg and the motor's 2.5 kg make up the sum; the 2.34 kg of raw sheet is
  // what is bought and does not enter it.
  EXPECT_EQ(sonuc.toplam_kg, 12.5) << "a root without a weight weighs what its children do";
  EXPECT_EQ(sonuc.hammadde.at(0).metre, 1);
  EXPECT_EQ(tablo.at(1), (Row{"Lama 40x10", 3, "kg", 0, 0, "tür"}));
  EXPECT_EQ(tablo.at(2), (Row{"Sac 2 mm", 2.34, "kg", 0, 0, "fiyat yok"}));
  // Part A has a record without a price. Its row says so, but it is not among the three names in
  // the closing row, which lists what has no record.
  EXPECT_EQ(tablo.at(6), (Row{"A Bedava", 1, "PC", 0, 0, "fiyat yok"}));
  // The extra purchase has no code, so its id stands before its name.
  EXPECT_EQ(tablo.back(), (Row{"Fiyatı girilmemiş kalemler", 3, "", _, _, "Sac 2 mm; B Motor; ELLE-1 Boya"}));
}

TEST(Teklif, TheGrossBasisChargesTheBlanksWhereTheyAreKnown) {
  test::UrunAgaci urun;
  urun.sac(urun.kok(), {.miktar = 10, .ebat_mm = {{500, 1000}}}, "Sac 2 mm", 0.25, 16);
  urun.sac(urun.kok(), {}, "Sac 2 mm", 0.25, 16);
  const auto ha = analiz::analiz_et(urun.bom, test::profil_yap(), std::nullopt);
  // One blank is 500 × 1000 × 2 mm, which at 7.85 g/cm³ weighs 7.85 kg, so ten make 78.5. The
  // second sheet has no blank size and keeps its net 0.25 × 16 = 4 kg.
  EXPECT_DOUBLE_EQ(hammadde_gruplari(urun.bom, ha, agirlik_esasi_oku("brut")).at(0).kg, 78.5 + 4);
  // The word is read with its case: "Brut" is not the gross basis, so the net weights count, 10 ×
  // 4 + 4 = 44.
  EXPECT_DOUBLE_EQ(hammadde_gruplari(urun.bom, ha, agirlik_esasi_oku("Brut")).at(0).kg, 44);
}

TEST(TeklifTablosu, ShowsOnlyTheRowsThatApply) {
  EXPECT_EQ(teklif_tablosu({}, {}, 1).size(), 12u);
  // With no products there is nothing to divide by, so the row for the unit price is left out, as
  // it is for a single product.
  EXPECT_EQ(teklif_tablosu({}, {}, 0).size(), 12u);
  const Row son = teklif_tablosu({.fiyatsiz_hammadde = std::vector<std::string>(300, "çş")}, {}, 1).back();
  EXPECT_EQ(son[1], 300);
  // The 300 names with their separators come to 1198 characters. The text is cut to 500, while the
  // count beside it stays whole.
  EXPECT_EQ(text::length(son[5].to_text()), 500u);
}

}  // namespace
}  // namespace morvel::fiyat
