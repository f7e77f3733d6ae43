// What a grade weighs: each family at its own density, and the shop's steel where a grade says nothing else.
#include "model/kalite/kalite.h"

#include "support/common/expect.h"

namespace morvel::kalite {
namespace {

TEST(Kalite, WeighsEachFamilyAtItsOwnDensity) {
  const std::pair<double, std::vector<const char*>> ornekler[] = {
      {8.0, {"", "S235JR", "St 37-2", "DC01", "HARDOX 450", "1.0038", "Yapı çeliği"}},
      {7.9, {"1.4301", "AISI 316L", "304", "inox"}},
      {2.7, {"6061", "6082-T6", "EN AW-5754", "AlMg3", "5052 H32", "3.3547", "Alüminyum"}},
      {8.9, {"Cu-ETP", "CW004A", "2.0060", "Bakır"}},
      {8.5, {"CuZn37", "CW508L", "Ms58", "Pirinç", "2.0321"}},
      {8.8, {"CuSn8", "CW453K", "Bronz"}},
  };
  for (const auto& [yogunluk, kaliteler] : ornekler) {
    for (const char* kalite : kaliteler) EXPECT_DOUBLE_EQ(yogunluk_kg_dm3(kalite, 8.0), yogunluk) << kalite;
  }
  EXPECT_DOUBLE_EQ(yogunluk_kg_dm3("S355"), CELIK_YOGUNLUGU);
}

TEST(Kalite, FamiliesOfCopperAndAluminiumAreNotSteel) {
  EXPECT_EQ(kalite_ailesi("CuZn39Pb3"), KaliteAilesi::kBakir);
  EXPECT_EQ(kalite_ailesi("EN AW-6061"), KaliteAilesi::kAluminyum);
  EXPECT_EQ(kalite_ailesi("S355J2"), KaliteAilesi::kYapi);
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

}  // namespace
}  // namespace morvel::kalite
