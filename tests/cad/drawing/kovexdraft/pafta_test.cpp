// The dimensions, notes and marks of the canvas, against positions worked out by hand.
#include <functional>

#include "base/geometry.h"
#include "ornekler.h"

namespace morvel::kovexdraft {
namespace {

using namespace testing;
using test::IsNear;

// Each test starts with its own empty A4 sheet. What the drawing calls add piles up on it, so a
// test that draws twice sees the lines of both calls, in the order drawn, and looks at the end of
// the list for the newest. The last text may be asked for only once something has been written.
class PaftaTest : public Test {
 protected:
  std::vector<Points2> olcu_cizgileri() { return cizgiler(pafta.sozluk(), Sinif::olcu); }
  const YaziKaydi& son_yazi() { return pafta.sozluk().yazi.back(); }

  Pafta pafta{Kagit::a4};
};

TEST(Sayi, HasTwoDecimalsAtMostAndAComma) {
  // At most two decimals and six significant digits remain. 0.125 is an exact tie and goes to the
  // even digit, a tiny negative keeps its sign, and a value too long for six digits turns to an
  // exponent.
  const std::pair<double, const char*> durumlar[] = {{100, "100"},   {0.1 + 0.2, "0,3"},    {0.125, "0,12"},
                                                     {-0.004, "-0"}, {12345.67, "12345,7"}, {1.5e6, "1,5e+06"}};
  for (const auto& [deger, metin] : durumlar) EXPECT_EQ(sayi(deger), metin);
}

TEST_F(PaftaTest, ALengthHasExtensionLinesAndArrowsThatPointOutwards) {
  // Extension lines start 1.5 mm off the part (20 - 1.5) and run 2 mm past the dimension line (11
  // - 2). Heads are 2.5 mm long with wings 0.6 mm to each side, and the value stands 1.2 mm above
  // the line.
  pafta.olcu_yatay(10, 50, 20, 11, 40);
  EXPECT_EQ(olcu_cizgileri(), (std::vector<Points2>{{{10, 18.5}, {10, 9}},
                                                    {{50, 18.5}, {50, 9}},
                                                    {{10, 11}, {50, 11}},
                                                    {{10, 11}, {12.5, 10.4}},
                                                    {{10, 11}, {12.5, 11.6}},
                                                    {{50, 11}, {47.5, 11.6}},
                                                    {{50, 11}, {47.5, 10.4}}}));
  EXPECT_THAT(son_yazi(), FieldsAre(Vec2{30, 12.2}, "40", YAZI_H, Hiza::orta, 0));

  // The value written is the last argument, not the span: 20 mm of paper read 12,35 here. An
  // upright value stands left of its line, 31 - 1.2 = 29.8.
  pafta.olcu_dikey(10, 30, 40, 31, 12.345);
  EXPECT_THAT(olcu_cizgileri(), Contains(Points2{{38.5, 30}, {29, 30}}));
  EXPECT_THAT(son_yazi(), FieldsAre(Vec2{29.8, 20}, "12,35", YAZI_H, Hiza::orta, 90));
}

// A span too short for its heads stands them outside, pointing in; one too short for its value sets the value beyond
// the end it reads towards. Either way no line strikes the value: a 3 mm plate at 1:5 is 0,6 mm on paper.
TEST_F(PaftaTest, AShortLengthPutsWhatItCannotHoldOutside) {
  // Heads and value are placed independently: a span of 8 mm holds its heads but not "1200", one
  // of 5 mm holds "1" but not its heads, and 0.6 mm holds neither.
  const struct {
    std::function<void(Pafta&)> ciz;
    Points2 bas_oku;  ///< A wing of the head at the first end.
    Vec2 uc;          ///< The end that the value reads towards,
    Vec2 disari;      ///< and the way out of the span there.
    bool yazi_disarda;
  } durumlar[] = {
      {[](Pafta& p) { p.olcu_dikey(10, 10.6, 40, 31, 3); }, {{31, 10}, {31.6, 7.5}}, {31, 10.6}, {0, 1}, true},
      {[](Pafta& p) { p.olcu_yatay(10, 18, 20, 29, 1200); }, {{10, 29}, {12.5, 29.6}}, {18, 29}, {1, 0}, true},
      {[](Pafta& p) { p.olcu_yatay(10, 15, 20, 29, 1); }, {{10, 29}, {7.5, 28.4}}, {15, 29}, {1, 0}, false},
      {[](Pafta& p) {
         p.olcu_iki_nokta({10, 0}, {9, 0}, {9.5, 5}, OlcuTuru::hizali, 5);
       },
       {{10, 5}, {12.5, 5.6}},
       {10, 5},
       {1, 0},
       true},
  };
  for (const auto& [ciz, bas_oku, uc, disari, yazi_disarda] : durumlar) {
    // A new sheet for each case, as the checks below go through all dimension lines drawn so far.
    pafta = Pafta{Kagit::a4};
    ciz(pafta);
    const YaziKaydi& yazi = son_yazi();
    const Box2 kutu = yazi_kutusu(yazi);
    for (const Points2& cizgi : olcu_cizgileri()) EXPECT_FALSE(geom::polyline_meets_box(cizgi, false, kutu)) << yazi.m;
    EXPECT_THAT(olcu_cizgileri(), Contains(ElementsAre(IsNear(bas_oku[0], 1e-9), IsNear(bas_oku[1], 1e-9)))) << yazi.m;
    // The sign tells the side: for the span 10 to 15 the value is centred at 12.5, which gives
    // -2.5 along the way out, so it lies within.
    EXPECT_EQ((yazi.p - uc).dot(disari) > 0, yazi_disarda) << yazi.m;
  }
}

TEST_F(PaftaTest, AValueNeverReadsUpsideDown) {
  // The point p sets where the dimension line runs; its other coordinate has no effect. Ends given
  // right to left or top to bottom still yield 0 and 90 degrees, not 180 and -90. Two equal ends
  // have no direction, so the value lies level, 1.2 mm above them.
  const struct {
    Vec2 a, b, p;
    OlcuTuru tip;
    Vec2 yer;
    double aci;
  } durumlar[] = {
      {{0, 0}, {30, 10}, {5, 20}, OlcuTuru::yatay, {15, 21.2}, 0},
      {{0, 0}, {30, 10}, {40, 0}, OlcuTuru::dikey, {38.8, 5}, 90},
      {{10, 0}, {0, 0}, {5, 5}, OlcuTuru::hizali, {5, 6.2}, 0},
      {{0, 10}, {0, 0}, {5, 5}, OlcuTuru::hizali, {3.8, 5}, 90},
      {{3, 3}, {3, 3}, {9, 9}, OlcuTuru::hizali, {3, 4.2}, 0},
  };
  for (const auto& [a, b, p, tip, yer, aci] : durumlar) {
    // The returned point is the anchor of the value, the same one that the sheet records.
    EXPECT_THAT(pafta.olcu_iki_nokta(a, b, p, tip, 7, {"(", ")"}), IsNear(yer, 1e-9));
    EXPECT_THAT(son_yazi(), FieldsAre(yer, "(7)", YAZI_H, Hiza::orta, aci));
  }
}

TEST_F(PaftaTest, AnAngleIsMeasuredInTheSectorOfItsPoint) {
  // Parallel lines have no vertex, so the call returns nothing and must leave no half-drawn
  // dimension behind.
  EXPECT_EQ(pafta.olcu_aci({0, 0}, {10, 0}, {0, 5}, {10, 5}, {1, 1}), std::nullopt);
  EXPECT_THAT(olcu_cizgileri(), IsEmpty());

  // The arc passes through the point, with radius √50 = 7.071. Both lines reach out to 10, so no
  // extension is needed: one arc and four wings are all.
  EXPECT_THAT(pafta.olcu_aci({0, 0}, {10, 0}, {0, 0}, {0, 10}, {5, 5}), Optional(IsNear(Vec2{6.061, 4.461}, 1e-3)));
  EXPECT_THAT(olcu_cizgileri(),
              ElementsAre(SizeIs(24), Points2{{7.071, 0}, {7.671, 2.5}}, _, _, Points2{{0, 7.071}, {2.5, 7.671}}));

  // The point lies between the diagonal and the negative x axis, 180 - 45 = 135. The first line
  // does not run on that side, so an extension goes from the vertex to 2 mm past the arc.
  pafta.olcu_aci({0, 0}, {10, 0}, {0, 0}, {10, 10}, {-5, 5});
  EXPECT_EQ(son_yazi().m, "135°");
  EXPECT_EQ(olcu_cizgileri().back(), (Points2{{0, 0}, {-9.071, 0}}));

  // A point almost on the vertex would give an arc of radius 0.36. The radius becomes 12 instead,
  // and the extension runs from the line's end at 10 to 12 + 2.
  pafta.olcu_aci({0, 0}, {10, 0}, {0, 0}, {0, 10}, {0.3, 0.2});
  EXPECT_EQ(olcu_cizgileri().back(), (Points2{{0, 10}, {0, 14}}));
}

TEST_F(PaftaTest, NotesAndSymbolsStandAwayFromTheirArrow) {
  // The first point is where the arrow ends, the second where the note goes. The note continues
  // away from the arrow: to the right here, and to the left below, where the arrow ends at x = 60.
  EXPECT_EQ(pafta.not_yaz({48, 50}, {50, 50}, "Ra3,2", Sembol::puruz), (Vec2{56, 54.2}));
  EXPECT_THAT(olcu_cizgileri(), ElementsAre(Points2{{47.7, 54}, {50, 50}, {54.6, 58}, {68, 58}}, _));

  EXPECT_EQ(pafta.not_yaz({60, 40}, {50, 50}, "a4", Sembol::kaynak), (Vec2{27.5, 45.8}));
  EXPECT_EQ(olcu_cizgileri().back(), (Points2{{35, 50}, {35, 46}, {39, 50}, {35, 50}}));

  // Text on the left is anchored at its right end, 4 mm from the note's point, so that it grows
  // away from the arrow however long it is.
  pafta.not_yaz({60, 40}, {50, 50}, "Çapak alınacak");
  EXPECT_THAT(son_yazi(), FieldsAre(Vec2{46, 48.8}, _, _, Hiza::sag, _));
}

TEST_F(PaftaTest, ADiametersArrowTouchesTheCircleFromTheSideOfItsText) {
  // With the text outside at x = 20 the wings open outwards, to 12.5; with the text inside at 4
  // they open inwards, to 7.5. The tip is on the circle both times.
  pafta.olcu_cap({0, 0}, 10, {20, 0}, "Ø20");
  pafta.olcu_cap({0, 0}, 10, {4, 0}, "Ø20");
  EXPECT_THAT(olcu_cizgileri(), ElementsAre(_, Points2{{10, 0}, {12.5, -0.6}}, _, _,  //
                                            _, Points2{{10, 0}, {7.5, 0.6}}, _, _));
}

TEST_F(PaftaTest, ADetailEnlargesOnlyWhatLiesInItsCircle) {
  // The first line is cut at the circle, to -10 and 10. The second starts √162 = 12.7 from the
  // centre and drops out.
  const GorunusSonucu gorunus{
      .gorunen = {GorunusParcasi::cizgi({-50, 0}, {50, 0}), GorunusParcasi::cizgi({9, 9}, {20, 9})},
      .gizli = {GorunusParcasi::daire({0, 0}, 2)}};
  // The radius is in the part's millimetres: it is drawn as 10 · 0.2 = 2 around the source and as
  // 10 · 0.4 = 4 around the enlargement.
  const Detay detay{.yaricap = 10, .kaynak = {{30, 30}, {}, 0.2}, .yer = {100, 100}, .olcek = 0.4, .harf = "B"};
  EXPECT_EQ(pafta.detay(gorunus, detay), (Vec2{100, 90}));
  EXPECT_EQ(son_yazi().m, "B (1:2.5)");
  EXPECT_THAT(cizgiler(pafta.sozluk(), Sinif::gorunen), ElementsAre(Points2{{96, 100}, {104, 100}}));
  // A circle of the view comes out as a polyline of 97 points, so the sheet's circle records hold
  // just the two frames of the detail.
  EXPECT_THAT(cizgiler(pafta.sozluk(), Sinif::gizli), ElementsAre(SizeIs(97)));
  EXPECT_THAT(pafta.sozluk().daire, ElementsAre(FieldsAre(_, Vec2{30, 30}, 2), FieldsAre(_, Vec2{100, 100}, 4)));
}

TEST_F(PaftaTest, SectionArrowsPointAwayFromTheObserver) {
  // A cut at 5 lies at 100 + 5 · 2 = 110 when level and at 30 + (5 + 10) · 2 = 60 when upright.
  // Its line passes the view by 7 mm at both ends.
  const GorunusYeri yer{.x0 = 30, .y0 = 100, .u0 = -10, .v0 = 0, .s = 2, .w = 80, .h = 40};
  EXPECT_THAT(pafta.kesit_isareti(yer, {false, 5, {0, 1}}, "B"), IsNear(Vec2{23, 104 - 4.092}, 1e-9));
  EXPECT_THAT(pafta.kesit_isareti(yer, {true, 5, {1, 0}}, "C"), IsNear(Vec2{52, 93 - 1.296}, 1e-9));
  EXPECT_THAT(cizgiler(pafta.sozluk(), Sinif::kesit),
              ElementsAre(Points2{{23, 110}, {117, 110}}, Points2{{60, 93}, {60, 147}}));
}

}  // namespace
}  // namespace morvel::kovexdraft
