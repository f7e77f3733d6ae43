#include "model/bukumkayit/bukumkayit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/dxffile/dxffile.h"
#include "model/bukumkayit/katman.h"

namespace morvel::bukumkayit {
namespace {

using namespace dxffile;

TEST(BukumBilgisi, CountsAndSummarises) {
  const BukumNotu yukari{2, 90, "UP"};
  const BukumNotu asagi{0, 90.5, ""};
  const std::vector<BukumCizgisi> iki(2);
  const std::pair<BukumBilgisi, const char*> cases[] = {
      {{}, ""},
      {{.var = true}, "1 büküm · olası (geometriden) · çizgi konumu yok"},
      {{.var = true, .kesin = true, .tahmini_sayi = 4}, "4 büküm · çizgi konumu yok"},
      {{true, true, iki, {yukari, yukari, yukari}}, "2 büküm · R2 90° UP, R2 90° UP, R2 90° UP"},
      {{true, true, iki, {yukari, asagi, yukari}}, "3 büküm · R2 90° UP, R0 90.5°, R2 90° UP"},
      {{true, true, iki, {yukari}}, "2 büküm · R2 90° UP"},
      {{true, true, {}, std::vector(7, BukumNotu{1, 9})},
       "7 büküm · R1 9°, R1 9°, R1 9°, R1 9°, R1 9°, R1 9° · çizgi konumu yok"}};
  for (const auto& [bilgi, ozet] : cases) EXPECT_EQ(bilgi.ozet(), ozet);
  EXPECT_EQ(BukumBilgisi{}.sayi(), 0);
}

TEST(Katman, IsToldByItsName) {
  for (const char* ad : {"IV_BEND_DOWN", "bİegung", "büküm", "BEND_CENTER"})
    EXPECT_EQ(katman_turu(ad), KatmanTuru::bukum);
  for (const char* ad : {"Mittellinie", "ölçü", "yazı", "Centre"}) EXPECT_EQ(katman_turu(ad), KatmanTuru::kontur_disi);
  for (const char* ad : {"0", "KONTUR", "Bükum"}) EXPECT_EQ(katman_turu(ad), KatmanTuru::kontur);
}

/// The open side of the outline below, drawn in so many pieces.
std::vector<Shape> kopru(int adet) {
  std::vector<Shape> parcalar;
  for (int i = 0; i < adet; ++i) parcalar.emplace_back(Line{{100.0 * i / adet, 0}, {100.0 * (i + 1) / adet, 0}});
  return parcalar;
}

TEST(Katman, OnlyShortChainsThatCloseTheOutlineAreKept) {
  struct Case {
    const char* ad;
    std::vector<Shape> parcalar;
    std::size_t tutulan;
    const char* katman = "FEATURE";
  };
  const Case cases[] = {
      {"twelve pieces", kopru(12), 12},
      {"thirteen pieces", kopru(13), 0},
      {"on a bend layer", kopru(1), 0, "BEND"},
      {"an arc", {Arc{{50, 0}, 50, 180, 0}}, 1},
      {"an open polyline", {Polyline{{{{0, 0}}, {{50, -9}}, {{100, 0}}}}}, 1},
      {"a closed polyline", {Polyline{{{{0, 0}}, {{50, -9}}, {{100, 0}}}, true}}, 0},
      {"one cell off the outline", {Line{{0.06, 0}, {100, 0}}}, 1},
      {"hanging", {Line{{0.1, 0}, {100, 0}}}, 0},
      {"a small gap", {Line{{0, 0}, {50, 0}}, Line{{50.04, 0.04}, {100, 0}}}, 2},
      {"a large gap", {Line{{0, 0}, {50, 0}}, Line{{50.06, 0}, {100, 0}}}, 0},
      {"a fork",
       {Line{{0, 0}, {50, 0}}, Line{{50, 0}, {100, 0}}, Line{{50, 0}, {100, 0.01}}, Line{{50, 0}, {9, 9}}},
       0}};
  for (const auto& [ad, parcalar, tutulan, katman] : cases) {
    Document cizim;
    cizim.add_polyline(Points2{{0, 0}, {0, 50}, {100, 50}, {100, 0}}, false);
    for (const Shape& parca : parcalar) cizim.add(parca, katman);
    EXPECT_EQ(kontur_varliklari(cizim.entities).size(), 1 + tutulan) << ad;
  }
}

/// The layers that each path of the result lies on, in drawing order.
std::vector<std::string> katmanlari(const std::vector<const Entity*>& varliklar) {
  std::vector<std::string> katmanlar;
  for (const Entity* varlik : varliklar) katmanlar.push_back(varlik->layer);
  return katmanlar;
}

TEST(Katman, OnlyClosedPathsAreCutAndOpenOnesAreNamed) {
  using testing::ElementsAre;
  using testing::IsEmpty;
  const Points2 kare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

  Document oklu;  // Leader lines on an annotation layer, one from a corner of the outline, two joined to each other.
  oklu.add_polyline(kare, true);
  oklu.add(Circle{{50, 50}, 5}, "0");
  oklu.add(Line{{100, 100}, {140, 130}}, "diry a zavity");
  oklu.add(Line{{55, 50}, {90, 160}}, "diry a zavity");
  oklu.add(Line{{90, 160}, {120, 160}}, "diry a zavity");
  const KesimYollari yollar = kesim_yollari(oklu.entities);
  EXPECT_THAT(katmanlari(yollar.kesilen), ElementsAre("0", "0"));
  EXPECT_EQ(yollar.acik.size(), 3U);
  EXPECT_EQ(yollar.kapali, 2);
  EXPECT_EQ(yollar.delme, 2);

  // An outline of lines that meet, one side holding an edge of 0.3 mm, a hole of two arcs with a gap of 0.2 mm, a
  // stroke on the outline's layer and a note's line: the hole that does not close was meant to, so all is kept for
  // the outline's check to refuse the part whole, and a line of no length is nothing.
  Document cizgili;
  const Points2 kenarli{{0, 0}, {50, 0}, {50.3, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (std::size_t i = 0; i < kenarli.size(); ++i) {
    cizgili.add(Line{kenarli[i], kenarli[(i + 1) % kenarli.size()]}, "KONTUR");
  }
  cizgili.add(Line{{10, 50}, {30, 50}}, "KONTUR");
  cizgili.add(Line{{0, 50}, {-20, 50}}, "NOTLAR");
  cizgili.add(Line{{30, 30}, {30, 30}}, "KONTUR");
  cizgili.add(Arc{{70, 50}, 5, 0, 180}, "KONTUR");
  cizgili.add(Arc{{70.2, 50}, 5, 180, 360}, "KONTUR");
  const KesimYollari cizgiler = kesim_yollari(cizgili.entities);
  EXPECT_EQ(cizgiler.kesilen.size(), 10U);
  EXPECT_THAT(cizgiler.acik, IsEmpty());
  EXPECT_EQ(cizgiler.kapali, 1);
  EXPECT_EQ(cizgiler.delme, 5);
  ASSERT_EQ(cizgiler.acik_zincirler.size(), 4U);
  EXPECT_FALSE(cizgiler.acik_zincirler[0].aralik_mm);
  EXPECT_FALSE(cizgiler.acik_zincirler[1].aralik_mm);
  for (const AcikZincir& yarim : std::span(cizgiler.acik_zincirler).subspan(2)) {
    EXPECT_NEAR(yarim.aralik_mm.value_or(0), 0.2, 1e-9);
  }

  // The same outline with gaps of 0.3 mm at its corners closes nothing, so it is cut whole for the check to refuse.
  Document aralikli;
  for (std::size_t i = 0; i < kare.size(); ++i) {
    aralikli.add(Line{kare[i], kare[(i + 1) % kare.size()] + Vec2{0.3, 0}}, "KONTUR");
  }
  EXPECT_EQ(kesim_yollari(aralikli.entities).kesilen.size(), 4U);
  EXPECT_EQ(kesim_yollari(aralikli.entities).kapali, 0);

  Document acik;  // An outline that cannot be closed is cut whole.
  acik.add_polyline(Points2{{0, 0}, {0, 50}, {100, 50}, {100, 0}}, false);
  acik.add(Line{{0, 0}, {40, 0}});
  const KesimYollari kapanmayan = kesim_yollari(acik.entities);
  EXPECT_EQ(kapanmayan.kesilen.size(), 2U);
  EXPECT_THAT(kapanmayan.acik, IsEmpty());
  EXPECT_EQ(kapanmayan.kapali, 0);
  EXPECT_THAT(kesim_yollari(Document{}.entities).kesilen, IsEmpty());
}

}  // namespace
}  // namespace morvel::bukumkayit
