// The report as a whole: its sheets, what it warns of, and the inputs that change it.
#include "documents/rapor/rapor.h"

#include "base/number.h"
#include "documents/rapor/satirlar.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/liste/liste.h"
#include "support/urun/urun.h"

namespace morvel::rapor {
namespace {

using namespace testing;

/// Two frames of 100 kg, each with five 4 mm plates, a flat bar and eight bolts.
test::UrunAgaci saseler(double levha_adedi = 5) {
  test::UrunAgaci urun;
  Kalem& sase = urun.montaj(urun.kok(), {.objekt_id = "M1", .ad = "Şase", .miktar = 2, .net_kg = 100});
  // The figures agree with each other: 500 × 1000 mm is 0.5 m², and at 31.4 kg/m² that is the net
  // 15.7 kg. Tests below rely on this when they derive weights.
  urun.sac(sase, {.objekt_id = "P1", .ad = "Plaka", .miktar = levha_adedi, .net_kg = 15.7, .ebat_mm = {{500, 1000}}},
           "Sac 4 mm - S235JR", 0.5, 31.4);
  urun.cubuk(sase, {.objekt_id = "P2", .ad = "Lama"}, "Lama 40x10 mm - S235JR", 2000, 3.14);
  urun.satinalma(sase, {.objekt_id = "C1", .ad = "Cıvata ISO 4017 M12x40 8.8", .miktar = 8, .net_kg = 0});
  return urun;
}

// A test changes urun or profil if it needs to, calls kur, and then reads the sheets through
// sayfa, deger and adlar, which find nothing before that call. Building the report also puts its
// warnings into urun.bom.uyarilar, so the product is changed by it and not just read.
class RaporTesti : public test::FreshData {
 protected:
  // Replaces all the sheets, so a reference obtained from sayfa() must not be used after the next
  // call.
  void kur(const RaporSecenekleri& secenekler = {}) { sayfalar = rapor_verisi(urun.bom, profil, {}, secenekler); }

  const Sayfa& sayfa(std::string_view ad) const {
    // The qualified name finds the namespace sayfa although this method has the same name, since
    // lookup before :: ignores functions.
    const Sayfa* bulunan = sayfa::bul(sayfalar, {ad});
    if (!bulunan) throw InvalidValue("no sheet {}", ad);
    return *bulunan;
  }

  /// A cell of the row that begins with `etiket`.
  Cell deger(std::string_view ad, std::string_view etiket, std::size_t sutun = 1) const {
    // The first match wins, and a prefix is enough, so a label can be given without its ending.
    // Only the main table is searched, not the extra ones. Columns count from 0, which makes the
    // default the cell beside the label.
    for (const Row& satir : sayfa(ad).satirlar) {
      if (cell_at(satir, 0).text_or_empty().starts_with(etiket)) return cell_at(satir, sutun);
    }
    // An absent label gives an empty cell and no exception, so a comparison with an expected value
    // fails in the test itself.
    return {};
  }

  std::vector<std::string> adlar() const {
    std::vector<std::string> adlar;
    for (const Sayfa& s : sayfalar) adlar.push_back(s.ad);
    return adlar;
  }

  test::UrunAgaci urun = saseler();
  profil::Profil profil = test::profil_yap();
  std::vector<Sayfa> sayfalar;
};

TEST_F(RaporTesti, HasItsSheetsInOrderAndNoRowWiderThanItsHeadings) {
  kur();
  EXPECT_THAT(adlar(), ElementsAre("Özet", "BOM Ağacı", "Hammadde Özet", "Sac Parçaları", "Levha İhtiyacı", "Nesting",
                                   "Kesim Kontrol", "Profil Kesim", "Profil Nest", "Hammadde Ayrıntı", "Satınalma",
                                   "Cıvata Listesi", "Üretim Parçaları", "Çizim Kontrol", "İş Emirleri", "Weld Log",
                                   "Operasyonlar", "Maliyet", "Teklif", "Gantt", "Uyarılar"));
  for (const Sayfa& s : sayfalar) {
    // A row of the main table may be entirely empty, but a partly filled one must reach the last
    // heading. The second and third tables allow no empty rows.
    EXPECT_THAT(s.satirlar, Each(SizeIs(AnyOf(0, s.basliklar.size())))) << s.ad;
    EXPECT_THAT(s.ek_satirlar, Each(SizeIs(s.ek_basliklar.size()))) << s.ad;
    EXPECT_THAT(s.ek2_satirlar, Each(SizeIs(s.ek2_basliklar.size()))) << s.ad;
  }
}

TEST_F(RaporTesti, TheSummaryCountsWhatTheSheetsHold) {
  kur();
  // The root, the frame, the plate and its sheet, the flat bar and its stock, and the bolt: raw
  // material has rows of its own.
  EXPECT_THAT(sayfa("BOM Ağacı").satirlar, SizeIs(7));
  // Two frames at their stated 100 kg; the weights of the parts inside are not summed for this
  // figure.
  EXPECT_EQ(deger("Özet", "Seviye-1"), 200);
  EXPECT_EQ(deger("Özet", "Hammadde + satınalma"), 169.6);  // 10 × 15.7 + 4 m × 3.14
  // Different parts are counted, not pieces: the plate and the flat bar make 2, though ten plates
  // and two bars are needed.
  EXPECT_EQ(deger("Özet", "Üretim parçası"), 2);
  // The sheet has one row more than the single profile that the summary counts.
  EXPECT_THAT(sayfa("Profil Kesim").satirlar, SizeIs(2));
  EXPECT_EQ(deger("Özet", "Profil/boru"), 1);
  // The summary, the warnings sheet and the list in the product must agree, so a warning added
  // after the summary was counted would show here.
  EXPECT_EQ(deger("Özet", "Uyarı"), urun.bom.uyarilar.size());
  EXPECT_THAT(sayfa("Uyarılar").satirlar, SizeIs(urun.bom.uyarilar.size()));
  EXPECT_THAT(test::uyari_metinleri(urun.bom),
              IsSupersetOf({"FIYAT K: Hammadde fiyatı yok: Sac 4 mm S235JR (fiyat dosyasında \"tur\": \"Sac\")",
                            "FIYAT K: 1 satınalma kaleminin fiyatı yok"}));
}

TEST_F(RaporTesti, AListOfOnlyItsRootStillGivesEverySheet) {
  urun = test::UrunAgaci();
  kur();
  EXPECT_THAT(sayfalar, SizeIs(21));
  // With nothing to cut, the check still has a row, and it says that everything is in order.
  EXPECT_EQ(deger("Kesim Kontrol", "OK", 5), "TÜMÜ");
  // Both lists are present and empty, so whoever reads the remnants need not handle a missing key.
  EXPECT_EQ(sayfa("Nesting").artik, json::parse(R"({"yeni": [], "kullanilan": []})"));
}

TEST_F(RaporTesti, AnOlderRevisionAndOrdersComeBeforeTheWarnings) {
  test::UrunAgaci eski = saseler(4);
  // Pricing the older revision below adds warnings to it. They are put back to this state before
  // kur, so that the last check of the test measures what the comparison alone does.
  const std::vector<Uyari> eski_uyarilari = eski.bom.uyarilar;
  eski.bom.profil = std::make_shared<const profil::Profil>(profil);
  const double eski_teklif = rapor_kur(eski.bom, profil, std::nullopt, {}).sonuclar.teklif.teklif;
  eski.bom.uyarilar = eski_uyarilari;
  // The older list is passed by address, so it has to live until kur returns.
  kur({.karsilastirma = &eski.bom, .siparisler = {{.no = "PO-0001", .proje = {.id = "P"}}}});
  EXPECT_THAT(sayfalar, SizeIs(23));
  const std::vector<std::string> hepsi = adlar();
  EXPECT_THAT(std::vector(hepsi.end() - 4, hepsi.end()),
              ElementsAre("Gantt", "Revizyon Farkı", "Sipariş Takibi", "Uyarılar"));
  // The plate's own quantity changed, and with it its sheet's effective quantity: one change of 31.4 kg, which the
  // sheet that is bought carries.
  EXPECT_EQ(deger("Revizyon Farkı", "Toplam fark"), 2);
  // The plate goes from 4 to 5 in one frame. Its sheet goes from 4 to 5 m² over the whole order: 2
  // frames × 5 plates × 0.5 m² = 5. One plate more in each of two frames is 2 × 15.7 = 31.4 kg,
  // shown on the sheet's row, while the plate's row shows 0 so that the weight is not counted
  // twice.
  EXPECT_THAT(
      sayfa("Revizyon Farkı").ek_satirlar,
      ElementsAre(ElementsAre("MİKTAR", "1", "P1", "Plaka", "4 PC", "5 PC", "Şase", "Şase", "Üretim parçası", 0.0),
                  ElementsAre("ETKİN MİKTAR", "1", "H", _, 4.0, 5.0, "Plaka", "Şase > Plaka", "Hammadde", 31.4)));
  EXPECT_THAT(sayfa("Revizyon Farkı").ek2_satirlar, IsEmpty());  // A count needs no new drawing.
  // The older revision is priced and nested too, so that the sheet says what the change costs.
  EXPECT_EQ(
      deger("Revizyon Farkı", "Teklif fiyatı"),
      Cell(fmt::format("{} → {} ({})", num::general(eski_teklif), num::general(deger("Teklif", "TEKLİF", 4).to_real()),
                       num::general_signed(deger("Teklif", "TEKLİF", 4).to_real() - eski_teklif))));
  EXPECT_EQ(deger("Revizyon Farkı", "Levha sayısı"), "2 → 2 (+0)");  // Eight plates of 500×1000 or ten.
  // Pricing and nesting the older revision for the comparison must leave no warnings behind in the
  // caller's list.
  EXPECT_EQ(eski.bom.uyarilar.size(), eski_uyarilari.size());
}

TEST_F(RaporTesti, TheSettingsChooseWhichLabourIsQuoted) {
  RaporSecenekleri secenekler{.maliyet = {.adam_gun_maliyeti = 150, .kg_gun = 50}};
  kur(secenekler);
  // At 50 kg a day and 150 for each day, that is 4 × 150 = 600.
  EXPECT_EQ(deger("Maliyet", "İşçilik — kg/gün"), 600);  // 200 kg are four days
  // The quote equals the labour alone, with no other cost in it.
  EXPECT_EQ(deger("Teklif", "TEKLİF", 4), 600);

  // The same cost rates stay in secenekler, so the change of the quote comes from the method
  // alone.
  secenekler.ayarlar = json::parse(R"({"operasyon_ayarlari": {"yontem": "operasyon"}})");
  kur(secenekler);
  EXPECT_EQ(deger("Maliyet", "İşçilik yöntemi"), "Operasyon bazlı");
  EXPECT_EQ(deger("Teklif", "TEKLİF", 4), deger("Maliyet", "İşçilik — operasyon"));
  // Without this, the check before it would also pass if both methods happened to give 600.
  EXPECT_NE(deger("Teklif", "TEKLİF", 4), 600);

  // A settings group that is null is refused, and not taken as a group left at its defaults.
  secenekler.ayarlar = json::parse(R"({"nesting_ayarlari": null})");
  EXPECT_THROW(kur(secenekler), InvalidValue);
}

TEST_F(RaporTesti, APartThatFitsNoSheetIsWarnedOfTwice) {
  // The thickness is written with a decimal comma and comes out as 2.5 in the warning, while the
  // dot in the grade 1.4301 is part of its name. The size is shown in whole millimetres, 2250.5 as
  // 2250.
  urun.sac(urun.kok(), {.objekt_id = "P9", .ebat_mm = {{2250.5, 7100.4}}}, "Sac 2,5 mm - 1.4301", 15);
  kur({.ayarlar = json::parse(R"({"nesting_ayarlari": {"ozel_levha": false}})")});
  EXPECT_THAT(test::uyari_metinleri(urun.bom),
              AllOf(Contains(StartsWith("KESIM P9: SINIR: ")),
                    Contains("NESTING K: 2.5 mm 1.4301: P9 (2250x7100) hiçbir levhaya sığmıyor")));
}

TEST_F(RaporTesti, WorkOrdersAreGroupedAsTheSheetsAre) {
  // This plate has the thickness of the frame's plates but another grade, so only kalite_birlestir
  // decides whether they share a group.
  urun.sac(urun.kok(), {.objekt_id = "P3", .ebat_mm = {{100, 100}}}, "Sac 4 mm - S355J2", 0.01);
  for (const bool birlestir : {true, false}) {
    kur({.ayarlar = {{"nesting_ayarlari", {{"kalite_birlestir", birlestir}}}}});
    const int grup = birlestir ? 1 : 2;
    EXPECT_THAT(sayfa("Nesting").satirlar, SizeIs(grup));
    // There is one cutting job for each nesting group: merging the grades in one place but not in
    // the other would give the floor orders that match no nest.
    EXPECT_THAT(sayfa("İş Emirleri").ek_satirlar, Contains(Contains(Cell("Kesim"))).Times(grup));
  }
}

TEST_F(RaporTesti, RemnantsAreTiedToTheirPlates) {
  // The remnant is just large enough for one 500 × 1000 plate and is in stock once, so the other
  // nine need new sheets.
  kur({.stok = {{.etiket = "Artık", .kalinlik = 4, .en = 600, .boy = 1100, .adet = 1, .artik_id = "a1"}}});
  const Sayfa& nesting = sayfa("Nesting");
  EXPECT_EQ(nesting.artik["kullanilan"],
            json::parse(R"([{"artik_id": "a1", "etiket": "Artık", "en": 600, "boy": 1100, "kalinlik": 4}])"));
  ASSERT_THAT(nesting.artik["yeni"], SizeIs(1));
  // The new remnant carries the key of the plate it is left from, here the last one recorded;
  // without that key it could not be traced back.
  EXPECT_EQ(nesting.artik["yeni"][0]["levha_anahtar"], nesting.levha_kayit.back()["anahtar"]);
}

TEST_F(RaporTesti, EnglishTranslatesHeadingsAndNeverCells) {
  kur();
  // A copy is needed, because the next kur replaces sayfalar.
  const std::vector<Sayfa> turkce = sayfalar;
  // A fresh product keeps the first report's warnings out of the second, whose rows must be equal.
  urun = saseler();
  kur({.dil = "en"});
  EXPECT_EQ(sayfa("Summary").basliklar.front(), "Field");
  EXPECT_EQ(sayfa("Nesting").ekler.front().baslik, "Plate utilisation");
  EXPECT_EQ(sayfa("Purchasing").ek2_basliklar.front(), "Supplier");
  // Sheets are compared by position, since their names are translated too.
  for (std::size_t sira = 0; sira < turkce.size(); ++sira) EXPECT_EQ(sayfalar[sira].satirlar, turkce[sira].satirlar);
}

TEST_F(RaporTesti, RawMaterialIsWeighedAgainstItsPart) {
  urun = test::UrunAgaci(2);
  urun.sac(urun.kok(), {.objekt_id = "P1", .ad = "Plaka", .net_kg = 10}, "Sac 5 mm - S235JR", 0.25, 39.25);
  urun.sac(urun.kok(), {.objekt_id = "P2", .net_kg = 0}, "Sac 5 mm - S235JR", 0.25, 39.25);
  kur();
  const std::vector<Row>& satirlar = sayfa("Hammadde Ayrıntı").satirlar;
  // The weight of the raw material is 0.25 × 39.25 = 9.81 kg against a net 10 kg, a difference of
  // 1.9 percent. The root is made twice, so the last two cells are 0.5 m² and 2 × 9.8125 = 19.6
  // kg: the total is rounded once, from the unrounded weight.
  EXPECT_EQ(satirlar.at(0), (Row{"Sac", "5 mm", "S235JR", "Sac 5 mm - S235JR", "", "P1", "Plaka", 2, 0.25, "M2", 39.25,
                                 9.81, 10, 1.9, 0.5, 19.6}));
  // A net weight of 0 gives no percentage at all, and not a deviation of 0 or 100.
  EXPECT_TRUE(satirlar.at(1).at(13).is_none());
  // The indent shows the depth in the tree: eight spaces for a row two levels below the root.
  EXPECT_EQ(sayfa("BOM Ağacı").satirlar.at(2).front(), "        Sac 5 mm - S235JR");
}

TEST_F(RaporTesti, MadePartsMergeByNumberAndTheirFilesAreCheckedOnce) {
  profil = test::profil_yap(R"({"cizim_kaliplari": {"DRW": "{objekt_id}_{rev}.pdf", "DXF": "{objekt_id}_{rev}.dxf"}})");
  urun = test::UrunAgaci();
  Kalem& sase = urun.montaj(urun.kok(), {.objekt_id = "M1", .ad = "Şase", .miktar = 2});
  urun.cubuk(sase, {.objekt_id = "P1", .rev = "B", .ad = "Kol", .miktar = 3, .net_kg = 1.5}, "Lama 40x10 mm", 2000);
  urun.parca(urun.kok(), {.objekt_id = "P1", .rev = "B", .ad = "Başka ad"});
  // The part is at revision B, so this file matches the pattern in everything but the revision.
  write("P1_A.pdf", "");

  const std::vector<Row> satirlar = uretim_listesi(urun.bom, profil, dir.path());
  ASSERT_THAT(satirlar, SizeIs(2));
  EXPECT_EQ(satirlar[0][3], "Kaynaklı grup");
  // Both P1 items merge into one row: 2 frames × 3 + 1 under the root = 7 pieces, and 7 × 1.5 =
  // 10.5 kg. The name and the weight are those of the first item, and the last cell lists both
  // parents.
  EXPECT_EQ(satirlar[1], (Row{"P1", "B", "Kol", "Tek parça", 7, 1.5, 10.5, "", "Lama 40x10 mm 2.0 M", "",
                              "≠rev: P1_A.pdf", "", "", "Şase; (kök)"}));
  // The flat bar is sawn, so no outline of it is missing.
  const std::string baska_rev = "CIZIM P1: DRW farklı revizyonla bulundu: ≠rev: P1_A.pdf";
  EXPECT_THAT(test::uyari_metinleri(urun.bom), ElementsAre("CIZIM M1: DRW dosyası klasörde bulunamadı", baska_rev));

  // Each call adds to the list, so it is emptied before the second one.
  urun.bom.uyarilar.clear();
  // With a STEP file as the source, absent drawings are no longer reported, but a drawing of the
  // wrong revision still is.
  urun.bom.kaynak_dosya = "montaj.STEP";
  uretim_listesi(urun.bom, profil, dir.path());
  EXPECT_THAT(test::uyari_metinleri(urun.bom), ElementsAre(baska_rev));
}

/// A CON and a DXF file are two forms of one outline: where one is in the folder, the other is not called missing;
/// a plate with neither misses both.
TEST_F(RaporTesti, AnOutlineThatIsThereIsNeverCalledMissing) {
  profil = test::profil_yap(
      R"({"cizim_kaliplari": {"DXF": "{objekt_id}_{rev}_DXF.dxf", "CON": "{objekt_id}_{rev}_CON.dxf"}})");
  urun = test::UrunAgaci();
  urun.sac(urun.kok(), {.objekt_id = "P1", .rev = "A"}, "Sac 5 mm - S235JR", 0.25, 39.25);
  urun.sac(urun.kok(), {.objekt_id = "P2", .rev = "A"}, "Sac 5 mm - S235JR", 0.25, 39.25);
  urun.sac(urun.kok(), {.objekt_id = "P3", .rev = "A"}, "Sac 5 mm - S235JR", 0.25, 39.25);
  // P1 has only the CON form, which is enough to keep its DXF from being reported.
  write("P1_A_CON.dxf", "");
  // A link that is not followed stands where P3's outline is: the analysis names it as unreadable, not missing.
  fs::create_symlink("P3_A_CON.dxf", dir / "P3_A_CON.dxf");
  uretim_listesi(urun.bom, profil, dir.path());
  EXPECT_THAT(test::uyari_metinleri(urun.bom),
              ElementsAre("CIZIM P2: DXF dosyası klasörde bulunamadı", "CIZIM P2: CON dosyası klasörde bulunamadı"));
}

}  // namespace
}  // namespace morvel::rapor
