// The figures of a nesting result, and settings and stock as they are stored.
#include "model/nestkayit/nestkayit.h"

#include <nlohmann/json.hpp>

#include "support/common/expect.h"

namespace morvel::nestkayit {
namespace {

// Builds nesting groups, sheets, settings and stock rows, by hand or from JSON, and holds the
// figures drawn from them to exact values. Parts add up to the use of a sheet, and sheets to the
// scrap of a group, which also yields its grade label and the grade to buy. Stored values are read
// leniently where a number can be made out, and refused with InvalidValue where it cannot.
TEST(Nestkayit, ScrapIsMeasuredOverWholeSheetsByOutlineOrElseByBox) {
  // Two points enclose no area, so this part counts by its box, 1000 × 900 = 900,000; the triangle
  // below counts by its outline, 500 × 400 / 2 = 100,000.
  const Yerlesim kutu{.en = 1000, .boy = 900, .poli = {{0, 0}, {1, 1}}};
  const Yerlesim ucgen{.en = 500, .boy = 400, .poli = {{0, 0}, {0, 400}, {500, 0}}};
  const GrupSonucu grup{
      .levhalar = {{1000, 1000, LevhaKaynagi::kStok, "", {kutu}}, {.en = 1000, .boy = 1000, .parcalar = {ucgen}}}};
  EXPECT_DOUBLE_EQ(grup.levhalar[1].kullanim(), 0.1);
  // The parts cover 900,000 + 100,000 of 2,000,000, so half is scrap.
  EXPECT_DOUBLE_EQ(grup.fire(), 0.5);
  // Without sheets there is no area to divide by; the answer must be 0, not NaN.
  EXPECT_EQ(GrupSonucu{}.fire(), 0);
  EXPECT_EQ(Levha{.parcalar = {kutu}}.kullanim(), 0);
  // Cut down, not rounded: 100x500 would claim more sheet than there is.
  EXPECT_EQ((Levha{99.7, 500}.ebat_metni()), "99x500");
}

TEST(Nestkayit, TheGradeLabelListsGradesOnlyWhereTheySayMore) {
  const auto etiket = [](std::string kalite, std::vector<std::string> kaliteler) {
    return GrupSonucu{.kalite = kalite, .kaliteler = kaliteler}.kalite_etiketi();
  };
  EXPECT_EQ(etiket(YAPI_CELIGI, {"S235JR", "S355J2"}), "Yapı çeliği (S235JR, S355J2)");
  EXPECT_EQ(etiket(YAPI_CELIGI, {"S235JR"}), "Yapı çeliği (S235JR)");
  EXPECT_EQ(etiket(YAPI_CELIGI, {}), "Yapı çeliği");
  EXPECT_EQ(etiket("1.4301", {"1.4301"}), "1.4301");
}

/// Structural steels that share a sheet are bought as the grade that serves them all.
TEST(Nestkayit, SheetsAreBoughtInTheHighestGradeThatTheirPartsAsk) {
  const auto alinan = [](std::string kalite, std::vector<std::string> kaliteler) {
    return GrupSonucu{.kalite = kalite, .kaliteler = kaliteler}.levha_kalitesi();
  };
  EXPECT_EQ(alinan(YAPI_CELIGI, {"S235JR", "S355JR"}), "S355JR");
  EXPECT_EQ(alinan(YAPI_CELIGI, {"S235J2", "S355JR", "S355J2"}), "S355J2");
  EXPECT_EQ(alinan(YAPI_CELIGI, {"S235JR"}), "S235JR");
  // S275J2 is the tougher and S355JR the stronger; S355J2 would serve both, but no part asks for
  // it.
  EXPECT_EQ(alinan(YAPI_CELIGI, {"S275J2", "S355JR"}), std::nullopt) << "no one grade serves both";
  EXPECT_EQ(alinan(YAPI_CELIGI, {}), std::nullopt);
  EXPECT_EQ(alinan("S235JR", {"S235JR"}), "S235JR");
  EXPECT_EQ(alinan("EN AW-6061", {"6061", "EN AW-6061"}), "EN AW-6061");
}

TEST(Nestkayit, SettingsLieOverTheDefaults) {
  EXPECT_EQ(ayar_oku(nullptr), VARSAYILAN_NESTING);
  // Null reads as 0, a text of digits as its number, 2.9 as 2, and 0 or 1 as a truth value; the
  // unknown key x is passed over.
  const NestingAyari ayar = ayar_oku(json::parse(
      R"({"parca_arasi_mm": null, "kenar_payi_mm": "15", "hadde_yonu": 1, "deneme_sayisi": 2.9, "sekil": 0, "x": []})"));
  EXPECT_EQ(
      ayar,
      (NestingAyari{.kenar_payi_mm = 15, .parca_arasi_mm = 0, .sekil = false, .deneme_sayisi = 2, .hadde_yonu = true}));
  EXPECT_EQ(ayar.bosluk(), 1.0);
  EXPECT_FALSE(ayar.donebilir());
  EXPECT_THROW(ayar_oku("sekil"), InvalidValue);
  EXPECT_THROW(ayar_oku({{"kenar_payi_mm", "1,5"}}), InvalidValue);

  EXPECT_EQ(levha_ebatlari_oku(json::parse("[[1500, 3000]]")), (std::vector{LevhaEbadi{1500, 3000}}));
  EXPECT_THROW(levha_ebatlari_oku(json::parse("[[1500]]")), InvalidValue);
}

TEST(Nestkayit, AStockRowWithoutACountIsOneSheet) {
  const auto stok =
      stok_oku(json::parse(R"([{"en": "çok"}, {"adet": null}, {"adet": 2.9}, {"adet": "3"}, {"adet": "2.0"}])"));
  EXPECT_EQ(stok[0].levha_sayisi(), 1);
  EXPECT_EQ(stok[1].levha_sayisi(), 0);
  EXPECT_EQ(stok[2].levha_sayisi(), 2);
  EXPECT_EQ(stok[3].levha_sayisi(), 3);
  // The count is refused when it is asked for, not when the row is read, so one bad row leaves the
  // others usable.
  EXPECT_THROW(stok[4].levha_sayisi(), InvalidValue);
  EXPECT_EQ(stok_oku(Json(stok)), stok);
}

}  // namespace
}  // namespace morvel::nestkayit
