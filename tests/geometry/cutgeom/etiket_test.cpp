// A part's way onto the sheet, its material and its label.
#include <functional>
#include <memory>
#include <numbers>
#include <random>

#include "base/disk_cache.h"
#include "base/geometry.h"
#include "base/geos.h"
#include "base/os/files.h"
#include "geometry/cutgeom/cutgeom.h"
#include "support/common/expect.h"
#include "support/common/samples.h"

namespace morvel::cutgeom {
namespace {

using test::IsNear;

// Text lines and the ratio of each line's height to the label's height h, matched by index.
const std::vector<std::string> kSatirlar{"4711-02", "5 mm S235JR", "a much longer third line of text"};
const std::vector<double> kOranlar{1.0, 0.65, 0.65};

Points2 dikdortgen(double x0, double y0, double x1, double y1) { return Box2{{x0, y0}, {x1, y1}}.corners(); }

// Judges a label through GEOS polygons, apart from the search's own tests. At 90° the block's
// width and height change places. buffer(0) mends an outline that crosses itself, which contains()
// could not handle. The block may touch the outline, but touching a hole already fails.
bool malzemede(const EtiketYeri& etiket, const Points2& dis, const std::vector<Points2>& delikler) {
  const Vec2 blok = etiket.blok();
  const Vec2 yari = (etiket.aci == 0 ? blok : Vec2{blok.y, blok.x}) / 2;
  const auto kutu = geos::Geometry::polygon(Box2{-1 * yari, yari}.moved({etiket.cx, etiket.cy}).corners());
  return geos::Geometry::polygon(dis).buffer(0).contains(kutu) &&
         std::ranges::none_of(delikler,
                              [&](const Points2& delik) { return geos::Geometry::polygon(delik).intersects(kutu); });
}

TEST(Yerlesim, PointsAndEntitiesLandInThePlacedBox) {
  const ParcaGeometri parca{.kutu = {{10, 20}, {110, 70}}};
  // Turned, the part makes a quarter turn counterclockwise and moves right by its height of 50, so
  // that its box again starts at (500, 7). The point (60.1, 45.3) gives x = 550 - 25.3 = 524.7 and
  // y = 7 + 50.1 = 57.1.
  const std::tuple<bool, Vec2, Vec2> ornekler[] = {{false, {10, 20}, {500, 7}},   {false, {110, 70}, {600, 57}},
                                                   {true, {10, 20}, {550, 7}},    {true, {110, 20}, {550, 107}},
                                                   {true, {110, 70}, {500, 107}}, {true, {60.1, 45.3}, {524.7, 57.1}}};
  for (const auto& [dondu, nokta, beklenen] : ornekler) {
    EXPECT_THAT(yerlesim_noktasi(parca, 500, 7, dondu)(nokta), IsNear(beklenen, 1e-9));
    EXPECT_THAT(matris(parca, 500, 7, dondu)(nokta), IsNear(beklenen, 1e-9));
  }
}

TEST(Malzeme, ARectangleFailsOnWhatSlipsBetweenItsSamples) {
  const Box2 kutu{{10, 10}, {30, 20}};
  const Points2 plaka = dikdortgen(0, 0, 100, 50);
  // The slit closes at (20.5, 15). Samples on the 20 mm side lie 1 mm apart, at 20 and 21, and
  // both miss it, so only the outline's vertex inside the box gives it away.
  const Points2 yarikli{{0, 0}, {20.4, 0}, {20.5, 15}, {20.6, 0}, {100, 0}, {100, 50}, {0, 50}};
  EXPECT_TRUE(dikdortgen_malzemede(kutu, plaka, std::array{dikdortgen(31, 10, 40, 20)}));
  // The hole lies wholly inside the box, where no sample on the box's edges can meet it.
  EXPECT_FALSE(dikdortgen_malzemede(kutu, plaka, std::array{dikdortgen(15, 14, 16, 15)}));
  EXPECT_FALSE(dikdortgen_malzemede(kutu, plaka, std::array{dikdortgen(15, 5, 18, 25)}));
  EXPECT_FALSE(dikdortgen_malzemede(kutu, yarikli, {}));
}

TEST(Malzeme, ARectangleIsJudgedAsEachOfItsSamplesWouldBe) {
  // The plain form: every sample against every edge, then the vertex rules.
  const auto tek_tek = [](const Box2& kutu, const Points2& dis, std::span<const Points2> delikler) {
    // The longer side sets the number of steps: 22.6 × 8 gives 22, and a tiny box still gets 4.
    const int n = std::max(static_cast<int>(std::max(kutu.width(), kutu.height())), 4);
    for (int i = 0; i <= n; ++i) {
      const Vec2 p = kutu.min + kutu.size() * (static_cast<double>(i) / n);
      for (const Vec2 ornek :
           {Vec2{p.x, kutu.min.y}, Vec2{p.x, kutu.max.y}, Vec2{kutu.min.x, p.y}, Vec2{kutu.max.x, p.y}})
        if (!nokta_malzemede(ornek, dis, delikler)) return false;
    }
    for (const Points2& delik : delikler)
      if (std::ranges::any_of(delik, [&](Vec2 k) { return kutu.contains(k); })) return false;
    // Strict comparisons let a corner of the outline lie on the box's edge.
    return std::ranges::none_of(
        dis, [&](Vec2 k) { return kutu.min.x < k.x && k.x < kutu.max.x && kutu.min.y < k.y && k.y < kutu.max.y; });
  };
  // The fixed seed repeats the same trials on each run, so the trial number in a failure message
  // can be found again.
  std::mt19937 rastgele(7);
  const auto sayi = [&](double alt, double ust) { return std::uniform_real_distribution(alt, ust)(rastgele); };
  int kabul = 0;
  for (int deneme = 0; deneme < 400; ++deneme) {
    Points2 dis;  // A star around (50, 50), so that its notches reach into rectangles.
    const int kose = 5 + deneme % 40;
    for (int i = 0; i < kose; ++i) {
      const double aci = 2 * std::numbers::pi * i / kose;
      dis.push_back(Vec2{50, 50} + Vec2{std::cos(aci), std::sin(aci)} * sayi(20, 50));
    }
    // The ranges for the low and high corners do not overlap, so the hole always has an area.
    const std::vector<Points2> delikler{dikdortgen(sayi(30, 60), sayi(30, 60), sayi(61, 70), sayi(61, 70))};
    const Vec2 merkez{sayi(20, 80), sayi(20, 80)};
    const Vec2 yari{sayi(1, 25), sayi(1, 25)};
    const Box2 kutu{merkez - yari, merkez + yari};
    const bool beklenen = tek_tek(kutu, dis, delikler);
    kabul += beklenen;
    EXPECT_EQ(dikdortgen_malzemede(kutu, dis, delikler), beklenen) << deneme;
  }
  // Guards against a run in which nearly every box is refused and agreement would prove little.
  EXPECT_GT(kabul, 20);
}

TEST(Malzeme, TheMaskShrinksFromEveryEdgeByAtLeastOneCell) {
  const auto orta_satir = [](double pay) {
    const auto raster = malzeme_maskesi(dikdortgen(0, 0, 40, 20), std::array{dikdortgen(20, 5, 25, 15)}, 0.5, pay);
    std::vector<double> sinirlar;
    for (const auto [bas, son] : raster.maske.araliklar(21)) {
      // The intervals are half open, so the last material column is son - 1.
      for (const int sutun : {bas, son - 1}) sinirlar.push_back(raster.kose.x + sutun * raster.hucre);
    }
    return sinirlar;
  };
  // With no margin the plate's edges lose one cell of 0.5 and the hole's edges two: 20 becomes 19
  // and 25 becomes 26. A margin of 1.5 takes three cells from the plate's edges and four from the
  // hole's.
  EXPECT_THAT(orta_satir(0), testing::ElementsAre(0.5, 19, 26, 39.5));
  EXPECT_THAT(orta_satir(1.5), testing::ElementsAre(1.5, 18, 27, 38.5));
}

TEST(Etiket, ABlockIsAsWideAsItsWidestLineAndAsHighAsAllOfThem) {
  const Vec2 blok = blok_olcu(std::span(kSatirlar).first(2), std::span(kOranlar).first(2), 10);
  EXPECT_DOUBLE_EQ(blok.x, std::max(metin_genisligi("4711-02") * 10, metin_genisligi("5 mm S235JR") * 6.5));
  // 22.275 is 1.35 × (10 + 6.5), so the height includes the spacing of the lines.
  EXPECT_DOUBLE_EQ(blok.y, 22.275);
  EXPECT_NEAR(metin_genisligi("0123456789"), 9.2, 0.3);
  EXPECT_THROW(blok_olcu({}, kOranlar, 10), InvalidValue);
}

TEST(Etiket, TakesTheLargestSizeThenTurnsThenDropsLines) {
  const auto etiket = [](double en, double boy) {
    return etiket_yeri(dikdortgen(0, 0, en, boy), {}, kSatirlar, kOranlar);
  };
  const EtiketYeri genis = etiket(1500, 1500).value();
  // The size is approached from below by halving: 14 halvings of the range from 2.5 to 45 leave a
  // gap of 42.5 / 16384, about 0.0026, under the maximum.
  EXPECT_DOUBLE_EQ(genis.h, 45 - 42.5 / 16384);
  EXPECT_EQ(genis.aci, 0);
  EXPECT_EQ(genis.satirlar, kSatirlar);
  EXPECT_THAT((Vec2{genis.cx, genis.cy}), IsNear(Vec2{750, 750}, 4));

  EXPECT_EQ(etiket(40, 900).value().aci, 90);
  // The block of three lines does not fit 30 × 15, so the last line goes, and its ratio with it.
  EXPECT_EQ(etiket(30, 15).value().oranlar, (std::vector{1.0, 0.65}));
  EXPECT_FALSE(etiket(12, 12));
}

TEST(Etiket, StaysInTheMaterial) {
  const Points2 kose{{0, 0}, {300, 0}, {300, 60}, {80, 60}, {80, 250}, {0, 250}};
  // The second hole measures just 0.2 mm a side and must still keep the label away.
  const std::vector<Points2> delikler{dikdortgen(140, 20, 160, 40), dikdortgen(40, 150, 40.2, 150.2)};
  EXPECT_TRUE(malzemede(etiket_yeri(kose, delikler, kSatirlar, kOranlar).value(), kose, delikler));
}

TEST(Etiket, KeepsClearOfBendLinesAndTheirNotes) {
  // The flat pattern of a coupling guard, 240 × 868, bent along four lines, each with its note beside it.
  const Points2 plaka = dikdortgen(0, 0, 240, 868);
  const std::vector<std::string> satirlar{"MS-140", "240 x 868 x 3 mm Kaplin muhafazasi", "B: 4x"};
  std::vector<Points2> bukumler;
  // Each bend brings two obstacles, the line itself and the box of its note, 3.4 to 16.3 mm above
  // it. The widest free band runs from 312.3 to 572.
  for (const double y : {42.0, 296.0, 572.0, 826.0}) {
    bukumler.push_back({{240, y}, {0, y}});
    bukumler.push_back(dikdortgen(63.5, y + 3.4, 176.5, y + 16.3));
  }
  const auto serbest = etiket_yeri(plaka, {}, satirlar, kOranlar);
  ASSERT_TRUE(serbest);
  // Shows that the obstacles matter: without them the label would lie on a bend line or a note.
  EXPECT_TRUE(engele_yakin(etiket_kutusu(*serbest), bukumler)) << "the label of a plain plate lies across";

  const EtiketYeri etiket = etiket_yeri(plaka, {}, satirlar, kOranlar, bukumler).value();
  EXPECT_FALSE(engele_yakin(etiket_kutusu(etiket), bukumler));
  EXPECT_EQ(etiket.satirlar, satirlar);
  EXPECT_GT(etiket.h, 8);
  EXPECT_TRUE(malzemede(etiket, plaka, {}));
  // A line across the whole part leaves a label only where there is room beside it.
  EXPECT_FALSE(etiket_yeri(dikdortgen(0, 0, 30, 30), {}, satirlar, kOranlar,
                           std::array{Points2{{15, -5}, {15, 35}}, Points2{{-5, 15}, {35, 15}}}));
}

TEST(Geometri, ASegmentMeetsABoxWhereverItCrossesOrEnds) {
  const Box2 kutu{{0, 0}, {10, 5}};
  // The segment from (-2, 3) to (2, 7) touches the box at its corner (0, 5) alone and counts. The
  // one from (-3, 4) to (1, 8) passes that corner at (0, 7) and does not, although its bounding
  // box overlaps.
  const std::tuple<Vec2, Vec2, bool> durumlar[] = {
      {{-5, 2}, {15, 2}, true},  {{5, -5}, {5, 10}, true}, {{2, 2}, {3, 3}, true},   {{-5, -5}, {-1, 10}, false},
      {{11, 0}, {20, 5}, false}, {{-2, 3}, {2, 7}, true},  {{-3, 4}, {1, 8}, false}, {{10, 5}, {12, 6}, true},
  };
  for (const auto& [a, b, beklenen] : durumlar) {
    EXPECT_EQ(geom::segment_meets_box(a, b, kutu), beklenen) << a.x << "," << a.y << " " << b.x << "," << b.y;
    EXPECT_EQ(geom::segment_meets_box(b, a, kutu), beklenen);
  }
}

TEST(Etiket, APartBeyondReasonGetsNone) {
  // Infinity and NaN are refused, and so is a finite 2e5, whether the stray point belongs to the
  // outline or to a hole in an ordinary plate.
  for (const double uzak : {1e12, 2e5, kInfinity, std::nan("")}) {
    const Points2 sapmis{{50, 50}, {100, 50}, {uzak, uzak}};
    EXPECT_FALSE(etiket_yeri(sapmis, {}, kSatirlar, kOranlar)) << uzak;
    EXPECT_FALSE(etiket_yeri(dikdortgen(0, 0, 200, 200), std::array{sapmis}, kSatirlar, kOranlar)) << uzak;
  }
}

TEST(Etiket, StaysInTheMaterialOfRealParts) {
  SKIP_WITHOUT_SAMPLES();
  int etiketli = 0;
  for (const auto& dosya : test::sample_files("shredder", ".dxf")) {
    const auto parca = parca_geometri(dosya);
    const auto etiket = parca ? etiket_yeri(parca->dis, parca->delikler, kSatirlar, kOranlar) : std::nullopt;
    if (!etiket) continue;
    ++etiketli;
    EXPECT_TRUE(malzemede(*etiket, parca->dis, parca->delikler)) << dosya;
  }
  // Parts without geometry or without a label are skipped above, so this makes sure that enough of
  // them were really checked.
  EXPECT_GE(etiketli, 50);
}

// A place kept for the next job is found afresh when anything that the search reads changes: the outline, a hole, a
// line or its ratio, a line to keep clear of, and each of the three sizes. What is kept is the place to the last bit.
TEST(Etiket, AKeptPlaceIsFoundAfreshWhenAnythingTheSearchReadsChanges) {
  struct Girdi {
    Points2 dis = dikdortgen(0, 0, 300, 120);
    std::vector<Points2> delikler{dikdortgen(140, 50, 160, 70)};
    std::vector<std::string> satirlar = kSatirlar;
    std::vector<double> oranlar = kOranlar;
    std::vector<Points2> engeller{{{0, 110}, {300, 110}}};
    double h_azami = 45;
    double h_asgari = 2.5;
    double pay_mm = 1.5;

    std::optional<EtiketYeri> yeri() const {
      return etiket_yeri(dis, delikler, satirlar, oranlar, engeller, h_azami, h_asgari, pay_mm);
    }
  };
  const os::TempDir klasor;
  const auto onbellek = std::make_shared<const DiskCache>(klasor.path(), 1 << 20);
  // Searches with the store switched off, then switches it on again. The result is therefore not
  // stored, and the next yeri() has to search or find an older entry.
  const auto tazesi = [&](const Girdi& girdi) {
    etiketleri_sakla(nullptr);
    const std::optional<EtiketYeri> bulunan = girdi.yeri();
    etiketleri_sakla(onbellek);
    return bulunan;
  };
  // The changes add up, each made on top of those before it. The minimum height comes last because
  // it leaves no place at all.
  const std::vector<std::function<void(Girdi&)>> degisiklikler{
      [](Girdi& g) { g.dis[2].y += 10; },
      [](Girdi& g) { g.delikler[0] = dikdortgen(100, 50, 120, 70); },
      [](Girdi& g) { g.satirlar[0] = "4711-03"; },
      [](Girdi& g) { g.oranlar[1] = 0.6; },
      [](Girdi& g) {
        g.engeller[0] = {{0, 30}, {300, 30}};
      },
      [](Girdi& g) { g.h_azami = 20; },
      [](Girdi& g) { g.pay_mm = 10; },
      [](Girdi& g) { g.h_asgari = 50; },
  };
  Girdi girdi;
  std::optional<EtiketYeri> onceki = tazesi(girdi);
  ASSERT_TRUE(onceki);
  // The first call searches and stores, the second is answered from the store; both must equal the
  // fresh result exactly.
  EXPECT_EQ(girdi.yeri(), onceki);
  EXPECT_EQ(girdi.yeri(), onceki);
  for (std::size_t i = 0; i < degisiklikler.size(); ++i) {
    degisiklikler[i](girdi);
    const std::optional<EtiketYeri> taze = tazesi(girdi);
    // A change that left the place as it was could not reveal a stale answer.
    EXPECT_NE(taze, onceki) << i;
    EXPECT_EQ(girdi.yeri(), taze) << i;
    EXPECT_EQ(girdi.yeri(), taze) << i;
    onceki = taze;
  }
  // The minimum of 50 now exceeds the maximum of 20. Finding no place is an answer too, and both
  // calls in the loop had to repeat it.
  EXPECT_FALSE(onceki);
  // The store outlasts the call that sets it, so it is released before the temporary folder goes
  // away and later tests run.
  etiketleri_sakla(nullptr);
}

}  // namespace
}  // namespace morvel::cutgeom
