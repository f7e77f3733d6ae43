// A real laser-cutting job, from its parts list to its cut sizes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analysis/analiz/analiz.h"
#include "base/encoding.h"
#include "base/number.h"
#include "base/order.h"
#include "host/oku/oku.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"

namespace morvel::analiz {
namespace {

using OrnekIs = test::FreshData;

TEST_F(OrnekIs, TheShredderHasTheDesignersPiecesWeightAndSizes) {
  SKIP_WITHOUT_SAMPLES();
  const fs::path klasor = test::sample("shredder");
  const auto profil = std::make_shared<const profil::Profil>(json::parse(os::read_file(klasor / "profile.json")));
  Bom bom = oku::oku(klasor / "parts-list.xlsx", profil);

  const auto saclar = analiz_et(bom, *profil, klasor).sac_parcalar;

  EXPECT_EQ(saclar.size(), 52u);
  EXPECT_EQ(order::sum(saclar, &SacParca::adet), 251);
  EXPECT_NEAR(order::sum(saclar, [](const SacParca& sac) { return sac.parca->toplam_kg().value(); }), 120.90, 0.005);

  // Columns: file, thickness, quantity, width, length. The rolled sieve's solid cannot be unrolled, and its contour
  // agrees with the list's area and weight, so it too is cut from its drawing.
  const auto olculer = text::csv_parse(os::read_file(klasor / "dxf-reference.csv"));
  for (const SacParca& sac : saclar) {
    SCOPED_TRACE(sac.parca->objekt_id);
    ASSERT_TRUE(sac.ebat);
    const auto* olcu = order::first_where(olculer, [&](const auto& satir) { return satir.at(0) == sac.ebat->dosya; });
    ASSERT_TRUE(olcu);
    EXPECT_EQ(sac.malzeme.kalinlik, num::to_real(olcu->at(1)));
    EXPECT_NEAR(sac.ebat->en_mm, num::to_real(olcu->at(3)), 0.06);
    EXPECT_NEAR(sac.ebat->boy_mm, num::to_real(olcu->at(4)), 0.06);
  }
}

}  // namespace
}  // namespace morvel::analiz
