// Single parts with their bends, side views, and the layout of bands and catalogue blocks.
#include <numbers>

#include "base/geometry.h"
#include "cutting/cutsheet/bukum_notu.h"
#include "cutting/cutsheet/gorunus.h"
#include "cutting/cutsheet/grup.h"
#include "cutting/cutsheet/katalog.h"
#include "cutting/cutsheet/kesit.h"
#include "geometry/rasterfit/cokgen.h"
#include "okunan.h"
#include "support/common/expect.h"
#include "support/dxf/drawings.h"

namespace morvel::cutsheet {
namespace {

using dxffile::Document;
using dxffile::Line;
using test::IsNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

using Cizim = test::DxfFiles;

// The outline is 300 × 150 mm and starts at (-20, 5), so the drawing must be moved to its own
// corner as well as turned. Slit, centreline, bend, text and construction line are each a kind of
// entity that must stay behind.
TEST_F(Cizim, OnlyTheCutIsCopied) {
  Document kaynak = test::outline(Box2{{-20, 5}, {280, 155}}.corners());
  kaynak.add(dxffile::Circle{{0, 25}, 5}).set_xdata(cutdoc::UYGULAMA, {{1000, "eski"}});
  kaynak.add(Line{{100, 5}, {100, 25}});
  kaynak.add(Line{{0, 80}, {200, 80}}, "Centerline");
  kaynak.add(Line{{50, 5}, {50, 155}}, "bend");
  kaynak.add(dxffile::Text{"not"});
  kaynak.add(dxffile::XLine{{0, 0}, {1, 1}});

  Document doc;
  const ParcaCizimi cizim =
      parcayi_yerlestir(doc, {save(kaynak), "Köşe", 3}, {.konum = {1000, 0}, .dondu = true, .etiket = "4711"});
  EXPECT_TRUE(cizim.dxf);
  EXPECT_EQ(Box2::of(cizim.dis), (Box2{{1000, 0}, {1150, 300}}));
  // The slit from the outline closes nothing, and a laser cuts closed paths.
  EXPECT_EQ(katmanda(doc, "PARCA").size(), 1u);
  const auto delikler = katmanda(doc, "DELIK");
  ASSERT_EQ(delikler.size(), 1u);
  // In the source the centre lies 20 mm from the left and 20 mm from the lower edge. A quarter
  // turn counterclockwise takes (x, y) to (150 - y, x), so (20, 20) becomes (130, 20), and the
  // position adds 1000 to x.
  EXPECT_EQ(delikler[0].as<dxffile::Circle>()->center, (Vec2{1130, 20}));
  EXPECT_THAT(delikler[0].xdata, IsEmpty());
  // The size is the one after the turn, 150 wide and 300 high, and the name loses its Turkish
  // letters on the way into the drawing.
  EXPECT_THAT(yazilar(doc, "YAZI"), ElementsAre("4711", "150 x 300 x 3 mm Kose"));
  // One contour, one hole and two texts: a fifth entity would mean that something else of the
  // source was copied.
  EXPECT_EQ(doc.entities.size(), 4u);
}

TEST_F(Cizim, AHoleIsAHoleHoweverCloseToTheEdge) {
  // Circle and rectangle both stay `ara` away from an edge of the plate: the circle's leftmost
  // point is at x = ara, the rectangle's lower side at y = ara. Joining lines across such a gap
  // would merge a hole with the contour and change both counts.
  for (const double ara : {0.5, 0.25, 0.1}) {
    Document kaynak = test::outline(Box2{{0, 0}, {100, 60}}.corners());
    kaynak.add(dxffile::Circle{{ara + 3, 30}, 3});
    kaynak.add_polyline(Box2{{40, ara}, {60, 10}}.corners(), true);
    Document doc;
    parcayi_yerlestir(doc, {save(kaynak), "Delikli", 3}, {.konum = {0, 0}, .etiket = "1"});
    EXPECT_EQ(std::pair(katmanda(doc, "PARCA").size(), katmanda(doc, "DELIK").size()), std::pair(1ul, 2ul)) << ara;
  }
}

TEST_F(Cizim, APathDrawnTwiceIsCutOnce) {
  Document doc;
  parcayi_yerlestir(doc, {save(test::drawn_twice())}, {.etiket = "A", .olcu_yaz = false});
  EXPECT_EQ(katmanda(doc, "PARCA").size(), 1u);
  EXPECT_EQ(katmanda(doc, "DELIK").size(), 2u);
}

TEST_F(Cizim, CopiesTakeTheColourOfTheirLayer) {
  Document kaynak = test::plate(100, 60);
  kaynak.add(dxffile::Circle{{50, 30}, 8});
  // Colours set on the entity itself override those of the layer, so a copy that kept them would
  // hide which layer it is on.
  for (dxffile::Entity& varlik : kaynak.entities) {
    varlik.color = 7;
    varlik.true_color = 0xFFFFFF;
  }
  Document doc;
  parcayi_yerlestir(doc, {save(kaynak)}, {.etiket = "A", .olcu_yaz = false});
  const auto kesilenler = {katmanda(doc, "PARCA").at(0), katmanda(doc, "DELIK").at(0)};
  for (const dxffile::Entity& varlik : kesilenler) {
    EXPECT_EQ(varlik.color, std::nullopt) << varlik.layer;
    EXPECT_EQ(varlik.true_color, std::nullopt) << varlik.layer;
  }
}

TEST_F(Cizim, PartWithoutContourIsADashedRectangleWithItsBends) {
  // The bend is given in the coordinates of the unturned part, 150 wide and 300 high. Two notes
  // stand against one line, and nothing marks them as certain.
  const BukumBilgisi bukum{.var = true, .cizgiler = {{0, 100, 150, 100}}, .notlar = {{2, 90, "UP"}, {2, 90, "UP"}}};
  Document doc;
  const ParcaCizimi cizim = parcayi_yerlestir(doc, {.kaynak = dir / "yok.dxf", .bukum = &bukum},
                                              {.konum = {100, 200}, .ebat = {300, 150}, .dondu = true, .etiket = "A"});
  EXPECT_FALSE(cizim.dxf);
  // `ebat` is the size as placed, already turned: 300 wide and 150 high from (100, 200).
  EXPECT_EQ(cizim.dis, (Box2{{100, 200}, {400, 350}}.corners()));
  EXPECT_EQ(doc.entities.front().linetype, "DASHED");
  // The turn takes (x, y) to (300 - y, x), so the bend from (0, 100) to (150, 100) becomes (200,
  // 0) to (200, 150), and the position adds (100, 200).
  EXPECT_EQ(cizim.bukum_yan.at(0).bas, (Vec2{300, 200}));
  EXPECT_EQ(cizim.bukum_yan.at(0).son, (Vec2{300, 350}));
  // Both notes say the same, so the one line can carry their values. The summary still lists each
  // note, and ends in "(olasi)" because `kesin` is not set.
  EXPECT_THAT(yazilar(doc, "BUKUM"), ElementsAre("B1 90deg UP R2", "B: 1x R2 90deg UP, R2 90deg UP (olasi)"));
}

TEST_F(Cizim, LabelFollowsAChangedFile) {
  Document kaynak = test::plate(400, 100);
  const fs::path dosya = save(kaynak);
  Document doc;
  // Each call places the same path again, so a result remembered from an earlier call shows up as
  // a label that did not move.
  const auto etiket = [&] {
    return parcayi_yerlestir(doc, {dosya}, {.etiket = "A", .olcu_yaz = false}).etiket.value();
  };
  EXPECT_NEAR(etiket().cx, 200, 5);
  Document delikli = kaynak;
  delikli.add(dxffile::Circle{{200, 50}, 45});
  dxffile::save(delikli, dosya);
  // The hole covers x from 155 to 245, so a label clear of it has its centre more than 45 mm from
  // the middle of the plate.
  EXPECT_GT(std::abs(etiket().cx - 200), 45);
  // The hole moved in a file of the same size whose time was put back, as `cp -p` leaves it.
  kaynak.add(dxffile::Circle{{100, 50}, 45});
  test::rewrite_keeping_time(dosya, dxffile::serialize(kaynak));
  EXPECT_LT(std::abs(etiket().cx - 200), 45);
}

TEST(IcKontur, IsACircleOrASmallClosedPolyline) {
  const Box2 parca{{0, 0}, {100, 100}};
  // A circle counts as an inner contour whatever its size: this one is ten times as wide as the
  // part.
  EXPECT_TRUE(ic_kontur_mu(dxffile::make_entity(dxffile::Circle{{}, 500}), parca));
  EXPECT_TRUE(ic_kontur_mu(test::plate(100, 49).entities[0], parca));
  // The limit itself is excluded: in a part of 100 × 100, a rectangle of 100 × 49 passes and one
  // of 100 × 50 does not.
  EXPECT_FALSE(ic_kontur_mu(test::plate(100, 50).entities[0], parca));
}

TEST(BukumNotu, ShrinksThenFallsBackToTheNumber) {
  const BukumBilgisi celisen{.notlar = {{1, 90, "UP"}, {1, 90, "DOWN"}}};
  // Notes that disagree on the direction give the line no values at all, not even the angle that
  // they share.
  EXPECT_EQ(bukum_metni(3, {}, celisen), "B3");
  // An angle of 0 that belongs to the line itself is a value, not a missing one, and is printed.
  EXPECT_EQ(bukum_metni(3, {.aci = 0}, celisen), "B3 0deg");

  const std::string metin = "B2 90deg UP R1.5";
  // The line runs downwards and is off the vertical by 1e-12. The text must still read upwards at
  // exactly 90 degrees, beside the middle of the line at y = 200.
  const BukumEtiketi dik = bukum_etiketi(metin, {0, 400}, {1e-12, 0}, 150).value();
  EXPECT_EQ(dik.aci, 90);
  EXPECT_EQ(dik.yukseklik, 6);
  EXPECT_THAT(dik.konum, IsNear(Vec2{-2.1, 200}, 1e-9));
  // The strip leaves 12 mm above the line, enough for text of the full height of 8.
  const Points2 serit{{-10, -10}, {410, -10}, {410, 12}, {-10, 12}};
  EXPECT_EQ(bukum_etiketi(metin, {400, 0}, {0, 0}, 400, NotZemini{serit})->yukseklik, 8);
  // A hole of a perforated sheet between the points that a note's edges would be sampled at.
  const std::vector<Points2> delik{{{208, 4}, {210, 4}, {210, 5}, {208, 5}}};
  const auto delikli = bukum_etiketi(metin, {400, 0}, {0, 0}, 400, NotZemini{serit, delik});
  ASSERT_TRUE(delikli);
  EXPECT_LT(delikli->yukseklik, 8);
  // A line of 10 mm has no room for the whole text, so only the number is left. A line without
  // length gets no label.
  EXPECT_EQ(bukum_etiketi(metin, {0, 0}, {10, 0}, 50)->metin, "B2");
  EXPECT_FALSE(bukum_etiketi(metin, {0, 0}, {0, 0}, 50));
}

TEST(Kesit, EnclosesTheMaterialOfFlatsAndBend) {
  const auto kesit = yan_kesit(0, 100, {{50, 90, 2, 1, 5}}, 2);
  // The number of points fixes how finely the arcs are divided.
  EXPECT_EQ(kesit_noktalari(kesit).size(), 38u);
  std::vector<Points2> cizgiler;
  for (const KesitParcasi& parca : kesit) {
    cizgiler.push_back(
        std::visit([](const auto& egri) { return dxffile::flatten(dxffile::make_entity(egri), 1e-5); }, parca));
  }
  // The pieces must join end to end within 1e-9 to form a single ring; a gap anywhere would leave
  // it open.
  const auto halkalar = rasterfit::zincirle(cizgiler, 1e-9);
  ASSERT_EQ(halkalar.size(), 1u);
  // The allowance of 5 leaves 95 mm of flats, 2 mm thick. The bend is a quarter ring between radii
  // 2 and 4, with an area of π / 4 × (16 - 4) = 3π, which is 2 × 1.5π.
  EXPECT_NEAR(geom::area(halkalar[0]), 2 * (95 + 1.5 * std::numbers::pi), 1e-3);
}

TEST(Kesit, LongestFlatStaysWhereItLay) {
  const Box2 kutu = Box2::of(kesit_noktalari(yan_kesit(0, 100, {{20, 90, 2, -1, 5}}, 2)));
  // The allowance takes 17.5 to 22.5, so the longer flat stays at 22.5 to 100 around y = 0. The
  // bend reaches its outer radius of 4 to the left, 22.5 - 4 = 18.5. Downwards the bend's centre
  // is at -1 - 2 = -3, and the short flat of 17.5 ends at -20.5.
  EXPECT_THAT(kutu.min, IsNear(Vec2{18.5, -20.5}, 1e-9));
  EXPECT_THAT(kutu.max, IsNear(Vec2{100, 1}, 1e-9));
  // Bends may come in any order and overlap slightly: 4.6 mm apart with allowances of 5, they
  // overlap by 0.4. The flat between them drops out, leaving four lines of the outer flats, four
  // arcs and two ends. At 4.4 mm the overlap is 0.6, and there is no section.
  EXPECT_EQ(yan_kesit(0, 100, {{54.6, 90, 2, 1, 5}, {50, 90, 2, 1, 5}}, 2).size(), 10u);
  EXPECT_THAT(yan_kesit(0, 100, {{54.4, 90, 2, 1, 5}, {50, 90, 2, 1, 5}}, 2), IsEmpty());
}

TEST_F(Cizim, SideViewStandsLevelWithItsPart) {
  const Points2 dis = Box2{{0, 0}, {100, 200}}.corners();
  const CizilenBukum yatay{{0, 100}, {100, 100}, {.aci = 90, .yaricap = 2, .yon = "UP", .ba = 5}};
  const CizilenBukum dikey{{50, 0}, {50, 200}, {.aci = 90, .yaricap = 2, .yon = "down"}};
  Document doc;
  // Nothing is drawn, and 0 returned, when the bends cross each other, when one runs diagonally,
  // or when radius and direction are unknown.
  EXPECT_EQ(yan_gorunus_ciz(doc, dis, std::vector{yatay, dikey}, 2, 0.5), 0);
  EXPECT_EQ(yan_gorunus_ciz(doc, dis, std::vector<CizilenBukum>{{{0, 0}, {100, 100}, yatay.cizgi}}, 2, 0.5), 0);
  EXPECT_EQ(yan_gorunus_ciz(doc, dis, std::vector<CizilenBukum>{{yatay.bas, yatay.son, {.aci = 90}}}, 2, 0.5), 0);
  EXPECT_THAT(doc.entities, IsEmpty());

  // The same bend given twice is folded once. The width is a gap of 240, the section of 100 - 2.5
  // + 4 = 101.5, and 140 after it.
  EXPECT_NEAR(yan_gorunus_ciz(doc, dis, std::vector{yatay, yatay}, 2, 0.5), 481.5, 1e-9);
  const auto kesit = katmanda(doc, "YAN");
  ASSERT_EQ(kesit.size(), 8u);
  // The fifth piece is the outer arc. The section starts 240 to the right of the part, at x = 340,
  // and its lower flat ends at y = 97.5, so the bend stands level with its line.
  const Box2 dis_yay = dxffile::bounding_box(doc, std::span(kesit).subspan(4, 1)).value();
  EXPECT_THAT(dis_yay.min, IsNear(Vec2{340, 97.5}, 1e-9));
  EXPECT_THAT(dis_yay.max, IsNear(Vec2{344, 101.5}, 1e-9));
  EXPECT_THAT(doc.entities.back().as<dxffile::Text>()->position, IsNear(Vec2{340, 109.62}, 1e-9));

  // Without an allowance of its own, a bend takes the job's K factor, and without one a tight bend takes
  // 90° × (2 + 0.33 × 2).
  EXPECT_NEAR(yan_gorunus_ciz(doc, dis, std::vector{dikey}, 2, 0.5), 240 + (50 - 4.712 / 2 + 4) + 140, 1e-3);
  EXPECT_NEAR(yan_gorunus_ciz(doc, dis, std::vector{dikey}, 2, std::nullopt), 240 + (50 - 4.178 / 2 + 4) + 140, 1e-3);
}

TEST_F(Cizim, BandWrapsItsSheetsAndListsWhatWasNotNested) {
  // The heading prints the date, so the clock must stand still for its text to be predictable.
  const test::FixedClock saat;
  // The cell is 105 × 205 but the contour in it 101 × 201, and the texts below must show the
  // contour's size.
  const Yerlesim hucreli{"K", "", 10, 10, 105, 205, false, Box2{{10, 10}, {111, 211}}.corners()};
  const Levha bos{4000, 1000};
  const GrupSonucu grup{.kalinlik = 3,
                        .kalite = "304",
                        .levhalar = {{4000, 1500, LevhaKaynagi::kStok, "Raf 1", {hucreli}},
                                     bos,
                                     bos,
                                     {.en = 4000, .boy = 1000, .parcalar = {hucreli, {"B", "", 500, 10, 340, 120}}}},
                        .sigmayan = {{"S", "Uzun sac", 7000, 200}},
                        .dxfsiz_adlar = {"X Kapak ×2"}};
  Document doc;
  const GrupCizimi bant = grubu_ciz(doc, grup, {{"K", {.ad = "Köşe", .kalinlik = 3}}}, -5000, "Başlık");

  // Three sheets fill the first row, and the fourth wraps to x = 0 above it. The row is as high as
  // its tallest sheet, 1500, plus a gap of 500.
  EXPECT_EQ(dxffile::flatten(katmanda(doc, "LEVHA").at(3), 1).front(), (Vec2{0, -5000 + 300 + 1500 + 500}));
  // Three sheets of 4000 with two gaps of 300 make 12600. The part of 7000 that was not nested
  // does not widen the band.
  EXPECT_EQ(bant.cerceve.max.x, 12600 + 150);
  EXPECT_EQ(bant.yukseklik(), 300 + (1500 + 500) + (1000 + 500) + (200 + 500) + (190 + 500) + 2 * 90 + 320 + 500);
  EXPECT_THAT(yazilar(doc, "BASLIK"),
              IsSupersetOf({"Levha 1 4000x1500 stok Raf 1 kullanim %0", "PARCA LISTESI 3 mm 304",
                            "Tarih 10.03.2025 Levha 4 adet Kullanim %0 Fire %100"}));
  // The part list comes after the labels: it numbers its rows, puts the shorter side first (120 x
  // 340) and names the sheets, so K stands on 1 and 4. B has no entry among the parts, so it has
  // neither name nor thickness.
  EXPECT_THAT(yazilar(doc, "YAZI"), ElementsAre("K", "101 x 201 x 3 mm Kose", "K", "101 x 201 x 3 mm Kose", "B",
                                                "340 x 120 mm", "S", "7000 x 200 mm", "X Kapak x2",  //
                                                "1", "B", "", "1", "120 x 340", "-", "4",            //
                                                "2", "K", "Kose", "2", "101 x 201 x 3", "-", "1, 4"));

  cutverify::Satirlar satirlar(44, {.seviye = cutverify::Seviye::kUyari});
  // The error is added last but must be drawn first, ahead of the 44 warnings.
  satirlar.push_back({cutverify::Seviye::kHata, 3.0, "304", 2, "K", "SINIR", "taşıyor"});
  kontrolu_ciz(doc, bant, satirlar);
  // The verdict, and every finding that it counts.
  const auto kontrol = yazilar(doc, "KONTROL");
  ASSERT_EQ(kontrol.size(), 1 + satirlar.size());
  EXPECT_EQ(kontrol[0], "KONTROL: 1 HATA - KESIME GONDERMEYIN, 44 uyari");
  EXPECT_EQ(kontrol[1], "HATA SINIR K levha 2: tasiyor");
}

TEST_F(Cizim, CatalogueLaysPartsOnTheirLongSideWithTheirBends) {
  const BukumBilgisi bukum{.var = true, .cizgiler = {{0, 4000, 200, 4000}}};
  const std::vector<KatalogGirdisi> girdiler{{"B", 1, {200, 5000}, {.bukum = &bukum}},
                                             {"A", 2.5, {1000, 3000}, {save(test::plate(990, 2990))}}};
  Document doc;
  // A comes first although it is given second, and its height is that of its contour, 990, not the
  // listed 1000. B has no drawing and takes its listed 200.
  EXPECT_EQ(katalog_ciz(doc, girdiler, 0, ""), 300 + 990 + 260 + 160 + 200 + 400);
  EXPECT_THAT(yazilar(doc, "YAZI"), ElementsAre("A x2.5", "2990 x 990 mm", "B x1", "5000 x 200 mm"));
  EXPECT_EQ(katmanda(doc, "OLCU").size(), 4u);
  // B starts at y = 300 + 990 + 260 + 160 = 1710. Turned onto its long side, a bend at y = 4000 of
  // 5000 lands at x = 5000 - 4000 = 1000.
  EXPECT_EQ(dxffile::flatten(katmanda(doc, "BUKUM").at(0), 1), (Points2{{1000, 1710}, {1000, 1910}}));
}

}  // namespace
}  // namespace morvel::cutsheet
