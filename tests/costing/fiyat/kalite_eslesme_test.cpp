// One grade written two ways is one grade to every place that matches a grade to a grade: the price list and its
// upkeep, the stock and remnants that nesting draws on, and the certificates that speak for a plate.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "costing/fiyat/liste.h"
#include "cutting/nesting/kalite.h"
#include "model/kalite/kalite.h"

namespace morvel::fiyat {
namespace {

TEST(KaliteEslesmesi, EveryPlaceMeetsOneGradeHoweverItIsWritten) {
  const struct {
    const char* kayitli;  ///< As a price row, a stock sheet or a certificate writes it.
    const char* parca;    ///< As the parts list writes it.
    bool ayni;
  } kOrnekler[] = {
      {"EN AW-7075", "7075", true},      {"AA 6061", "EN AW-6061", true},      {"AISI 304", "1.4301", true},
      {"X5CrNi18-10", "AISI 304", true}, {"S235JR", "1.0038", true},           {"s235 jr", "S235JR", true},
      {"C11000", "Cu-ETP", true},        {"EN AW-6061", "EN AW-7075", false},  {"S235JR", "S355JR", false},
      {"1.4301", "1.4404", false},       {"Özel alaşım", "Özel alaşım", true},
  };
  const NestingAyari ayrik{.kalite_birlestir = false};
  for (const auto& [kayitli, parca, ayni] : kOrnekler) {
    const std::string durum = std::string(kayitli) + " / " + parca;
    const malzeme::Malzeme m{.tur = "Sac", .kalinlik = 2, .kalite = parca};
    const Json fiyatlar = {{"hammadde", {{{"tur", "Sac"}, {"kalite", kayitli}, {"kalinlik", 2}, {"fiyat_kg", 5.0}}}}};

    // The price row prices the part.
    EXPECT_EQ(hammadde_fiyat(fiyatlar, m).fiyat, ayni ? 5.0 : 0.0) << durum;
    // A price typed for the part is written into the row of its grade, which keeps its spelling, not beside it.
    const Json yazilan = Json::array({{{"tur", "Sac"}, {"kalite", parca}, {"kalinlik", 2}, {"fiyat_kg", 7}}});
    const Json satirlar = fiyat_uygula(fiyatlar, yazilan).at("hammadde");
    EXPECT_EQ(satirlar.size(), ayni ? 1u : 2u) << durum;
    EXPECT_EQ(satirlar.at(0).at("kalite"), kayitli) << durum;
    // A stock sheet or a remnant of the grade serves the part's group, grades kept apart as they are then.
    const StokLevhaKaydi stok{.kalinlik = 2, .kalite = kayitli};
    EXPECT_EQ(nesting::stok_eslesir(stok, 2, nesting::grup_kalitesi(parca, ayrik), std::vector<std::string>{parca}),
              ayni)
        << durum;
    // A certificate of the grade speaks for the part's plate.
    EXPECT_EQ(kalite::kalite_uyar(kayitli, parca), ayni) << durum;
  }
}

}  // namespace
}  // namespace morvel::fiyat
