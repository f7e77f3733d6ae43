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

/// The grouping as it was first written: a sweep that compares each box with every later one that it overlaps in x.
/// Exact, but quadratic where many boxes cross one x.
std::vector<std::size_t> supurerek_kumele(const std::vector<SayfaNesnesi>& nesneler, double tol) {
  std::vector<std::size_t> sira(nesneler.size()), kok(nesneler.size());
  std::iota(sira.begin(), sira.end(), 0);
  std::iota(kok.begin(), kok.end(), 0);
  const auto bul = [&](std::size_t i) {
    while (kok[i] != i) i = kok[i] = kok[kok[i]];
    return i;
  };
  std::vector<Box2> kutular;
  for (const SayfaNesnesi& nesne : nesneler) kutular.push_back(kutu(nesne).grown(tol));
  std::ranges::stable_sort(sira, {}, [&](std::size_t i) { return kutular[i].min.x; });
  for (auto sol = sira.begin(); sol != sira.end(); ++sol) {
    for (auto sag = sol + 1; sag != sira.end() && kutular[*sag].min.x <= kutular[*sol].max.x; ++sag) {
      if (kutular[*sag].intersects(kutular[*sol])) kok[bul(*sag)] = bul(*sol);
    }
  }
  for (std::size_t i = 0; i < kok.size(); ++i) kok[i] = bul(i);
  return kok;
}

/// The same grouping told as the first member of each object's group.
std::vector<std::size_t> ilk_uyeler(const std::vector<Kume>& kumeler, const std::vector<SayfaNesnesi>& nesneler) {
  std::vector<std::size_t> ilk(nesneler.size());
  for (const Kume& kume : kumeler) {
    for (const SayfaNesnesi* uye : kume)
      ilk[static_cast<std::size_t>(uye - nesneler.data())] = kume.front() - nesneler.data();
  }
  return ilk;
}

std::vector<std::size_t> ilk_uyeler(const std::vector<std::size_t>& kokler) {
  std::vector<std::size_t> ilk(kokler.size());
  std::vector<std::size_t> kokun_ilki(kokler.size(), kokler.size());
  for (std::size_t i = 0; i < kokler.size(); ++i) {
    if (kokun_ilki[kokler[i]] == kokler.size()) kokun_ilki[kokler[i]] = i;
    ilk[i] = kokun_ilki[kokler[i]];
  }
  return ilk;
}

/// Pages of the kinds a drawing holds and a hostile one may: short strokes, long rules that all cross one x or one
/// y, points on a lattice that touch exactly at the growth, and all of them at once, below zero too.
std::vector<SayfaNesnesi> uretilen_sayfa(std::mt19937& zar, int tur, std::size_t adet) {
  std::uniform_real_distribution<double> yer(-300, 900), kisa(0, 15), uzun(200, 1200);
  std::uniform_int_distribution<int> kafes(-40, 40), kafes_boyu(0, 2);
  std::vector<SayfaNesnesi> nesneler(adet);
  for (SayfaNesnesi& nesne : nesneler) {
    const int bu_tur = tur == 4 ? static_cast<int>(zar() % 4) : tur;
    if (bu_tur == 3) {
      // On a lattice of 6 points, so that gaps of exactly twice a growth of 3 or 0 are common.
      nesne.x0 = 6.0 * kafes(zar);
      nesne.top = 6.0 * kafes(zar);
      nesne.x1 = nesne.x0 + 6.0 * kafes_boyu(zar);
      nesne.bottom = nesne.top + 6.0 * kafes_boyu(zar);
      continue;
    }
    nesne.x0 = yer(zar);
    nesne.top = yer(zar);
    const bool yatay = bu_tur == 1, dikey = bu_tur == 2;
    nesne.x1 = nesne.x0 + (yatay ? uzun(zar) : dikey ? 0 : kisa(zar));
    nesne.bottom = nesne.top + (dikey ? uzun(zar) : yatay ? 0 : kisa(zar));
  }
  return nesneler;
}

TEST(Nesneler, GroupsAsTheSweepOverEveryOverlapInXDoesOnGeneratedPages) {
  std::mt19937 zar(11);
  std::size_t sayfa = 0;
  for (const int tur : {0, 1, 2, 3, 4}) {
    for (const double tol : {0.0, 3.0, 8.0, 12.0}) {
      for (const std::size_t adet : {1U, 2U, 40U, 700U, 3000U}) {
        const std::vector<SayfaNesnesi> nesneler = uretilen_sayfa(zar, tur, adet);
        const std::vector<Kume> kumeler = kumele(tumu(nesneler), tol);
        ASSERT_EQ(ilk_uyeler(kumeler, nesneler), ilk_uyeler(supurerek_kumele(nesneler, tol)))
            << "page kind " << tur << ", growth " << tol << ", " << adet << " objects";
        for (const Kume& kume : kumeler) ASSERT_TRUE(std::ranges::is_sorted(kume));
        ++sayfa;
      }
    }
  }
  EXPECT_EQ(sayfa, 100U);
}

}  // namespace
}  // namespace morvel::bendpdf
