// The item tree: its order, its derived values and the lifetime of its items.
#include "model/kalem/kalem.h"

#include "model/kalem/uretim_anahtarlari.h"

#include <gmock/gmock.h>

namespace morvel {
namespace {

using testing::ElementsAre;

std::vector<std::string> adlar(const std::vector<Kalem*>& kalemler) {
  std::vector<std::string> sonuc;
  for (const Kalem* kalem : kalemler) sonuc.push_back(kalem->ad);
  return sonuc;
}

class Konveyor : public testing::Test {
 protected:
  Bom bom;
  Kalem& kok = *(bom.kok = &bom.ekle({.ad = "Konveyör"}));
  Kalem& sase = bom.ekle(kok, {.ad = "Şase"});
  Kalem& motor = bom.ekle(kok, {.ad = "Motor"});
  Kalem& ayak = bom.ekle(sase, {.ad = "Ayak"});
  Kalem& taban = bom.ekle(ayak, {.objekt_id = "4711", .ad = "Taban", .net_kg = 1.5, .etkin_miktar = 4});
};

TEST_F(Konveyor, IsWalkedParentFirstInFileOrder) {
  EXPECT_THAT(adlar(bom.kalemler()), ElementsAre("Konveyör", "Şase", "Ayak", "Taban", "Motor"));
  EXPECT_THAT(adlar(ayak.gez()), ElementsAre("Ayak", "Taban"));
  EXPECT_EQ(taban.seviye, 3);
  EXPECT_EQ(taban.yol(), "Şase > Ayak");
  EXPECT_EQ(motor.yol(), "");
  EXPECT_TRUE(Bom().kalemler().empty());
}

TEST_F(Konveyor, TotalWeightFollowsTheQuantity) {
  EXPECT_EQ(taban.toplam_kg(), 6);
  taban.etkin_miktar = 10;
  EXPECT_EQ(taban.toplam_kg(), 15);
  EXPECT_EQ(motor.toplam_kg(), std::nullopt);
}

/// A weight summed over the tree leaves out a bought part that nothing weighs: it is counted, rather than taken for
/// 0 kg. A bought group whose parts weigh is weighed by them; a group's own weight holds what it holds, but one that is
/// only the sum of its weighed parts holds none that weighs nothing.
TEST_F(Konveyor, CountsTheBoughtPartsThatNoWeightHolds) {
  motor.sinif = SATINALMA;
  bom.ekle(motor, {.ad = "Fırça", .sinif = SATINALMA});
  EXPECT_EQ(agirliksiz_satinalmalar(kok), 1U) << "the motor is one part";
  bom.ekle(ayak, {.ad = "Kayış", .sinif = SATINALMA});
  EXPECT_EQ(agirliksiz_satinalmalar(kok), 2U);
  bom.ekle(motor, {.ad = "Flanş", .net_kg = 2, .etkin_miktar = 1});
  EXPECT_EQ(agirliksiz_satinalmalar(kok), 2U) << "the brush of a weighed motor is left out";
  ayak.net_kg = 3;
  ayak.etkin_miktar = 1;
  ayak.kg_alttan = true;
  EXPECT_EQ(agirliksiz_satinalmalar(kok), 2U);
  ayak.kg_alttan = false;
  EXPECT_EQ(agirliksiz_satinalmalar(kok), 1U) << "the foot's own weight holds its belt";
  motor.cocuklar.at(0)->net_kg = 0;
  EXPECT_EQ(agirliksiz_satinalmalar(kok), 0U) << "a weight of 0 kg is a weight";
}

TEST_F(Konveyor, ItemsOutliveACutAndAMove) {
  sase.cocuklar.clear();
  Bom tasinan = std::move(bom);
  EXPECT_THAT(tasinan.kalemler(), ElementsAre(&kok, &sase, &motor));
  tasinan.uyar("KG", taban, "Ağırlık tutmuyor");
  EXPECT_THAT(tasinan.uyarilar, ElementsAre(Uyari{"KG", "4711", "Taban", "Ağırlık tutmuyor"}));
}

/// A part listed in several places, or a step that runs for each of its places, says a problem once.
TEST_F(Konveyor, AWarningIsGivenOncePerPartAndProblem) {
  for (int kez = 0; kez < 3; ++kez) bom.uyar("KG", taban, "Ağırlık tutmuyor");
  bom.uyar("KG", taban, "Ağırlık yok");
  bom.uyar("DXF", taban, "Ağırlık tutmuyor");
  EXPECT_EQ(bom.uyarilar.size(), 3u);
}

/// Warnings that differ in any one field are all kept, and one equal to a warning there is not added again: also
/// after the list was handed over, taken back, moved or had warnings erased.
TEST(Uyarilar, AWarningThereAlreadyIsFoundAfterEveryChange) {
  const Uyari asil{"KG", "4711", "Taban", "Ağırlık tutmuyor"};
  Uyarilar uyarilar(std::vector<Uyari>{asil, asil});  // A reader's list may say a thing twice; it stays as given.
  const auto hepsi_bulunur = [&] {
    const std::size_t sayi = uyarilar.size();
    for (const Uyari& uyari : std::vector<Uyari>(uyarilar)) EXPECT_FALSE(uyarilar.ekle(uyari)) << uyari.ad;
    EXPECT_EQ(uyarilar.size(), sayi);
  };
  hepsi_bulunur();
  for (const Uyari& baska :
       {Uyari{"DXF", "4711", "Taban", "Ağırlık tutmuyor"}, Uyari{"KG", "4712", "Taban", "Ağırlık tutmuyor"},
        Uyari{"KG", "4711", "Tava", "Ağırlık tutmuyor"}, Uyari{"KG", "4711", "Taban", "Ağırlık yok"}}) {
    EXPECT_TRUE(uyarilar.ekle(baska)) << baska.tur << " " << baska.objekt_id << " " << baska.ad << " "
                                      << baska.aciklama;
    EXPECT_FALSE(uyarilar.ekle(baska));
  }
  ASSERT_EQ(uyarilar.size(), 6u);

  // Each erase moves the later warnings down a place; the erased one is new again.
  const Uyari ikinci = uyarilar[2];
  uyarilar.erase(uyarilar.begin() + 2);
  uyarilar.erase(uyarilar.begin());
  hepsi_bulunur();
  EXPECT_TRUE(uyarilar.ekle(ikinci));
  hepsi_bulunur();

  // A list kept aside and given back in place of one of the same length.
  const std::vector<Uyari> onceki = uyarilar;
  uyarilar.erase(uyarilar.begin());
  EXPECT_TRUE(uyarilar.ekle({"YAPI", "", "", "Yeni"}));
  uyarilar = onceki;
  hepsi_bulunur();
  EXPECT_TRUE(uyarilar.ekle({"YAPI", "", "", "Yeni"}));

  EXPECT_EQ(uyarilar.erase_if([&](const Uyari& uyari) { return uyari == asil; }), 1u);
  hepsi_bulunur();
  EXPECT_TRUE(uyarilar.ekle(asil));
  Uyarilar tasinan = std::move(uyarilar);
  EXPECT_FALSE(tasinan.ekle(asil));
  EXPECT_TRUE(uyarilar.ekle(asil));  // NOLINT(bugprone-use-after-move): a moved list is empty.
  hepsi_bulunur();
  EXPECT_EQ(uyarilar.size(), 1u);
}

TEST_F(Konveyor, AnyDepthIsSafe) {
  Kalem* son = &motor;
  for (int i = 0; i < 100'000; ++i) son = &bom.ekle(*son, {});
  EXPECT_EQ(motor.gez().back(), son);
}

/// A bought part is its number and its name, whatever the name's letter case and spacing.
TEST_F(Konveyor, BoughtItemsAreGroupedByNumberAndFoldedName) {
  const auto satinal = [&](Kalem& ebeveyn, std::string id, std::string ad, double adet) {
    return &bom.ekle(ebeveyn,
                     {.objekt_id = std::move(id), .ad = std::move(ad), .etkin_miktar = adet, .sinif = SATINALMA});
  };
  const Kalem* rulman = satinal(motor, "B1", "Rulman 6201", 1);
  const Kalem* yine = satinal(sase, "B1", " rulman\u00a0 6201", 2);
  const Kalem* baska_no = satinal(motor, "B2", "Rulman 6201", 4);
  const Kalem* baska_ad = satinal(motor, "B1", "Rulman 6202", 8);
  const std::vector<SatinalmaGrubu> gruplar = satinalma_gruplari(bom);
  ASSERT_EQ(gruplar.size(), 3U);
  EXPECT_THAT(gruplar[0].kalemler, ElementsAre(yine, rulman));  // In the order of the tree.
  EXPECT_EQ(gruplar[0].adet, 3);
  EXPECT_THAT(gruplar[1].kalemler, ElementsAre(baska_no));
  EXPECT_THAT(gruplar[2].kalemler, ElementsAre(baska_ad));
}

TEST(Dokuman, PrintsWithSlashesAndCountsOncePerKind) {
  const Kalem kalem{.dokumanlar = {{"UGD", "1234567", "00"}, {"DXF", "1", ""}, {"UGD", "2", "01"}}};
  EXPECT_EQ(kalem.dokumanlar[0].metin(), "UGD/1234567/00");
  EXPECT_THAT(kalem.dokuman_tipleri(), ElementsAre("DXF", "UGD"));
}

TEST(Dokuman, PrintsOnlyThePartsThatTheListGave) {
  const std::pair<Dokuman, std::string_view> cases[] = {
      {{"Zeichnung 4711"}, "Zeichnung 4711"},   {{"DWG-112 Blatt 2"}, "DWG-112 Blatt 2"},
      {{"UGD", "MS-113"}, "UGD/MS-113"},        {{"UGD", "", "00"}, "UGD//00"},
      {{"UGD", "MS-113", "A"}, "UGD/MS-113/A"},
  };
  for (const auto& [dokuman, metin] : cases) EXPECT_EQ(dokuman.metin(), metin);
}

/// Keys worked out for many items at once are each item's own: a description written another way folds to the same
/// key, and one seen before never stands in for another.
TEST(UretimAnahtarlari, GiveEachItemItsOwnKey) {
  Bom bom;
  Kalem& kok = *(bom.kok = &bom.ekle({.ad = "Ürün"}));
  const auto parca = [&](std::initializer_list<std::pair<const char*, const char*>> hammaddeler) -> const Kalem& {
    Kalem& yeni = bom.ekle(kok, {.objekt_id = "P", .sinif = URETIM, .ebat_mm = {{100, 200}}});
    for (const auto& [ad, birim] : hammaddeler) bom.ekle(yeni, {.ad = ad, .birim = birim, .sinif = HAMMADDE});
    return yeni;
  };
  const std::vector<const Kalem*> parcalar{
      &parca({{"Sac 3 mm - S235JR", "M2"}}), &parca({{"SAC  3 mm -\tS235JR ", "M2"}}),
      &parca({{"Sac 4 mm - S235JR", "M2"}}), &parca({{"Sac 4 mm - S235JR", "M2"}, {"Sac 3 mm - S235JR", "M2"}}),
      &parca({{"Lama 40x5", "M"}}),          &parca({}),
  };
  UretimAnahtarlari anahtarlar;
  std::vector<UretimAnahtari> verilenler;
  for (const Kalem* kalem : parcalar) {
    verilenler.push_back(anahtarlar(*kalem));
    EXPECT_EQ(verilenler.back(), uretim_anahtari(*kalem));
  }
  EXPECT_EQ(verilenler[0], verilenler[1]);
  EXPECT_NE(verilenler[0], verilenler[2]);
  EXPECT_EQ(std::get<1>(verilenler[3]), "sac 4 mm - s235jr; sac 3 mm - s235jr");
  EXPECT_EQ(verilenler[4], (UretimAnahtari{"P", "", std::nullopt}));
}

}  // namespace
}  // namespace morvel
