// The computed profiles against the figures of steel tables.
#include "cad/kovexbox/kovexbox.h"

#include <gtest/gtest.h>

#include "base/order.h"

namespace morvel::kovexbox {
namespace {

TEST(Aileler, BoxesWeighWhatTheTablesSay) {
  const std::vector<ProfilKaydi> kutular = aileler().at(0).profiller;
  EXPECT_EQ(kutular.size(), 36);
  for (const auto& [ad, kg_m] : {std::pair{"KUTU 20x20x2", 1.05}, {"KUTU 40x40x3", 3.3}, {"KUTU 200x100x6", 26.4}}) {
    const auto* profil = order::first_where(kutular, [ad = ad](const ProfilKaydi& aday) { return aday.ad == ad; });
    ASSERT_TRUE(profil) << ad;
    EXPECT_EQ(profil->kg_m, kg_m) << ad;
  }

  // Outer corner radius is twice the wall and the inner one equals it. For 40x40x3 that is 1569.10
  // mm² outside less 1148.27 mm² inside, or 420.82.
  const ProfilKaydi& kirklik = kutular.at(5);
  EXPECT_EQ(kirklik.alan_mm2, 420.82);
  EXPECT_EQ(json::write(kirklik.olcu), "40");
  // The outer contour takes the first eight curves, the hole the next eight, so index 8 is the
  // hole's lower side at y = -(20 - 3).
  ASSERT_EQ(kirklik.sekiller.size(), 16);
  EXPECT_EQ(json::write(kirklik.sekiller[1]),
            R"({"t": "yay", "a": [14.0, -20.0], "b": [20.0, -14.0], "m": [18.2426, -18.2426]})");
  EXPECT_EQ(json::write(kirklik.sekiller[8]), R"({"t": "cizgi", "a": [-14.0, -17.0], "b": [14.0, -17.0]})");
}

TEST(Aileler, TubesReachTheFrontEndInTheLibrarysForm) {
  const Json borular = aileler().at(1);
  EXPECT_EQ(borular.at("kod"), "BORU");
  EXPECT_EQ(borular.at("profiller").at(7).at("ad"), "BORU 88.9x4");
  EXPECT_EQ(json::write(borular.at("profiller").at(4)),
            R"({"ad": "BORU 48.3x3.2", "olcu": 48.3, "b": 48.3, "h": 48.3, "alan_mm2": 453.39, "kg_m": 3.56, )"
            R"("kaynak": "hesap", "sekiller": [{"t": "daire", "c": [0, 0], "r": 24.15}, )"
            R"({"t": "daire", "c": [0, 0], "r": 20.95}]})");
}

}  // namespace
}  // namespace morvel::kovexbox
