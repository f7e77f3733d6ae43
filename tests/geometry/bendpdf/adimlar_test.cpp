// The steps of the view search that a whole drawing does not pin down.
#include "geometry/bendpdf/adaylar.h"
#include "geometry/bendpdf/kenar.h"
#include "geometry/bendpdf/yazilar.h"
#include "geometry/bendpdf/zincir.h"
#include "support/common/expect.h"

namespace morvel::bendpdf {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;

// Gives single steps of the view search hand-made strokes, words and contours, and checks the
// scales, thresholds, candidates, chains and edges that come back. cizgi builds one stroke with
// its bounding box, and tumu turns a vector of strokes into pointers to them, so the vector has to
// outlive the call that uses them.
SayfaNesnesi cizgi(Vec2 bas, Vec2 son, double kalinlik = 1) {
  // The box needs sorted corners, while the points keep the direction in which the stroke was
  // drawn.
  const auto [min, max] = Box2::of(Points2{bas, son});
  return {pdf::ObjectType::kLine, min.x, min.y, max.x, max.y, {bas, son}, kalinlik, {0}};
}

TEST(Olcekler, ANoteBehindTheHeadingGoesFirst) {
  const auto ilk_ikisi = [](const std::vector<pdf::Word>& kelimeler) {
    return std::pair(olcekler(kelimeler)[0], olcekler(kelimeler)[1]);
  };
  // 1:2,5 has a decimal comma and gives 1 / 2.5 = 0.4. It counts although it sits 3 lower than the
  // heading; the 1:4 to the left does not go first.
  EXPECT_EQ(ilk_ikisi({{"1:4", 0, 50}, {"AÇINIM", 30, 50}, {"M", 80, 53}, {"1:2,5", 90, 53}}), std::pair(0.4, 0.2));
  EXPECT_EQ(ilk_ikisi({{"Abwicklung", 30, 50}, {"1:5", 90, 50}}), std::pair(0.2, 0.1));
  // At 4 off the heading's line the note is passed over, and the usual order, 0.2 then 0.1,
  // stands.
  EXPECT_EQ(ilk_ikisi({{"Abwicklung", 30, 50}, {"1:3", 90, 54}}), std::pair(0.2, 0.1));
  EXPECT_EQ(ilk_ikisi({{"Abwicklung", 30, 50}, {"1:0", 90, 50}}), std::pair(0.2, 0.1));
}

TEST(Esikler, FollowTheFourCommonestWidths) {
  std::vector<SayfaNesnesi> cizgiler;
  for (const double kalinlik : {0.25, 0.25, 0.5, 1.0, 0.9, 0.45, 0.699, 0.701})
    cizgiler.push_back(cizgi({}, {}, kalinlik));
  EXPECT_THAT(kontur_esikleri(tumu(cizgiler)), ElementsAre(0.9, DoubleEq(0.69), DoubleEq(0.49)));
}

TEST(Adaylar, NeitherTheFrameNorTheTitleBlockIsAView) {
  // The first two strokes span 113.4 × 56.7 points, which is 40 × 20 mm. The third runs 3.3 points
  // below them and nearly across the page; joined to them, it would spoil that size.
  const std::vector<SayfaNesnesi> cizgiler = {cizgi({0, 0}, {113.4, 0}), cizgi({0, 0}, {0, 56.7}),
                                              cizgi({0, 60}, {800, 60})};
  const double olcekler[] = {0.1, 0.2};
  const auto ara = [&](Vec2 kontur, Vec2 antet) {
    return gorunus_adaylari(tumu(cizgiler), {{842, 595}, kontur, olcekler, {&antet, 1}});
  };
  // At 1:5 the 100 × 200 contour measures 20 × 40 mm, so it fits the box after a quarter turn.
  EXPECT_DOUBLE_EQ(ara({100, 200}, {500, 500}).at(0).olcek, 0.2 * PT_MM);
  EXPECT_TRUE(ara({200 / 1.035, 100 / 1.03}, {500, 500}).empty());
  // The title block's point (50, 50) lies inside the box, which rules it out.
  EXPECT_TRUE(ara({200, 100}, {50, 50}).empty());
}

TEST(Parcala, RefusesAbsurdLengths) {
  for (const double boy : {1e12, kInfinity, std::nan("")}) {
    const SayfaNesnesi uzun = cizgi({0, 0}, {boy, 0});
    EXPECT_THROW(parcala({&uzun}), InvalidValue);
  }
}

TEST(Zincir, DashesJoinInAnyOrderAndDirection) {
  const std::vector<SayfaNesnesi> cizgiler = {
      cizgi({0, 0}, {10, 0}),      cizgi({50, 0}, {40, 0}), cizgi({80, 0.8}, {90, 0.8}), cizgi({20, 0}, {30, 0}),
      cizgi({60, 1.2}, {70, 1.2}), cizgi({60, 0}, {70, 0}), cizgi({106, 0}, {116, 0})};
  const std::vector<Zincir> zincirler = zincirle_say(tumu(cizgiler), 1.5, 15);
  ASSERT_EQ(zincirler.size(), 3);
  // The gap from 90 to 106 is 16, over the limit of 15, so the last stroke stays out.
  EXPECT_EQ(zincirler[0].cizgi, (DuzParca{{0, 0}, {90, 0}}));
  EXPECT_THAT(zincirler[0].nesne_indisleri, testing::UnorderedElementsAre(0, 1, 2, 3, 5));
  EXPECT_DOUBLE_EQ(zincirler[0].doluluk, 50.0 / 90);
}

TEST(Ciftler, ALinePairsWithTheFirstThatRunsBesideIt) {
  const DuzParca ilk{{0, 0}, {30, 0}}, ustunde{{0, 0.4}, {30, 0.4}}, ilerde{{26, 40}, {36, 40}},
      ters{{30, 10}, {0, 10}};
  // ilk passes over ustunde, only 0.4 away, and pairs with ters, 10 away and drawn backwards; the
  // pair becomes its middle line at y = 5.
  EXPECT_THAT(ciftleri_birlestir({ilk, ustunde, ters}, 12), ElementsAre(DuzParca{{0, 5}, {30, 5}}, ustunde));
  EXPECT_THAT(ciftleri_birlestir({ilk, ters}, 9), ElementsAre(ilk, ters));
  // The distance of 40 is allowed here, but the two share only x = 26 to 30.
  EXPECT_THAT(ciftleri_birlestir({ilk, ilerde}, 50), ElementsAre(ilk, ilerde));
}

TEST(Kenarlar, SlightKinksDoNotEndARun) {
  // The repeated point (30, 0) and the 0.1 rise at x = 60 both fall within one run.
  const partsvg::Kontur kontur{{{0, 51}, {0, 0}, {30, 0}, {30, 0}, {60, 0.1}, {100, 0}, {100, 1}}};
  EXPECT_THAT(dxf_duz_kenarlar({&kontur, 1}), ElementsAre(DuzParca{{0, 0}, {100, 0}}, DuzParca{{0, 51}, {0, 0}}));
}

TEST(Kenarlar, APassableMatchCountsOnlyWithoutARival) {
  // The long edge lies on a stroke. The median is decided by two points that lie `sapma` from a dot each.
  const partsvg::Kontur kontur{{{0, 0}, {200, 0}, {200, 30}, {190, 50}, {170, 60}}};
  const auto hata = [&](double sapma, double aynada) {
    std::vector<SayfaNesnesi> cizgiler{cizgi({0, 0}, {200, 0})};
    for (const Vec2 nokta : {Vec2{190, 50 + sapma}, {170, 60 + sapma}, {190, -50 - aynada}, {170, -60 - aynada}}) {
      cizgiler.push_back(cizgi(nokta, nokta, 0.25));
    }
    // This scale makes one millimetre one point, so contour and page coordinates coincide and
    // `sapma` is itself the error. With 5, the five distances are 0, 0, 5, 5 and about 27, whose
    // median is 5.
    const double olcek = 1 / PT_MM;
    const auto eslesme = kenar_eslestir({&kontur, 1}, tumu(cizgiler), {&olcek, 1});
    return eslesme ? std::optional(num::round(eslesme->hata, 3)) : std::nullopt;
  };
  EXPECT_EQ(hata(5, 5.5), 5);
  EXPECT_EQ(hata(7, 7), 7);
  EXPECT_EQ(hata(7, 9), std::nullopt);
}

}  // namespace
}  // namespace morvel::bendpdf
