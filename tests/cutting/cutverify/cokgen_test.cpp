// Crossing, overlap and distance of outlines.
#include "cutting/cutverify/cokgen.h"

#include <algorithm>
#include <numbers>
#include <random>

#include "base/geos.h"
#include "support/common/expect.h"

namespace morvel::cutverify {
namespace {

Points2 kutu(double x0, double y0, double x1, double y1) { return Box2{{x0, y0}, {x1, y1}}.corners(); }

// The other outline is held against a 10 mm square. Sliding 0.5 mm in along shared edge lines
// still counts as touching, 1 mm as overlap. A real crossing counts even at 0.1 mm, because the
// side at x = 9.9 cuts through the lower and upper sides.
TEST(Cokgen, TouchingIsNotOverlapping) {
  const struct {
    const char* ad;
    Points2 diger;
    bool capraz;
    bool cakisma;
    double mesafe;
  } durumlar[] = {
      {"shared side", kutu(10, 0, 20, 10), false, false, 0},
      {"shared corner", kutu(10, 10, 20, 20), false, false, 0},
      {"identical", kutu(0, 0, 10, 10), false, true, 0},
      {"crossing", kutu(5, 5, 15, 15), true, true, 0},
      {"inside", kutu(2, 2, 8, 8), false, true, 2},
      {"apart", kutu(15, 0, 25, 10), false, false, 5},
      {"slid 0.5 over", kutu(9.5, 0, 20, 10), false, false, 0},
      {"slid 1 over", kutu(9, 0, 20, 10), false, true, 0},
      {"crossing by 0.1", kutu(9.9, -5, 20, 15), true, true, 0},
  };
  const Points2 kare = kutu(0, 0, 10, 10);
  for (const auto& durum : durumlar) {
    SCOPED_TRACE(durum.ad);
    // The same outline reversed and with its first point repeated must give the same answers, so
    // neither direction nor an explicit closing point may matter.
    Points2 ters(durum.diger.rbegin(), durum.diger.rend());
    ters.push_back(ters.front());
    for (const Points2& diger : {durum.diger, ters}) {
      EXPECT_EQ(caprazlanir(kare, diger), durum.capraz);
      EXPECT_EQ(cakisir(kare, diger), durum.cakisma);
      EXPECT_EQ(cakisir(diger, kare), durum.cakisma);
      // The distance runs between outlines, not areas: the box inside overlaps the square and
      // still lies 2 mm from its sides.
      EXPECT_EQ(seg_mesafe(kare, diger), durum.mesafe);
    }
  }
  EXPECT_THROW(seg_mesafe(kare, {}), InvalidValue);
}

TEST(Cokgen, DistanceOfDisjointOutlinesAgreesWithGeos) {
  std::mt19937 uretec(7);
  const auto rastgele = [&](double alt, double ust) { return std::uniform_real_distribution(alt, ust)(uretec); };
  const auto yildiz = [&](Vec2 merkez) {
    constexpr int kKoseler = 17;
    Points2 cokgen;
    for (int kose = 0; kose < kKoseler; ++kose) {
      cokgen.push_back(merkez + Vec2::polar(rastgele(10, 50), 2 * std::numbers::pi * kose / kKoseler));
    }
    return cokgen;
  };
  int yakinlar = 0;
  for (int deneme = 0; deneme < 300; ++deneme) {
    const Points2 a = yildiz({0, 0});
    // The centres are at least 60 apart while a star reaches at most 50 from its own, so neither
    // star can lie wholly inside the other. Otherwise GEOS would say 0 where the outlines are
    // apart.
    const Points2 b = yildiz(Vec2::polar(rastgele(60, 110), rastgele(0, 7)));
    const double mesafe = geos::Geometry::polygon(a).distance(geos::Geometry::polygon(b));
    EXPECT_NEAR(seg_mesafe(a, b), mesafe, 1e-9);

    const std::span<const Vec2> ikisi[] = {a, b};
    const auto ciftler = yakin_ciftler(ikisi, 8);
    // With a gap of 8 a pair is listed only below 7.5, half a millimetre being allowed.
    ASSERT_EQ(ciftler.size(), mesafe < 7.5 ? 1u : 0u);
    if (ciftler.empty()) continue;
    ++yakinlar;
    EXPECT_EQ(ciftler[0].ust_uste, mesafe == 0);
    EXPECT_NEAR(ciftler[0].mesafe, mesafe, 1e-9);
  }
  // Keeps the test from passing on distant pairs alone.
  EXPECT_GT(yakinlar, 50);
}

}  // namespace
}  // namespace morvel::cutverify
