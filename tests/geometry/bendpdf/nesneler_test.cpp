// Colours and clusters of page objects.
#include "geometry/bendpdf/nesneler.h"

#include "support/common/expect.h"

namespace morvel::bendpdf {
namespace {

using testing::ElementsAre;

SayfaNesnesi kare(double x, double y) { return {.x0 = x, .top = y, .x1 = x + 10, .bottom = y + 10}; }

TEST(Nesneler, BlackIsJudgedByThreeComponents) {
  const std::pair<std::vector<double>, bool> ornekler[] = {{{0.04}, true},       {{0.02, 0.01, 0.049}, true},
                                                           {{0, 0, 0, 1}, true}, {{0.05}, false},
                                                           {{0, 0, 0.1}, false}, {{}, false}};
  for (const auto& [renk, beklenen] : ornekler) EXPECT_EQ(siyah({.stroking_color = renk}), beklenen);
}

TEST(Nesneler, ClustersLinkThroughNeighboursAndKeepTheirOrder) {
  const SayfaNesnesi sag = kare(68, 20), yalniz = kare(-34.001, 0), sol = kare(0, 0), asagi = kare(0, 80),
                     orta = kare(34, -10);
  const std::vector<Kume> kumeler = kumele({&sag, &yalniz, &sol, &asagi, &orta});
  ASSERT_THAT(kumeler, ElementsAre(ElementsAre(&sag, &sol, &orta), ElementsAre(&yalniz), ElementsAre(&asagi)));
  EXPECT_EQ(kutu(kumeler[0]), (Box2{{0, -10}, {78, 30}}));

  const SayfaNesnesi sonsuz = kare(kInfinity, 0);
  EXPECT_THROW(kumele({&sol, &sonsuz}), InvalidValue);
}

}  // namespace
}  // namespace morvel::bendpdf
