// Raw material derived from part names.
#include "intake/turetme/turetme.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "intake/malzeme/malzeme.h"
#include "model/kalem/uyari_turleri.h"
#include "support/liste/liste.h"

namespace morvel::turetme {
namespace {

using std::nullopt;

/// `dukkan` is the shop's `hammadde_ayarlari`.
Bom tek_parca(std::string ad, std::optional<double> net_kg, const profil::Profil& profil, std::string kalite = "S355JR",
              const Json& dukkan = Json::object()) {
  Bom bom = test::bom_yap({{}, {.seviye = 1, .ad = std::move(ad), .net_kg = net_kg, .norm = std::move(kalite)}});
  hammadde_turet(bom, profil, profil.hammadde_ayari(dukkan));
  return bom;
}

TEST(Turetme, TheGenericRulesFindPlatesAndBars) {
  const struct {
    const char* parca;
    std::optional<double> parca_kg;
    const char *objekt_id, *ad;
    double miktar, net_kg;
  } durumlar[] = {
      {"PL 5x300x200", nullopt, "RM-SAC-5-S355JR", "Metal plate EN 10029-5 - S355JR", 0.06, 39.25},
      {"Kapak 5 ... 200 x 300 mm", 1.57, "RM-SAC-5-S355JR", "Metal plate EN 10029-5 - S355JR", 0.04, 39.25},
      {"PL 2.5x200x300", nullopt, "RM-SAC-2.5-S355JR", "Metal plate EN 10029-2,5 - S355JR", 0.06, 19.625},
      {"Yan PL 0.75x200x300", nullopt, "RM-SAC-0.75-S355JR", "Metal plate EN 10029-0,75 - S355JR", 0.06, 5.887},
      {"L-profile 80x80x10 L=500", 5.95, "RM-PRF-80x80x10-S355JR", "L-profile 80x80x10 - S355JR", 0.5, 11.9},
      {"Tube 48,3x2,6 L=1.250", 3.65, "RM-PRF-48,3x2,6-S355JR", "Pipe 48,3x2,6 - S355JR", 1.25, 2.92},
  };
  const auto genel = profil::profil_bul("genel");
  for (const auto& durum : durumlar) {
    SCOPED_TRACE(durum.parca);
    const Bom bom = tek_parca(durum.parca, durum.parca_kg, *genel);
    const Kalem& hammadde = *bom.kalemler().at(2);
    EXPECT_EQ(hammadde.objekt_id, durum.objekt_id);
    EXPECT_EQ(hammadde.ad, durum.ad);
    EXPECT_EQ(hammadde.miktar, durum.miktar);
    EXPECT_EQ(hammadde.net_kg, durum.net_kg);
    EXPECT_EQ(hammadde.seviye, 2);
    EXPECT_EQ(hammadde.ebeveyn->ebat_mm, hammadde.birim == "M2" ? std::optional(std::pair(200.0, 300.0)) : nullopt);
  }
  EXPECT_EQ(tek_parca("L-profile 80x80x10 L=500", nullopt, *genel).kalemler().size(), 2u) << "an angle is no plate";
  EXPECT_EQ(tek_parca("PL 5x200x300", nullopt, *genel, "PA6").kalemler().size(), 2u);

  // A side beyond any plate that a mill rolls is a misread name, refused by name rather than priced by the hectare.
  const Bom dev = tek_parca("PL 10x2000x80950", nullopt, *genel);
  EXPECT_EQ(dev.kalemler().size(), 2u);
  ASSERT_EQ(dev.uyarilar.size(), 1u);
  EXPECT_EQ(dev.uyarilar[0].tur, BOZUK_DOSYA);
  EXPECT_NE(dev.uyarilar[0].aciklama.find("kenar 80950 mm"), std::string::npos) << dev.uyarilar[0].aciklama;
}

/// A plate is cut from whatever metal its grade names: coated steel, aluminium and copper as well as steel, each
/// weighed at its own density, steel at the shop's. A plastic is no plate that the shop cuts.
TEST(Turetme, TheGradeDecidesThatAPlateIsCut) {
  const struct {
    const char* kalite;
    double kg_m2;
    double dukkanin;  ///< Where the shop weighs its steel at 7.7 kg/dm³.
  } durumlar[] = {
      {"S235JR", 23.55, 23.1},    {"DX51D+Z275", 23.55, 23.1}, {"EN AW-6082", 8.1, 8.1}, {"AlMg3", 8.01, 8.01},
      {"EN AW-5754", 8.01, 8.01}, {"5754-H111", 8.01, 8.01},   {"Cu-ETP", 26.7, 26.7},   {"1.4301", 23.7, 23.7},
  };
  const auto genel = profil::profil_bul("genel");
  const Json dukkan = {{"yogunluk_kg_dm3", 7.7}};
  for (const auto& [kalite, kg_m2, dukkanin] : durumlar) {
    const Bom bom = tek_parca("PL 3x500x1000", nullopt, *genel, kalite);
    ASSERT_EQ(bom.kalemler().size(), 3u) << kalite;
    EXPECT_EQ(bom.kalemler().at(2)->net_kg, kg_m2) << kalite;
    EXPECT_TRUE(genel->hammadde_kesimi_mi("PL 3x500x1000", kalite)) << kalite;
    EXPECT_EQ(tek_parca("PL 3x500x1000", nullopt, *genel, kalite, dukkan).kalemler().at(2)->net_kg, dukkanin) << kalite;
  }
  EXPECT_EQ(tek_parca("PL 3x500x1000", nullopt, *genel, "PA6").kalemler().size(), 2u);
}

/// A name and a grade that no rule reads leave the next item of that name, or of that grade, to the rules.
TEST(Turetme, AnItemSharingANameOrAGradeIsReadForItself) {
  const auto genel = profil::profil_bul("genel");
  Bom bom = test::bom_yap({{},
                           {.seviye = 1, .ad = "PL 5x200x300", .norm = "PA6"},
                           {.seviye = 1, .ad = "Rulman 6205", .norm = "S355JR"},
                           {.seviye = 1, .ad = "PL 5x200x300", .norm = "S355JR"},
                           {.seviye = 1, .ad = "PL 5x200x300", .norm = "PA6"}});
  EXPECT_EQ(hammadde_turet(bom, *genel, genel->hammadde_ayari(Json::object())), 1);
  const Kalem& plaka = *bom.kalemler().at(3);
  ASSERT_EQ(plaka.cocuklar.size(), 1u);
  EXPECT_EQ(plaka.cocuklar.front()->objekt_id, "RM-SAC-5-S355JR");
}

TEST(Turetme, EveryDerivedBarNameReadsBackAsAMaterial) {
  const auto genel = profil::profil_bul("genel");
  for (const std::string tip : {"Square tube", "Rectangular tube",
                                "Round tube",  "I-profile IPE",
                                "I-profile",   "U-profile",
                                "L-profile",   "Round bar",
                                "Flat bar",    "Hexagon bar",
                                "Pipe",        "Tube",
                                "RHS",         "SHS",
                                "CHS",         "IPE",
                                "HEA",         "HEB",
                                "UPN",         "UNP",
                                "Lama",        "Boru",
                                "Köşebent",    "Profil"}) {
    const Bom bom = tek_parca(tip + " 200 L=500", 10, *genel);
    const auto okunan = malzeme::malzeme_ayristir(bom.kalemler().at(2)->ad, *genel);
    EXPECT_TRUE(okunan.kesit.ends_with("200")) << tip;
    EXPECT_EQ(okunan.kalite, "S355JR") << tip;
  }
}

TEST(Turetme, ATurnedPartGetsRoundBarAndAnyOtherDiscGetsPlate) {
  const std::string kural = R"j({"hammadde_turetme": [{"desen": "ø(?P<cap>\\d+)x(?P<kalinlik>\\d+)")j";
  const auto celik = test::profil_yap(kural + "}]}");
  Bom bom = tek_parca("Mil ø50x20", nullopt, celik, "C45");
  const Kalem& mil = *bom.kalemler().at(2);
  EXPECT_EQ(mil.ad, "Round bar ø50 - C45");
  EXPECT_EQ(mil.miktar, 0.02);
  EXPECT_EQ(mil.net_kg, 15.413);
  EXPECT_EQ(mil.notlar, "türetilmiş hammadde: mil (işlenir)");
  EXPECT_EQ(hammadde_turet(bom, celik, Json::object()), 0);

  const Bom conta = tek_parca("Conta ø50x20", nullopt, test::profil_yap(kural + R"(, "tur": "Kauçuk"}]})"), "NBR");
  EXPECT_EQ(conta.kalemler().at(2)->objekt_id, "RM-KAU-20-NBR");
  EXPECT_EQ(conta.kalemler().at(2)->miktar, 0.002);
}

/// A list that writes the thickness alone ("Side Plate", "4mmAL5052") and no weight still names a made sheet part: it
/// gets its plate line, whose area its drawing gives, unless a later rule knows more.
TEST(Turetme, AThicknessAloneGivesAPlateLineWithoutArea) {
  const auto profil = test::profil_yap(R"j({"hammadde_turetme": [
      {"desen": "^(?P<kalinlik>\\d+(?:,\\d+)?) ?mm"},
      {"desen": "^(?P<kalinlik>\\d+) ?mm (?P<en>\\d+)x(?P<boy>\\d+)"}]})j");
  const Bom sac = tek_parca("4 mm", nullopt, profil, "AL5052");
  ASSERT_EQ(sac.kalemler().size(), 3u);
  const Kalem& levha = *sac.kalemler().at(2);
  EXPECT_EQ(levha.objekt_id, "RM-SAC-4-AL5052");
  EXPECT_EQ(levha.birim, "M2");
  EXPECT_EQ(levha.miktar, 0);
  EXPECT_FALSE(levha.ebeveyn->ebat_mm);

  // The second rule knows the size, so it wins over the first, which knows a thickness alone.
  const Bom ebatli = tek_parca("4 mm 200x300", nullopt, profil);
  EXPECT_EQ(ebatli.kalemler().at(2)->miktar, 0.06);
  EXPECT_EQ(tek_parca("Kapak", nullopt, profil).kalemler().size(), 2u);
}

}  // namespace
}  // namespace morvel::turetme
