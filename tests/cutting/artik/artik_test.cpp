// The remnant of a sheet, and the remnant store.
#include "cutting/artik/artik.h"

#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "cutting/nesting/nesting.h"
#include "services/depo/depo.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/nesting/is.h"

namespace morvel::artik {
namespace {

using testing::ElementsAre;

Yerlesim kutu(double x, double y, double en, double boy) { return {.x = x, .y = y, .en = en, .boy = boy}; }
Levha levha(double en, double boy, std::vector<Yerlesim> parcalar) {
  return {.en = en, .boy = boy, .parcalar = parcalar};
}

TEST(Artik, IsTheLargestRectangleWithBothSidesLongEnough) {
  const Yerlesim kose{.en = 900, .boy = 600, .poli = {{0, 0}, {900, 0}, {900, 95}, {95, 95}, {95, 600}, {0, 600}}};
  const std::pair<Levha, std::optional<Box2>> ornekler[] = {
      {levha(900, 600, {kutu(0, 0, 300, 200)}), Box2{{310, 0}, {900, 600}}},
      {levha(900, 600, {kutu(0, 0, 300, 600), kutu(400, 0, 100, 600)}), Box2{{510, 0}, {900, 600}}},
      {levha(900, 600, {kutu(0, 0, 890, 310)}), std::nullopt},
      {levha(905, 600, {}), Box2{{0, 0}, {900, 600}}},
      {levha(810, 600, {kutu(400, 0, 10, 600)}), Box2{{0, 0}, {390, 600}}},
      {levha(900, 600, {kose}), Box2{{110, 110}, {900, 600}}},
      {levha(5, 600, {}), std::nullopt},
  };
  for (const auto& [ornek, beklenen] : ornekler) EXPECT_EQ(en_buyuk_bos_dikdortgen(ornek), beklenen);
  EXPECT_THROW(en_buyuk_bos_dikdortgen(levha(1e9, 1e9, {})), InvalidValue);
}

TEST(Artik, EqualsABruteForceSearch) {
  std::mt19937 rastgele(3);
  for (int tur = 0; tur < 20; ++tur) {
    Levha ornek = levha(180, 150, {});
    for (int no = 0; no < 4; ++no) {
      ornek.parcalar.push_back(
          kutu(rastgele() % 18 * 10, rastgele() % 15 * 10, 10 + rastgele() % 4 * 10, 10 + rastgele() % 4 * 10));
    }
    // Closer than one cell is touching a part grown by a little less.
    const auto bos = [&](const Box2& aday) {
      return std::ranges::none_of(ornek.parcalar, [&](const Yerlesim& parca) {
        return Box2{{parca.x, parca.y}, {parca.x + parca.en, parca.y + parca.boy}}.grown(9).intersects(aday);
      });
    };
    double en_buyuk = 0;
    for (double x0 = 0; x0 < 180; x0 += 10) {
      for (double y0 = 0; y0 < 150; y0 += 10) {
        for (double x1 = x0 + 40; x1 <= 180; x1 += 10) {
          for (double y1 = y0 + 40; y1 <= 150 && bos({{x0, y0}, {x1, y1}}); y1 += 10) {
            en_buyuk = std::max(en_buyuk, (x1 - x0) * (y1 - y0));
          }
        }
      }
    }
    const Box2 bulunan = en_buyuk_bos_dikdortgen(ornek, 35).value();
    EXPECT_EQ(bulunan.area(), en_buyuk);
    EXPECT_TRUE(bos(bulunan));
  }
}

/// A remnant of structural steels nested together is of the highest grade that they asked for, which its sheet was
/// bought in or served; none where no one grade serves them all.
TEST(Artik, OfAGroupLiesOnItsLastSheetAndHasTheGradeThatServedItsParts) {
  GrupSonucu grup{.kalinlik = 5, .kalite = YAPI_CELIGI, .kaliteler = {"S235JR"}};
  EXPECT_FALSE(grup_artigi(grup, 7.85, 300));
  grup.levhalar = {levha(3000, 1500, {}), levha(900, 600, {kutu(0, 0, 300, 200)})};
  EXPECT_EQ(grup_artigi(grup, 7.85, 300), (GrupArtigi{5, "S235JR", 590, 600, 13.9, 310, 0, 2, "900x600"}));
  grup.kaliteler = {"S235JR", "S275J2", "S355J2"};
  EXPECT_EQ(grup_artigi(grup, 7.85, 300)->kalite, "S355J2");
  grup.kaliteler = {"S275J2", "S355JR"};
  EXPECT_EQ(grup_artigi(grup, 7.85, 300)->kalite, "");
  grup.kalite = "1.4301";
  EXPECT_EQ(grup_artigi(grup, 7.85, 300)->kalite, "1.4301");
}

using ArtikDeposu = test::FreshData;
const Json kArtik = GrupArtigi{5, "S235JR", 590, 600, 13.9};

TEST_F(ArtikDeposu, StoresOneCleanRecordForEachSheet) {
  const test::FixedClock saat;
  Json kayit = ekle(
      {{"en", "1500"}, {"boy", 400}, {"kalinlik", 3}, {"etiket", " "}, {"kalite", " S355 "}, {"adet", 5}, {"kg", 1}});
  EXPECT_EQ(liste(), Json::array({kayit}));
  EXPECT_THAT(json::text(kayit, "id"), testing::MatchesRegex("[0-9a-f]{8}"));
  kayit.erase("id");
  EXPECT_EQ(json::write(kayit),
            R"({"etiket": "Artık 1", "kalinlik": 3.0, "kalite": "S355", "en": 1500.0, "boy": 400.0, "adet": 1, )"
            R"("kullanildi": false, "tarih": "2025-03-10", "kaynak": "", "sertifika_id": ""})");

  for (const Json& en : {Json(0), Json(""), Json(-1), Json("nan")}) {
    const Json bozuk{{"en", en}, {"boy", 400}, {"kalinlik", 3}};
    EXPECT_ERROR(toplu_ekle(Json::array({kArtik, bozuk})), InvalidValue, "Artık için kalınlık, en ve boy zorunludur");
  }
  EXPECT_EQ(liste().size(), 1u);
}

TEST_F(ArtikDeposu, TakesAJobsRemnantOnceWhileItIsUnused) {
  const Json iki_kez = Json::array({kArtik, kArtik});
  const Json eklenen = toplu_ekle(iki_kez, "4711");
  ASSERT_EQ(eklenen.size(), 1u);
  EXPECT_TRUE(toplu_ekle(iki_kez, "4711").empty());
  EXPECT_EQ(toplu_ekle(iki_kez, "4712").size(), 1u);
  EXPECT_TRUE(kullanildi_isaretle(eklenen[0]["id"]));
  EXPECT_EQ(toplu_ekle(iki_kez, "4711").at(0).at("etiket"), "Artık 3");
}

TEST_F(ArtikDeposu, OffersUnusedRemnantsAfterTheStockSheets) {
  depo::stok_kaydet({{"levhalar", Json::array({{{"etiket", "Depo"}, {"en", 1000}}})}});
  const auto yeni = [] { return json::text(ekle(kArtik), "id"); };
  const std::string kullanilan = yeni(), silinen = yeni(), kalan = yeni();
  EXPECT_TRUE(kullanildi_isaretle(kullanilan) && sil(silinen) && sertifika_bagla(kalan, "c1"));
  EXPECT_FALSE(kullanildi_isaretle(silinen) || sil(silinen) || sertifika_bagla(silinen, "c1"));

  const StokLevhaKaydi depodaki{.etiket = "Depo", .en = 1000};
  EXPECT_THAT(levha_stogu(),
              testing::ElementsAre(depodaki, StokLevhaKaydi{"Artık 3", 5, "S235JR", 590, 600, Cell(1), kalan, "c1"}));
  EXPECT_THAT(levha_stogu({{"nesting_ayarlari", {{"artik_once", false}}}}), testing::ElementsAre(depodaki));

  // A lock that cannot be taken, as in a data directory of another user, stops a change but not a reading.
  os::remove(data_dir / "artiklar.json.kilit");
  os::make_dirs(data_dir / "artiklar.json.kilit");
  EXPECT_EQ(levha_stogu().size(), 2u);
  EXPECT_THROW(ekle(kArtik), SystemError);
}

TEST_F(ArtikDeposu, LosesNothingToADamagedFileOrToOtherThreads) {
  os::write_file(data_dir / "artiklar.json", R"({"artiklar": [{"id")");
  {
    std::vector<std::jthread> yazanlar;
    for (int no = 0; no < 8; ++no) yazanlar.emplace_back([] { ekle(kArtik); });
  }
  EXPECT_EQ(liste().size(), 8u);
  EXPECT_EQ(os::read_file(data_dir / "artiklar.json.bozuk"), R"({"artiklar": [{"id")");

  os::write_file(data_dir / "artiklar.json", R"({"artiklar": 5})");
  EXPECT_THROW(ekle(kArtik), InvalidValue);
}

class Kesim : public test::FreshData {
 protected:
  /// Nests one piece of 1400 × 700 on what the store offers, and records the job as cut.
  std::vector<GrupSonucu> kes(const std::string& is) const {
    test::KesimIsi parcalar;
    parcalar.sac({.en = 1400, .boy = 700, .kalinlik = 10});
    const std::vector<StokLevhaKaydi> stok = levha_stogu();
    const auto gruplar = nesting::nesting_hesapla(parcalar.ha, stok, kStandart, {.sure_butcesi_sn = 0});
    kesimi_kaydet(gruplar, stok, is);
    return gruplar;
  }
  /// The unused remnants, as "1500x2260".
  static std::vector<std::string> kalanlar() {
    std::vector<std::string> ebatlar;
    for (const StokLevhaKaydi& kayit : stok_kayitlari())
      ebatlar.push_back(fmt::format("{}x{}", kayit.en.to_text(), kayit.boy.to_text()));
    return ebatlar;
  }

  static constexpr LevhaEbadi kStandart[] = {{1500, 3000}};
};

TEST_F(Kesim, JobsInARowUseUpTheStockAndTheRemnantsThatTheyLeave) {
  depo::stok_kaydet(json::parse(R"({"levhalar": [{"etiket": "Raf 2", "kalinlik": 10, "kalite": "S235JR",
                                                  "en": 1500, "boy": 3000, "adet": 1, "sertifika_id": "c1"}]})"));
  const auto ilk = kes("IS-1");
  EXPECT_EQ(ilk.at(0).levhalar.at(0).etiket, "Raf 2");
  EXPECT_EQ(depo::stok_yukle()["levhalar"][0]["adet"], 0);
  const std::vector<std::string> ilk_artik = kalanlar();
  ASSERT_EQ(ilk_artik.size(), 1U);
  EXPECT_EQ(liste()[0]["sertifika_id"], "c1");

  // Each later job is cut from the remnant of the one before, which is then used: one piece of steel, one remnant.
  for (const char* is : {"IS-2", "IS-3"}) {
    SCOPED_TRACE(is);
    const auto gruplar = kes(is);
    EXPECT_TRUE(gruplar.at(0).levhalar.at(0).artik_id);
    ASSERT_EQ(kalanlar().size(), 1U);
    EXPECT_EQ(liste().back()["kaynak"], is);
    EXPECT_EQ(liste().back()["sertifika_id"], "c1");
  }
  EXPECT_EQ(liste().size(), 3U);
  EXPECT_EQ(liste()[1]["kullanan"], "IS-3");
  EXPECT_NE(kalanlar(), ilk_artik);
}

// The front end saves a job's remnant, the job is nested again on that remnant, and its remnant saved again: what is
// left of one sheet is one remnant, with the sheet's certificate, however often this is done.
TEST_F(Kesim, ARemnantSavedAgainForTheSteelThatItWasCutFromTakesItsPlace) {
  test::KesimIsi parcalar;
  parcalar.sac({.en = 1400, .boy = 700, .kalinlik = 10});
  for (int kez = 1; kez <= 3; ++kez) {
    SCOPED_TRACE(kez);
    const auto gruplar = nesting::nesting_hesapla(parcalar.ha, levha_stogu(), kStandart, {.sure_butcesi_sn = 0});
    ASSERT_TRUE(gruplar.at(0).artik);
    const Json eklenen = toplu_ekle(Json::array({*gruplar[0].artik}), "IS-1");
    ASSERT_EQ(eklenen.size(), 1U);
    if (kez == 1) sertifika_bagla(eklenen[0]["id"], "c1");
    EXPECT_EQ(kalanlar().size(), 1U);
    EXPECT_EQ(liste().back()["sertifika_id"], "c1");
  }
  EXPECT_EQ(liste().size(), 3U);
  EXPECT_EQ(liste()[0]["kullanan"], "IS-1");
}

// Two jobs nested on one remnant before either was cut: the first cut takes it, the second is refused and changes
// nothing, stock bars included, until it is nested again on what is left.
TEST_F(Kesim, TwoJobsPlannedOnOneRemnantAreNotBothCutFromIt) {
  depo::stok_kaydet(json::parse(R"({"cubuklar": [{"etiket": "Raf 7", "kesit": "40x40x3", "boy": 6000, "adet": 1}]})"));
  const Json artik_id = ekle({{"kalinlik", 10}, {"en", 1500}, {"boy", 3000}, {"etiket", "Raf 9"}})["id"];
  test::KesimIsi parcalar;
  parcalar.sac({.en = 1400, .boy = 700, .kalinlik = 10});
  parcalar.kesim({.boy = 2500});
  const std::vector<StokLevhaKaydi> stok = levha_stogu();
  const auto plan = nesting::nesting_hesapla(parcalar.ha, stok, kStandart, {.sure_butcesi_sn = 0});
  const std::vector<barfit::StokCubukKaydi> cubuklar = barfit::stok_oku(depo::stok_yukle()["cubuklar"]);
  const std::vector<barfit::GrupNest> cubuk_plani = barfit::barfit_hesapla(parcalar.ha, cubuklar);
  ASSERT_EQ(plan.at(0).levhalar.at(0).artik_id, json::to_text(artik_id));

  EXPECT_EQ(kesimi_kaydet(plan, stok, "IS-1").kullanilan_artik, 1);
  const Json stok_dosyasi = depo::stok_yukle();
  const Json artiklar = liste();
  EXPECT_ERROR(kesimi_kaydet(plan, stok, "IS-2", {.gruplar = cubuk_plani, .stok = cubuklar}), InvalidValue,
               testing::HasSubstr("Raf 9 (artık levha) iş planlandıktan sonra IS-1 işinde kullanıldı"));
  EXPECT_EQ(depo::stok_yukle(), stok_dosyasi);
  EXPECT_EQ(liste(), artiklar);

  // A remnant deleted since is no steel to cut either; and a refusal by the stock gives the remnants back.
  const std::vector<StokLevhaKaydi> yeni_stok = levha_stogu();
  const auto yeni_plan = nesting::nesting_hesapla(parcalar.ha, yeni_stok, kStandart, {.sure_butcesi_sn = 0});
  depo::stok_kaydet(json::parse(R"({"cubuklar": [{"etiket": "Raf 8", "kesit": "40x40x3", "boy": 6000, "adet": 1}]})"));
  const Json onceki = liste();
  EXPECT_ERROR(kesimi_kaydet(yeni_plan, yeni_stok, "IS-3", {.gruplar = cubuk_plani, .stok = cubuklar}), InvalidValue,
               testing::HasSubstr("Raf 7 iş planlandıktan sonra"));
  EXPECT_EQ(liste(), onceki);
  sil(*yeni_plan.at(0).levhalar.at(0).artik_id);
  EXPECT_ERROR(kesimi_kaydet(yeni_plan, yeni_stok, "IS-3"), InvalidValue, testing::HasSubstr("silindi"));
}

/// The bars of the stock file that are left, as "Raf 7 6000 c4".
std::vector<std::string> kalan_cubuklar() {
  std::vector<std::string> cubuklar;
  for (const barfit::StokCubukKaydi& kayit : barfit::stok_oku(depo::stok_yukle()["cubuklar"])) {
    if (kayit.adet > 0)
      cubuklar.push_back(fmt::format("{} {}x{} {}", kayit.etiket, kayit.adet, kayit.boy.to_text(), kayit.sertifika_id));
  }
  return cubuklar;
}

/// Cuts one 2500 mm tube on what the bar stock offers, and records the job as cut.
barfit::GrupNest cubuk_kes(const std::string& is) {
  test::KesimIsi parcalar;
  parcalar.kesim({.id = "MS-114", .boy = 2500});
  const std::vector<barfit::StokCubukKaydi> stok = barfit::stok_oku(depo::stok_yukle()["cubuklar"]);
  const std::vector<barfit::GrupNest> gruplar = barfit::barfit_hesapla(parcalar.ha, stok);
  // The purchase line of the bought bars came with certificate "c9".
  kesimi_kaydet({}, {}, is,
                {.gruplar = gruplar, .stok = stok, .alinan_sertifikasi = [](const barfit::GrupNest&) { return "c9"; }});
  return gruplar.at(0);
}

// 6000 − 10 of end allowance − 2500 − 3 of kerf leaves 3487 mm; that less 2513 leaves 974, too short for a third.
// Two rows share a label, and the short one is too short for any.
TEST_F(Kesim, JobsInARowUseUpTheStockBarsAndKeepTheirEnds) {
  depo::stok_kaydet(json::parse(R"({"cubuklar": [
    {"etiket": "Raf 7", "kesit": "40x40x3", "kalite": "S235JR", "boy": 1000, "adet": 1},
    {"etiket": "Raf 7", "kesit": "40x40x3", "kalite": "S235JR", "boy": 6000, "adet": 1, "sertifika_id": "c4"}]})"));
  EXPECT_EQ(cubuk_kes("IS-1").cubuklar.at(0).kaynak, "Stok: Raf 7");
  EXPECT_THAT(kalan_cubuklar(), ElementsAre("Raf 7 1x1000 ", "Artık IS-1 1x3487 c4"));
  EXPECT_EQ(cubuk_kes("IS-2").cubuklar.at(0).kaynak, "Stok: Artık IS-1");
  EXPECT_THAT(kalan_cubuklar(), ElementsAre("Raf 7 1x1000 ", "Artık IS-2 1x974 c4"));
  // A bought bar leaves its end too, with the certificate that its purchase line brought.
  EXPECT_TRUE(cubuk_kes("IS-3").cubuklar.at(0).standart());
  EXPECT_THAT(kalan_cubuklar(), ElementsAre("Raf 7 1x1000 ", "Artık IS-2 1x974 c4", "Artık IS-3 1x3487 c9"));
}

TEST_F(Kesim, AStockFileChangedSinceTheJobWasNestedTakesNothing) {
  depo::stok_kaydet(json::parse(R"({"levhalar": [{"etiket": "Raf 2", "kalinlik": 10, "en": 1500, "boy": 3000}]})"));
  test::KesimIsi parcalar;
  parcalar.sac({.en = 1400, .boy = 700, .kalinlik = 10});
  const std::vector<StokLevhaKaydi> stok = levha_stogu();
  const auto gruplar = nesting::nesting_hesapla(parcalar.ha, stok, Kesim::kStandart, {.sure_butcesi_sn = 0});
  depo::stok_kaydet(json::parse(R"({"levhalar": [{"etiket": "Raf 3", "kalinlik": 10, "en": 1500, "boy": 3000}]})"));
  const Json onceki = depo::stok_yukle();
  EXPECT_ERROR(kesimi_kaydet(gruplar, stok, "IS-1"), InvalidValue, testing::HasSubstr("Raf 2 iş planlandıktan sonra"));
  EXPECT_EQ(depo::stok_yukle(), onceki);
  EXPECT_THAT(liste(), testing::IsEmpty());

  // A bar row of another length is another bar, though its label stays.
  depo::stok_kaydet(json::parse(R"({"cubuklar": [{"etiket": "Raf 7", "kesit": "40x40x3", "boy": 6000, "adet": 2}]})"));
  test::KesimIsi boru;
  boru.kesim({.boy = 2500});
  const std::vector<barfit::StokCubukKaydi> cubuklar = barfit::stok_oku(depo::stok_yukle()["cubuklar"]);
  const std::vector<barfit::GrupNest> plan = barfit::barfit_hesapla(boru.ha, cubuklar);
  depo::stok_kaydet(json::parse(R"({"cubuklar": [{"etiket": "Raf 7", "kesit": "40x40x3", "boy": 3000, "adet": 2}]})"));
  const Json cubuklu = depo::stok_yukle();
  EXPECT_ERROR(kesimi_kaydet({}, {}, "IS-2", {.gruplar = plan, .stok = cubuklar}), InvalidValue,
               testing::HasSubstr("Stok çubuğu Raf 7 iş planlandıktan sonra"));
  EXPECT_EQ(depo::stok_yukle(), cubuklu);
}

}  // namespace
}  // namespace morvel::artik
