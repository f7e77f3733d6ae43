// The rolled sections of the size tables: each read as the form and sizes that its outline draws, and a bar measured
// from its solid told as the section that the trade would deliver for it.
#include "model/haddeli/haddeli.h"

#include <gtest/gtest.h>

namespace morvel::haddeli {
namespace {

TEST(Haddeli, EachDrawnOutlineIsReadAsItsFormAndSizes) {
  struct Durum {
    const char* ad;
    Bicim bicim;
    double yukseklik, genislik;
  };
  // The height and the flange width of the tables: an HEA stands lower than it is wide.
  const Durum durumlar[] = {{"UPN 100", Bicim::kanal, 100, 50},
                            {"UPN 200", Bicim::kanal, 200, 75},
                            {"IPE 200", Bicim::i, 200, 100},
                            {"HEA 160", Bicim::i, 152, 160},
                            {"L 40×40×4", Bicim::diger, 0, 0}};
  for (const Durum& durum : durumlar) {
    SCOPED_TRACE(durum.ad);
    const Kesit* kesit = bul(durum.ad);
    ASSERT_NE(kesit, nullptr);
    EXPECT_EQ(kesit->bicim, durum.bicim);
    EXPECT_DOUBLE_EQ(kesit->yukseklik, durum.yukseklik);
    EXPECT_DOUBLE_EQ(kesit->genislik, durum.genislik);
  }
}

TEST(Haddeli, ADesignationIsFoundHoweverItIsWritten) {
  for (const char* ad : {"UPN 100", "upn100", " UPN  100 ", "Upn_100"}) EXPECT_EQ(bul(ad), bul("UPN 100")) << ad;
  EXPECT_EQ(bul("l 40x40x4"), bul("L 40×40×4"));
  EXPECT_NE(bul("UPN 100"), nullptr);
  for (const char* ad : {"IPE 330", "HEB 200", "UPN", "100", ""}) EXPECT_EQ(bul(ad), nullptr) << ad;
}

TEST(Haddeli, ABarIsTheSectionOfTheTablesThatItMeasuresWithinTheRollingTolerances) {
  const Kesit* ipe200 = bul("IPE 200");
  const Kesit* upn100 = bul("UPN 100");
  const Kesit* hea160 = bul("HEA 160");
  struct Durum {
    const char* ne;
    Bicim bicim;
    double yukseklik, genislik, alan_mm2;
    const Kesit* beklenen;
  };
  const Durum durumlar[] = {
      // The library's sharp outline, and the rolled section with its roots: 2724.8 and 2853.5 mm².
      {"IPE 200 as drawn", Bicim::i, 200, 100, 2724.8, ipe200},
      {"IPE 200 as rolled", Bicim::i, 200, 100, 2853.5, ipe200},
      {"IPE 200 at 4 mm over its height", Bicim::i, 204, 100, 2853.5, ipe200},
      {"IPE 200 at 2 mm under", Bicim::i, 198, 100, 2853.5, ipe200},
      {"IPE 200 beyond its height's tolerance", Bicim::i, 204.5, 100, 2853.5, nullptr},
      {"IPE 200 beyond its flange's", Bicim::i, 200, 98.9, 2853.5, nullptr},
      // An I of the same box welded of thinner plate is no IPE 200.
      {"a lighter I of its box", Bicim::i, 200, 100, 2432, nullptr},
      {"a heavier I of its box", Bicim::i, 200, 100, 3000, nullptr},
      {"HEA 160", Bicim::i, 152, 160, 3684, hea160},
      {"UPN 100", Bicim::kanal, 100, 50, 1348, upn100},
      // A channel bent of 6 mm sheet holds 1128 mm².
      {"a channel of one thickness", Bicim::kanal, 100, 50, 1128, nullptr},
      {"UPN 100 taken for an I", Bicim::i, 100, 50, 1348, nullptr},
      {"no form", Bicim::diger, 100, 50, 1348, nullptr},
  };
  for (const Durum& durum : durumlar) {
    EXPECT_EQ(olculen(durum.bicim, durum.yukseklik, durum.genislik, durum.alan_mm2), durum.beklenen) << durum.ne;
  }
}

}  // namespace
}  // namespace morvel::haddeli
