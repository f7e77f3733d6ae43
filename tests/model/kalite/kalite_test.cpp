// What a grade weighs, as shops write it: each family at its own density, its one name, and the shop's steel where
// a grade says nothing else.
#include "model/kalite/kalite.h"

#include <nlohmann/json.hpp>

#include "model/kalite/dayanim.h"
#include "support/common/expect.h"

namespace morvel::kalite {
namespace {

using enum KaliteAilesi;

const Json kAyar = {{"yogunluk_kg_dm3", 8.0}};

TEST(Kalite, WeighsEachGradeAsShopsWriteItAtItsFamilysDensity) {
  struct Aile {
    KaliteAilesi aile;
    double yogunluk;
    std::vector<const char*> kaliteler;
  };
  const Aile ornekler[] = {
      {kYapi,
       8.0,
       {"", "S235JR", "s 355 j2", "St 37-2", "DC01", "DX51D", "P265GH", "A36", "SS400", "1.0038", "Yapı çeliği",
        "Çelik", "DKP", "Galvanizli"}},
      {kCelik,
       8.0,
       {"C45", "42CrMo4", "16MnCr5", "1.7225", "1.2379", "AISI 1045", "SAE 4140", "4140", "Alaşımlı çelik"}},
      {kAsinma, 8.0, {"HARDOX 450", "Raex 400", "NM400"}},
      {kPaslanmaz,
       7.9,
       {"1.4301", "AISI 304", "304", "SS304", "SUS304", "inox", "X5CrNi18-10", "Paslanmaz", "Stainless steel", "V2A",
        "S30400"}},
      // Molybdenum makes the 316 grades heavier than the family, magnesium the 5000 aluminium alloys lighter.
      {kPaslanmaz, 8.0, {"AISI 316L", "316 L", "SS 316", "1.4404", "1.4571", "V4A", "X2CrNiMo17-12-2"}},
      {kAluminyum,
       2.7,
       {"1050A", "1050 H14", "2024-T3", "3003", "5052 H32", "AA5052-H32", "EN AW 6061", "6061", "6082-T6", "7075",
        "7075-T651", "Alüminyum", "Aluminium"}},
      {kAluminyum, 2.66, {"5083", "EN AW-5083-H111", "AlMg4,5Mn0,7", "3.3547"}},
      {kAluminyum, 2.67, {"AW-5754", "EN AW-5754", "AlMg3", "5754 H22"}},
      {kBakir, 8.9, {"Cu-ETP", "CW004A", "2.0060", "C11000", "E-Cu", "Bakır", "Copper"}},
      {kBakir, 8.5, {"CuZn37", "CW508L", "Ms58", "Pirinç", "Brass", "2.0321", "C26000"}},
      {kBakir, 8.8, {"CuSn8", "CW453K", "C51000", "Bronz"}},
  };
  for (const auto& [aile, yogunluk, kaliteler] : ornekler) {
    for (const char* kalite : kaliteler) {
      const KaliteBilgisi bilgi = kalite_bilgisi(kalite, std::nullopt, kAyar);
      EXPECT_EQ(bilgi.aile, aile) << kalite;
      EXPECT_DOUBLE_EQ(bilgi.yogunluk_kg_dm3, yogunluk) << kalite;
      EXPECT_TRUE(bilgi.tanindi) << kalite;
    }
  }
}

TEST(Kalite, AnUnknownGradeIsNamedAndANumberOfNoSeriesIsNoAluminium) {
  for (const char* kalite : {"3161", "yapı çeliği", "Kompozit", "PVC"}) {
    const KaliteBilgisi bilgi = kalite_bilgisi(kalite, std::nullopt, kAyar);
    EXPECT_EQ(bilgi.aile, kDiger) << kalite;
    EXPECT_FALSE(bilgi.tanindi) << kalite;
    EXPECT_EQ(bilgi.anahtar, kalite);
  }
}

TEST(Kalite, OneGradeHasOneNameHoweverItIsWritten) {
  const std::pair<const char*, std::vector<const char*>> ornekler[] = {
      {"EN AW-6061", {"6061", "EN AW-6061", "EN AW 6061", "AA6061", "AW-6061", "AlMg1SiCu", "3.3211"}},
      {"EN AW-5052-H32", {"5052 H32", "AA5052-H32", "EN AW-5052 H32"}},
      {"EN AW-1050A", {"1050A", "Al99,5"}},
      {"1.4301", {"1.4301", "AISI 304", "304", "SS304", "X5CrNi18-10", "V2A"}},
      {"1.4404", {"AISI 316L", "316 L", "316L"}},
      {"CW004A", {"C11000", "Cu-ETP", "2.0060", "CW004A"}},
      {"S235JR", {"1.0038", "St 37-2", "S235JR"}},
  };
  for (const auto& [anahtar, kaliteler] : ornekler) {
    for (const char* kalite : kaliteler) EXPECT_EQ(kalite_anahtari(kalite), anahtar) << kalite;
  }
  EXPECT_EQ(kalite_anahtari("HARDOX 450"), "HARDOX 450");
}

TEST(Kalite, APartsOwnDensityWinsAndSteelsWeighTheShopsFigure) {
  EXPECT_DOUBLE_EQ(kalite_bilgisi("S355", std::nullopt, json::null()).yogunluk_kg_dm3, CELIK_YOGUNLUGU);
  EXPECT_DOUBLE_EQ(kalite_bilgisi("S355", std::nullopt, {{"yogunluk_kg_dm3", 0}}).yogunluk_kg_dm3, CELIK_YOGUNLUGU);
  EXPECT_DOUBLE_EQ(kalite_bilgisi("", 2.7, kAyar).yogunluk_kg_dm3, 2.7);
  EXPECT_DOUBLE_EQ(kalite_bilgisi("6061", 2.71, kAyar).yogunluk_kg_dm3, 2.71);
  EXPECT_DOUBLE_EQ(kalite_bilgisi("Kompozit", std::nullopt, kAyar).yogunluk_kg_dm3, 8.0);
}

TEST(Kalite, APartWithoutAGradeButOfItsOwnDensityIsThatDensitysMaterialNotSteel) {
  // A CAD model of aluminium names only its density: it must not be weighed, nested or priced as steel.
  EXPECT_EQ(malzeme_kalitesi("", 2.7, kAyar), "2.7 kg/dm³");
  EXPECT_EQ(malzeme_kalitesi("", 8.96, kAyar), "8.96 kg/dm³");
  // A model that weighs as steel, by the textbook's figure or the shop's, is steel; a grade named is kept.
  for (const double steel : {7.85, 8.0}) EXPECT_EQ(malzeme_kalitesi("", steel, kAyar), "") << steel;
  EXPECT_EQ(malzeme_kalitesi("", std::nullopt, kAyar), "");
  EXPECT_EQ(malzeme_kalitesi("EN AW-6061", 2.7, kAyar), "EN AW-6061");

  // Of no family, but its weight is known: it is nobody's unknown grade.
  const KaliteBilgisi kendi = kalite_bilgisi("", 2.7, kAyar);
  EXPECT_EQ(kendi.aile, kDiger);
  EXPECT_TRUE(kendi.tanindi);
  EXPECT_FALSE(kendi.celik());
  EXPECT_EQ(kendi.anahtar, "2.7 kg/dm³");
  // Written so, as the grade of a raw-material line, it weighs what it says, however it is written.
  for (const char* yazili : {"2.7 kg/dm³", "2,7 kg/dm3", " 2.70 KG/DM³"}) {
    const KaliteBilgisi bilgi = kalite_bilgisi(yazili, std::nullopt, kAyar);
    EXPECT_DOUBLE_EQ(bilgi.yogunluk_kg_dm3, 2.7) << yazili;
    EXPECT_EQ(bilgi.aile, kDiger) << yazili;
    EXPECT_EQ(bilgi.anahtar, "2.7 kg/dm³") << yazili;
    EXPECT_TRUE(ayni_kalite(yazili, "2.7 kg/dm³")) << yazili;
    EXPECT_EQ(grup_kalitesi(yazili, true), "2.7 kg/dm³") << yazili;
  }
  EXPECT_FALSE(ayni_kalite("2.7 kg/dm³", "7.85 kg/dm³"));
  EXPECT_FALSE(yazili_yogunluk("S235JR"));
  EXPECT_FALSE(yazili_yogunluk("2.7"));
}

/// A density is read in either decimal sign and held to the range that the shop's own is held to; past it, or past
/// what a double holds, the text is a grade of no family, weighed as the shop's steel and named by the caller.
TEST(Kalite, AWrittenDensityOutsideTheShopsRangeIsNoDensity) {
  const std::string NINES = std::string(400, '9') + " kg/dm3";
  const std::string TINY = "0," + std::string(400, '0') + "1 kg/dm3";
  const std::tuple<std::string, std::optional<double>, std::string> ornekler[] = {
      {"0,5 kg/dm3", 0.5, "0.5 kg/dm³"},      {"25 kg/dm³", 25, "25 kg/dm³"},
      {"22.60 kg/dm3", 22.6, "22.6 kg/dm³"},  {"0.4 kg/dm3", std::nullopt, "0.4 kg/dm3"},
      {"0 kg/dm3", std::nullopt, "0 kg/dm3"}, {"100000 kg/dm3", std::nullopt, "100000 kg/dm3"},
      {NINES, std::nullopt, NINES},           {TINY, std::nullopt, TINY},
  };
  for (const auto& [yazili, yogunluk, anahtar] : ornekler) {
    EXPECT_EQ(yazili_yogunluk(yazili), yogunluk) << yazili;
    const KaliteBilgisi bilgi = kalite_bilgisi(yazili, std::nullopt, kAyar);
    EXPECT_EQ(bilgi.tanindi, yogunluk.has_value()) << yazili;
    EXPECT_DOUBLE_EQ(bilgi.yogunluk_kg_dm3, yogunluk.value_or(8.0)) << yazili;
    EXPECT_EQ(bilgi.anahtar, anahtar) << yazili;
  }
}

TEST(Kalite, OnlySteelsTakeTheSteelPrice) {
  for (const char* kalite : {"", "S235JR", "C45", "HARDOX 450"}) {
    EXPECT_TRUE(kalite_bilgisi(kalite, std::nullopt, kAyar).celik()) << kalite;
  }
  for (const char* kalite : {"AISI 304", "7075", "C11000", "Kompozit"}) {
    EXPECT_FALSE(kalite_bilgisi(kalite, std::nullopt, kAyar).celik()) << kalite;
  }
}

TEST(Kalite, ADocumentFitsItsOwnGradeWrittenShortOrInFull) {
  const std::tuple<const char*, const char*, bool> durumlar[] = {
      {"S235JR", "S235JR", true},    {"S235", "s235jr", true},       {"S235JR+AR", "S235JR", true},
      {"S355J2", "S235JR", false},   {"1.43", "1.4301", false},      {"", "S355J2", true},
      {"S355J2", YAPI_CELIGI, true}, {"1.4301", YAPI_CELIGI, false}, {"Hardox 450", "HARDOX450", true},
  };
  for (const auto& [belge, malzeme, uyar] : durumlar)
    EXPECT_EQ(kalite_uyar(belge, malzeme), uyar) << belge << " / " << malzeme;
}

TEST(Kalite, TheHighestOfSeveralStructuralGradesIsTheOneThatServesThemAll) {
  EXPECT_EQ(en_yuksek_kalite(std::vector<std::string>{"S235JR", "S355J2", "S355JR"}), "S355J2");
  EXPECT_EQ(en_yuksek_kalite(std::vector<std::string>{"1.4301"}), "1.4301");
  // Stronger, but less tough: neither stands in for the other.
  EXPECT_EQ(en_yuksek_kalite(std::vector<std::string>{"S355JR", "S275J2"}), std::nullopt);
  EXPECT_EQ(en_yuksek_kalite(std::vector<std::string>{}), std::nullopt);
}

}  // namespace
}  // namespace morvel::kalite
