// Raw-material descriptions.
#include "intake/malzeme/malzeme.h"

#include <gtest/gtest.h>

#include <numbers>
#include <tuple>

#include "support/liste/liste.h"

namespace morvel::malzeme {
namespace {

void bekle(const profil::Profil& profil, std::initializer_list<std::pair<const char*, Anahtar>> durumlar) {
  // The key holds type, thickness, section and grade in that order. The description is added to
  // the message because all rows share this one check.
  for (const auto& [ad, anahtar] : durumlar) EXPECT_EQ(malzeme_ayristir(ad, profil).anahtar(), anahtar) << ad;
}

TEST(Malzeme, TheBuiltInGrammarReadsThreeLanguages) {
  // Type names are unified across the languages, while a section keeps its spelling, as in
  // 48,3x2,6. The grade needs its dash: Sac 5 mm S355 falls to Diğer with nothing read. Lama 40x10
  // mm-S235 splits because the unit ends the size, but HEA 200-S355 has neither unit nor spaces,
  // so the grade stays in the section.
  bekle(test::profil_yap(), {
                                {"  Sac 2.5 mm - S355JR ", {"Sac", 2.5, "", "S355JR"}},
                                {"SHEET 3,0 MM", {"Sac", 3, "", ""}},
                                {"Sac 3 mm - ", {"Sac", 3, "", ""}},
                                {"KAUÇUK LEVHA 10 mm", {"Kauçuk", 10, "", ""}},
                                {"Lama 40x10 mm-S235", {"Lama", 0, "40x10", "S235"}},
                                {"KÖŞEBENT 50x5 mm", {"Köşebent", 0, "50x5", ""}},
                                {"Yuvarlak çubuk 20 mm", {"Yuvarlak çubuk", 0, "20", ""}},
                                {"Rohr 48,3x2,6 mm", {"Boru", 0, "48,3x2,6", ""}},
                                {"KUTU PROFİL 40X40X3 MM", {"Kutu profil", 0, "40X40X3", ""}},
                                {"Profil HEA 200 - S355", {"Profil", 0, "HEA 200", "S355"}},
                                {"Profil HEA 200-S355", {"Profil", 0, "HEA 200-S355", ""}},
                                {"Sac 5 mm S355", {"Diğer", 0, "", ""}},
                            });
  EXPECT_FALSE(malzeme_ayristir("", test::profil_yap()).taninan);
}

TEST(Malzeme, AProfilePatternWinsAndBringsNormAndGradeNote) {
  // The pattern contains a closing bracket followed by a quotation mark, which would end a plain
  // raw string, hence the delimiter j. Backslashes are doubled for JSON. The named groups fill the
  // fields of the result.
  const auto profil = test::profil_yap(R"j({"kalite_notlari": {"S355": "sertifikalı"}, "malzeme_desenleri":
      [{"tur": "Levha", "desen": "Sac (?P<kalinlik>[\\d.]+) mm - (?P<kalite>\\S+) (?P<norm>.+)"}]})j");
  const Malzeme okunan = malzeme_ayristir("Sac 2.5 mm - S355 EN 10025", profil);
  // The built-in grammar would call this Sac, so Levha shows that the profile's pattern is tried
  // first. The grade note is looked up by the grade S355.
  EXPECT_EQ(okunan, (Malzeme{"Levha", 2.5, "", "S355", "EN 10025", "sertifikalı"}));
  // With no section, the size is written from the thickness.
  EXPECT_EQ(okunan.olcu(), "2.5 mm");
}

TEST(Malzeme, TheBuiltInProfilesKeepSeriesApartAndLeaveTheGrammarItsNames) {
  // Both profiles must give the same readings. In EN 10029-2,5 the thickness is 2,5 and not part
  // of the norm's number, and a bare IPE or HEA designation is a Profil even without that word.
  for (const char* ad : {"dorvika", "genel"}) {
    bekle(*profil::profil_bul(ad), {
                                       {"Metal plate EN 10029-2,5 - S355JR", {"Sac", 2.5, "", "S355JR"}},
                                       {"IPE 200 - S235", {"Profil", 0, "IPE 200", "S235"}},
                                       {"HEA 200 - S235", {"Profil", 0, "HEA 200", "S235"}},
                                       {"Round bar ø50 - C45", {"Yuvarlak çubuk", 0, "ø50", "C45"}},
                                       {"Lama 40x10mm - S235", {"Lama", 0, "40x10", "S235"}},
                                       {"Sac 6.5 mm", {"Sac", 6.5, "", ""}},
                                   });
  }
}

TEST(KesitAlani, EachSectionOfTheGrammarHasTheAreaOfItsSteel) {
  const double pi = std::numbers::pi;
  // Two figures mean equal sides. The angle 50x5 has 2 × 50 × 5 − 5 × 5 = 475 mm², and the box
  // 40x3 has 2 × (40 + 40) × 3 − 4 × 9 = 444. A tube is its mean diameter times the wall and pi:
  // 48.3 − 2.6 = 45.7. A type without a formula, or no type at all, gives no area even when the
  // figures are complete.
  const std::tuple<const char*, const char*, std::optional<double>> durumlar[] = {
      {"Lama", "40x10", 400},
      {"Köşebent", "40x40x4", 304},  // Two legs of 40 × 4 that share their 4 × 4 corner.
      {"KÖŞEBENT", "50x5", 475},
      {"Yuvarlak çubuk", "ø20", pi * 100},
      {"Boru", "48,3x2,6", pi * 45.7 * 2.6},
      {"Kutu profil", "60x40x3", 564},  // 2 × (60 + 40) × 3 less the four 3 × 3 corners counted twice.
      {"Kutu profil", "40x3", 444},
      {"Boru", "10x6", std::nullopt},  // A wall beyond half the diameter makes no tube.
      {"U profil", "80x45x6", std::nullopt},
      {"Köşebent", "", std::nullopt},
      {"", "40x40x4", std::nullopt},
  };
  for (const auto& [tur, kesit, alan] : durumlar) {
    const std::optional<double> hesap = kesit_alani_mm2(tur, kesit);
    // This has to stop the test on a mismatch, because the next step dereferences the result.
    ASSERT_EQ(hesap.has_value(), alan.has_value()) << tur << " " << kesit;
    if (alan) {
      EXPECT_NEAR(*hesap, *alan, 1e-9) << tur << " " << kesit;
    }
  }
}

// A rolled section weighs what its table says a metre of steel weighs, whatever type the list gives it.
TEST(KesitAlani, ARolledSectionNamedByItsDesignationHasTheSteelOfItsTable) {
  // The last figure is kilograms per metre. L 40x40x4 appears twice on purpose: as a Profil it has
  // the table's 2.42, and as a Köşebent it is computed from 304 mm², about 2.39.
  const std::tuple<const char*, const char*, std::optional<double>> durumlar[] = {
      {"Profil", "UPN 100", 10.6},
      {"Profil", "IPE 200", 22.4},
      {"Profil", "HEA 160", 30.4},
      {"Profil", "ipe200", 22.4},
      {"U profil", "UPN 200", 25.3},
      {"", "HEA 300", 88.3},
      {"Profil", "L 40x40x4", 2.42},
      // An angle of figures keeps its sharp corners, as before.
      {"Köşebent", "L 40x40x4", 304 * 7.85 / 1000},
      // Sizes the tables do not hold, and a box of an extrusion of its own.
      {"Profil", "IPE 330", std::nullopt},
      {"Profil", "HEB 200", std::nullopt},
      {"Profil", "40x40", std::nullopt},
  };
  for (const auto& [tur, kesit, kg_m] : durumlar) {
    const std::optional<double> alan = kesit_alani_mm2(tur, kesit);
    ASSERT_EQ(alan.has_value(), kg_m.has_value()) << tur << " " << kesit;
    if (kg_m) {
      // One mm² over a metre is 1 cm³, or 7.85 g of steel, so the area times 7.85 / 1000 is the
      // weight of a metre in kilograms.
      EXPECT_NEAR(*alan * 7.85 / 1000, *kg_m, 1e-9) << tur << " " << kesit;
    }
  }
}

TEST(Norm, FoldsTheWaysOfWritingOneSection) {
  // Asterisk and × become x, a decimal comma becomes a point, and letters go to lower case.
  // Trailing zeros are dropped in a section of several figures, but a lone 2.50 is left as
  // written. The unit is removed at the end of the text and not in the middle, so 40mmx40mm
  // becomes 40mmx40.
  const std::pair<const char*, const char*> durumlar[] = {{" 40 x 40 x 3 mm", "40x40x3"},
                                                          {"RHS 40X40X3,0", "rhs40x40x3"},
                                                          {"100.00*50.0*4", "100x50x4"},
                                                          {"Ø48,3×2,6", "ø48.3x2.6"},
                                                          {"2.50", "2.50"},
                                                          {"40mmx40mm", "40mmx40"}};
  for (const auto& [metin, katlanmis] : durumlar) EXPECT_EQ(norm(metin), katlanmis);
}

}  // namespace
}  // namespace morvel::malzeme
