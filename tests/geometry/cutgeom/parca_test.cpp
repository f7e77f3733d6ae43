/*
 * Builds drawings in memory, saves them as DXF files and checks the box, holes and net area that
 * parca_geometri gives for them. The result tests false when the file is absent or encloses
 * nothing. The last test instead holds sample plates on disk against a reference table, and needs
 * those samples to run.
 */
#include "geometry/cutgeom/parca.h"

#include <numbers>

#include "base/encoding.h"
#include "base/number.h"
#include "base/text.h"
#include "support/common/samples.h"
#include "support/dxf/drawings.h"

namespace morvel::cutgeom {
namespace {

using namespace dxffile;
using Parca = test::DxfFiles;

TEST_F(Parca, KeepsItsPlaceAndFindsClosedAndChainedHoles) {
  const Box2 kutu{{200, 300}, {250, 400}};
  Document cizim = test::outline(kutu.corners());
  // The outline again, corner for corner: it must count neither as a hole nor against the area.
  cizim.add_polyline(kutu.corners(), true);
  // Two half circles that close only when chained end to end, making one hole of 100π = 314.16
  // mm².
  cizim.add(Arc{{225, 330}, 10, 0, 180});
  cizim.add(Arc{{225, 330}, 10, 180, 0});
  cizim.add_polyline(Box2{{210, 370}, {220, 380}}.corners(), true);
  const auto parca = parca_geometri(save(cizim));
  EXPECT_EQ(parca->kutu, kutu);
  EXPECT_FALSE(parca->zarf);
  EXPECT_EQ(parca->delikler.size(), 2u);
  EXPECT_NEAR(parca->net_alan(), 5000 - 100 - 314.16, 5);
}

TEST_F(Parca, AHoleDrawnTwiceIsOneHole) {
  const auto parca = parca_geometri(save(test::drawn_twice()));
  // Each hole is taken off once: 6000 - 201.06 - 259.81 = 5539.13. Taking the circle off twice
  // would miss by 201, far beyond the tolerance.
  EXPECT_EQ(parca->delikler.size(), 2u);
  // The circle's chords lose it about 2 mm².
  EXPECT_NEAR(parca->net_alan(), 6000 - 64 * std::numbers::pi - 150 * std::sqrt(3), 3);
}

TEST_F(Parca, IsNeverItsOwnHole) {
  // Steps of 7 % give about 129 radii.
  for (double yaricap = 0.5; yaricap < 3000; yaricap *= 1.07) {
    Document disk;
    disk.add(Circle{{7, 7}, yaricap});
    const auto parca = parca_geometri(save(disk));
    EXPECT_TRUE(parca->delikler.empty()) << yaricap;
    EXPECT_NEAR(parca->en(), 2 * yaricap, 1e-9);
  }
  Document mercek;
  // A bulge of 0.02 on a 200 mm chord rises 0.02 * 100 = 2 mm, so this closed lens is only 4 mm
  // wide.
  mercek.add(Polyline{{{{0, 0}, 0.02}, {{200, 0}, 0.02}}, true});
  EXPECT_TRUE(parca_geometri(save(mercek))->delikler.empty());
}

TEST_F(Parca, NeedsAnArea) {
  Document cizgi;
  cizgi.add(Line{{0, 0}, {10, 10}});
  EXPECT_FALSE(parca_geometri(save(cizgi)));
  EXPECT_FALSE(parca_geometri(dir / "yok.dxf"));
}

TEST(Samples, AreasAndHolesAgreeWithTheReference) {
  SKIP_WITHOUT_SAMPLES();
  const auto satirlar = text::csv_parse(os::read_file(test::sample("shredder/dxf-reference.csv")));
  for (const auto& satir : std::span(satirlar).subspan(1)) {
    const auto alan = num::parse_real(satir[5]);
    // A row without a readable area is passed over whole, its hole count included.
    if (!alan) continue;
    const auto parca = parca_geometri(test::sample("shredder") / satir[0]);
    ASSERT_TRUE(parca) << satir[0];
    // One plate has stray lines 0.35 mm beside its outline, which close nothing and are no part of it.
    EXPECT_FALSE(parca->zarf) << satir[0];
    EXPECT_NEAR(parca->net_alan(), *alan, 0.03 * *alan) << satir[0];
    EXPECT_EQ(std::ssize(parca->delikler), num::to_int(satir[6])) << satir[0];
  }
}

}  // namespace
}  // namespace morvel::cutgeom
