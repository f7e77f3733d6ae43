/*
 * Checks which curves of a saved drawing dxf_konturlari returns, in what order, and that a file
 * rewritten under the same name is read anew.
 */
#include "geometry/partsvg/kontur.h"

#include "support/dxf/drawings.h"

namespace morvel::partsvg {
namespace {

using namespace dxffile;
using DxfKonturlari = test::DxfFiles;

TEST_F(DxfKonturlari, AreTheCutCurvesInFileOrder) {
  Document cizim = test::plate(100, 50);
  cizim.add(Line{{30, 0}, {30, 50}}, "BEND");
  cizim.add(Line{{-20, 25}, {120, 25}}, "Center");
  cizim.add(Text{"A", {500, 500}});
  cizim.add(Ellipse{{50, 25}, {10, 0}, 0.5, 0, 3});
  cizim.add(Ellipse{{80, 25}, {10, 0}, 0.5});
  // The arc of an ellipse closes nothing beside the outline, so it is no cut.
  const auto konturlar = dxf_konturlari(save(cizim));
  // The outline and the full ellipse remain. The assertion ends the test here on any other count,
  // before the elements are read.
  ASSERT_EQ(konturlar->size(), 2u);
  EXPECT_EQ(konturlar->at(0).uzunluk, 300);
  EXPECT_TRUE(konturlar->at(0).kapali);
  EXPECT_TRUE(konturlar->at(1).kapali);
  // The centre line from -20 to 120 or the text at 500 would widen this box if either were taken
  // in.
  EXPECT_EQ(bbox(*konturlar), (Box2{{0, 0}, {100, 50}}));
}

TEST_F(DxfKonturlari, FollowTheFile) {
  // An absent file gives an empty list, not an absent result.
  EXPECT_TRUE(dxf_konturlari(dir / "a.dxf")->empty());
  EXPECT_EQ(dxf_konturlari(write("a.dxf", serialize(test::plate(10, 5))))->at(0).uzunluk, 30);
  EXPECT_EQ(dxf_konturlari(write("a.dxf", serialize(test::plate(100, 5))))->at(0).uzunluk, 210);
}

}  // namespace
}  // namespace morvel::partsvg
