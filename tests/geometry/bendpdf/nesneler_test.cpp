// Colours and clusters of page objects.
#include "geometry/bendpdf/nesneler.h"

#include <algorithm>
#include <numeric>
#include <random>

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

TEST(Nesneler, ClustersAreThoseOfEveryPairCompared) {
  std::mt19937 zar(7);
  std::uniform_real_distribution<double> yer(0, 400), boy(0, 12);
  std::vector<SayfaNesnesi> nesneler(300);
  for (SayfaNesnesi& nesne : nesneler) {
    nesne = {.x0 = yer(zar), .top = yer(zar)};
    nesne.x1 = nesne.x0 + boy(zar);
    nesne.bottom = nesne.top + boy(zar);
  }
  // Each object joins the first earlier cluster that it touches, and clusters that it bridges are joined into it.
  std::vector<std::size_t> kume(nesneler.size());
  std::iota(kume.begin(), kume.end(), 0);
  for (std::size_t i = 0; i < nesneler.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (!kutu(nesneler[i]).grown(4).intersects(kutu(nesneler[j]).grown(4)) || kume[i] == kume[j]) continue;
      std::ranges::replace(kume, std::max(kume[i], kume[j]), std::min(kume[i], kume[j]));
    }
  }
  std::vector<Kume> beklenen;
  std::vector<std::size_t> ilkler;
  for (std::size_t i = 0; i < nesneler.size(); ++i) {
    const auto sira = std::ranges::find(ilkler, kume[i]) - ilkler.begin();
    if (sira == std::ssize(ilkler)) {
      ilkler.push_back(kume[i]);
      beklenen.emplace_back();
    }
    beklenen[sira].push_back(&nesneler[i]);
  }
  EXPECT_EQ(kumele(tumu(nesneler), 4), beklenen);
  EXPECT_GT(beklenen.size(), 20U);
  EXPECT_LT(beklenen.size(), 250U);
}

}  // namespace
}  // namespace morvel::bendpdf
