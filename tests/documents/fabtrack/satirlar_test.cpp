// The rows of the weld log together weigh what the product's made items weigh.
#include <nlohmann/json.hpp>

#include "documents/fabtrack/fabtrack.h"
#include "sase.h"
#include "support/common/expect.h"

namespace morvel::fabtrack {
namespace {

using std::nullopt;
using testing::ElementsAre;

// Each test changes the tree first and then reads the rows, since `agirliklar` builds them anew
// from `urun.bom` at every call.
class Satirlar : public Sase {
 protected:
  /// Part number, quantity, weight of a piece and total weight.
  std::vector<Row> agirliklar() const {
    std::vector<Row> satirlar;
    // With no analysis and no statuses passed, the rows carry nothing but what the tree itself
    // gives.
    for (const FabtrackSatiri& s : fabtrack_satirlari(urun.bom))
      satirlar.push_back({s.objekt_id, s.adet, s.birim_kg, s.toplam_kg});
    return satirlar;
  }
};

// The 100 kg of G1 include its two legs, so its own weight is 100 - 2 × 30 = 40 and the rows add
// up to 80 + 120 + 16.5 = 216.5.
TEST_F(Satirlar, NoKilogramCountsTwice) {
  EXPECT_THAT(agirliklar(), ElementsAre(Row{"G1", 2, 40, 80}, Row{"G2", 4, 30, 120}, Row{"P1", 3, 5.5, 16.5}));
  // Progress is weighted by kilograms: 14.8 is 80 / 216.5 of a G1 that stands at 40. A plain mean
  // of 100, 50, 0 and 0 would be 37.5 and give 13.9.
  EXPECT_EQ(
      genel_ilerleme(fabtrack_satirlari(urun.bom, nullptr, json::parse(R"({"G1": {"kesim": 100, "uretim": 50}})"))),
      14.8);
  // No rows means no weight to divide by, and the answer is 0.
  EXPECT_EQ(genel_ilerleme({}), 0);
}

TEST_F(Satirlar, AGroupCountsEverywhereAndAPartOnlyBelowTheRoot) {
  // These seven covers sit inside G1, so the P1 row stays at 3.
  urun.parca(sase, {.objekt_id = "P1", .miktar = 7});
  // A fifth leg without a weight joins the G2 row, which keeps its 30 kg a piece: 5 × 30 = 150.
  urun.montaj(urun.kok(), {.objekt_id = "G2"});
  // Another revision is a row of its own, and without a weight it has an empty unit weight and a
  // total of 0.
  urun.parca(urun.kok(), {.objekt_id = "P1", .rev = "B"});
  urun.satinalma(urun.kok(), {.objekt_id = "S1", .net_kg = 9});
  EXPECT_THAT(agirliklar(), ElementsAre(Row{"G1", 2, 40, 80}, Row{"G2", 5, 30, 150}, Row{"P1", 3, 5.5, 16.5},
                                        Row{"P1", 1, nullopt, 0}));
}

// The leg sums to 4 × 12.5 + 5 = 55 with the 9 kg of raw material left out. The frame would then
// be 100 - 2 × 55 = -10, which is held at 0.
TEST_F(Satirlar, AMissingWeightIsSummedWithoutRawMaterialAndAnOwnWeightIsNeverNegative) {
  ayak.net_kg = nullopt;
  urun.parca(ayak, {.miktar = 4, .net_kg = 12.5});
  urun.satinalma(ayak, {.net_kg = 5});
  urun.hammadde(ayak, {.net_kg = 9});
  EXPECT_THAT(agirliklar(), ElementsAre(Row{"G1", 2, 0, 0}, Row{"G2", 4, 55, 220}, testing::_));
}

TEST_F(Satirlar, ARowHasSizesAndStatusesUnderItsHeadings) {
  sase.ebat_mm = {{300, 1200}};
  analiz::HammaddeAnalizi ha;
  // The first piece has no sizes, so the row has to take 500, 200 and 3 from the second one.
  ha.sac_parcalar = {{.parca = &kapak}, {.parca = &kapak, .malzeme = {.kalinlik = 3}, .ebat = {{200, 500}}}};
  Json durum = {{"kesim", 100}, {"uretim", "50%"}, {"kaynak", 10}, {"boya", 5}};
  // Each status field without a percentage gets its own name as its text, so a value under the
  // wrong heading shows.
  for (const std::string_view alan : DURUM_ALANLAR) json::set_default(durum, alan, alan);

  const auto satirlar = fabtrack_satirlari(urun.bom, &ha, {{"P1", durum}});
  EXPECT_EQ(satirlar.at(0).satir(), (Row{1,  "K", "1", "G1", "Şase", 2,  1200, 300, nullopt, 40, 80, 0, "",
                                         "", "",  0,   "",   "",     "", 0,    "",  0,       "", "", 0}));
  // The last cell is the weighted progress, 44, where the plain mean of 100, 50, 10 and 5 would be
  // 41.25.
  EXPECT_EQ(satirlar.at(2).satir(), (Row{3,
                                         "K",
                                         "2",
                                         "P1",
                                         "Kapak",
                                         3,
                                         500,
                                         200,
                                         3,
                                         5.5,
                                         16.5,
                                         100,
                                         "imalatci",
                                         "uretim_bas",
                                         "uretim_bit",
                                         50,
                                         "kaynakci",
                                         "kaynak_bas",
                                         "kaynak_bit",
                                         10,
                                         "wps",
                                         5,
                                         "rapor",
                                         "teslim",
                                         44}));
}

TEST_F(Satirlar, APercentageIsClampedAndNeverScaled) {
  // A number of 0.5 stays half a percent and does not become 50. "1.234,5" gives 0, not the 100
  // that a clamped 1234.5 would give, so it is not read as a number.
  const std::pair<Json, double> ornekler[] = {{"45,5 %", 45.5}, {0.5, 0.5}, {150, 100}, {-3, 0},
                                              {"1.234,5", 0},   {"nan", 0}, {true, 0},  {nullptr, 0}};
  for (const auto& [yazilan, yuzde] : ornekler)
    EXPECT_EQ(fabtrack_satirlari(urun.bom, nullptr, {{"G1", {{"boya", yazilan}}}}).at(0).durum.boya, yuzde) << yazilan;
}

}  // namespace
}  // namespace morvel::fabtrack
