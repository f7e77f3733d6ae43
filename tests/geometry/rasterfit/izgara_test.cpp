// Polygons as grids.
#include "geometry/rasterfit/izgara.h"

#include "support/common/expect.h"

namespace morvel::rasterfit {
namespace {

/// The rows from the lowest up, joined by blanks.
std::string resim(const Izgara& izgara) {
  std::string metin;
  for (int satir = 0; satir < izgara.satir(); ++satir) {
    if (satir > 0) metin += ' ';
    for (int sutun = 0; sutun < izgara.sutun(); ++sutun) metin += izgara.dolu(satir, sutun) ? '#' : '.';
  }
  return metin;
}

TEST(Izgara, CoversEveryCellThatAPolygonTouches) {
  // Cells are counted from the polygon's own lowest corner, so negative coordinates do not matter.
  // A far edge on a cell border opens no new cell: 20 / 5 gives 4 columns, but 21 / 5 gives 5. In
  // the square walked twice the inside cancels out, and only cells along its lower and left edges
  // stay.
  const std::pair<Points2, const char*> ornekler[] = {
      {{{-20, -10}, {0, -10}, {0, 0}, {-20, 0}}, "#### ####"},
      {{{0, 0}, {21, 0}, {21, 10}, {0, 10}}, "##### #####"},
      {{{3, 4}}, "#"},
      {{{0, 0}, {0, 15}}, "# # #"},
      {{{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}}, "###### ###### ###### ###... ###... ###..."},
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}, "## #."},
  };
  for (const auto& [poli, beklenen] : ornekler) EXPECT_EQ(resim(cokgen_raster(poli, 5).maske), beklenen);
}

TEST(Izgara, GrowsByADisc) {
  const Izgara nokta(1, 1, true);
  EXPECT_EQ(genislet(nokta, 0), nokta);
  // The patterns fit a reach of the radius plus half a cell: at 1 the corner, 1.41 away, is
  // filled, while at 2 the corner, 2.83 away, is not.
  EXPECT_EQ(resim(genislet(nokta, 1)), "### ### ###");
  EXPECT_EQ(resim(genislet(nokta, 2)), ".###. ##### ##### ##### .###.");
  EXPECT_EQ(std::ranges::count(resim(genislet(nokta, 3)), '#'), 37);
  EXPECT_EQ(std::ranges::count(resim(genislet(nokta, 4)), '#'), 69);
}

TEST(Izgara, RefusesWhatWouldExhaustMemory) {
  // Even 4e5 means 80,000 cells a side, 6.4 billion in all.
  for (const double uzak : {1e12, 4e5, kInfinity, std::nan("")}) {
    EXPECT_THROW(cokgen_raster(Points2{{0, 0}, {100, 0}, {uzak, uzak}}, 5), IzgaraHatasi) << uzak;
  }
  for (const double hucre : {1e-6, 0.0, -5.0}) {
    EXPECT_THROW(cokgen_raster(Points2{{0, 0}, {100, 0}, {0, 100}}, hucre), IzgaraHatasi) << hucre;
  }
}

}  // namespace
}  // namespace morvel::rasterfit
