// Outlines placed on one sheet.
#include "geometry/rasterfit/yerlestirici.h"

#include <random>

#include "base/clock.h"
#include "geometry/rasterfit/izgara.h"
#include "support/common/expect.h"

namespace morvel::rasterfit {
namespace {

using testing::ElementsAre;

TEST(Yerlestirici, MarginAndGapAreWholeCells) {
  struct Ornek {
    YerlesimAyari ayar;
    double ilk_x;
    double ikinci_x;
  };
  // Margin and half the gap are each rounded up to whole cells, and the larger sets the first
  // position. With {0, 8, 5}, half the gap is 4, hence one cell: the first part lies at 5, the
  // second at 5 + 100 + 2 * 5 = 115. In the last case 4.2 / 0.1 must stay 42 cells despite binary
  // rounding.
  const Ornek ornekler[] = {{{10, 8, 5}, 10, 120}, {{0, 8, 5}, 5, 115},    {{12, 8, 5}, 15, 125},
                            {{10, 0, 5}, 10, 110}, {{10, 8, 10}, 10, 130}, {{4.2, 8, 0.1}, 4.2, 112.2}};
  const SekilParca parca{{"1", "Lama", 100, 50}};
  for (const auto& [ayar, ilk_x, ikinci_x] : ornekler) {
    Levha levha{300, 200};
    EXPECT_TRUE(Yerlestirici(ayar).levhaya_yerlestir(levha, Parcalar(2, &parca)).empty());
    EXPECT_NEAR(levha.parcalar.at(0).x, ilk_x, 1e-9);
    EXPECT_NEAR(levha.parcalar.at(0).y, ilk_x, 1e-9);
    EXPECT_NEAR(levha.parcalar.at(1).x, ikinci_x, 1e-9);
    EXPECT_FALSE(levha.parcalar[0].dondu);
  }
}

TEST(Yerlestirici, TurnsAPartThatFitsNoOtherWayAndPassesOverOneThatNeverDoes) {
  // Its extent is far too large for a grid, yet it must come back as left over without keeping the
  // next part from its place.
  const SekilParca dev{{"0", "Dev"}, std::make_shared<Points2>(Points2{{0, 0}, {10, 0}, {1e12, 1e12}})};
  const SekilParca lama{{"1", "Lama", 300, 20}};
  Levha levha{150, 1000};
  EXPECT_THAT(Yerlestirici({}).levhaya_yerlestir(levha, Parcalar{&dev, &lama}), ElementsAre(&dev));
  // The 300 side exceeds the sheet's 150, so the part is turned: (x, y) becomes (20 - y, x), and
  // the corner (0, 0) lands on (20, 0).
  EXPECT_THAT(levha.parcalar,
              ElementsAre(Yerlesim{"1", "Lama", 0, 0, 20, 300, true, {{20, 0}, {20, 300}, {0, 300}, {0, 0}}}));

  // On the second sheet the margins alone take up more than the whole width.
  for (Levha bos : {Levha{150, 1000}, Levha{3, 3}}) {
    EXPECT_THAT(Yerlestirici({.kenar = 10, .dondurme = false}).levhaya_yerlestir(bos, Parcalar{&lama}),
                ElementsAre(&lama));
  }
}

TEST(Yerlestirici, BeginsNoPieceAfterTheDeadline) {
  double saniye = 0;
  // Every reading of this clock is a second later. Readings 1 and 2 let two pieces through and 3
  // is past the limit, which leaves 5 - 2 = 3.
  const clock::Override saat({.monotonic_seconds = [&] { return ++saniye; }});
  const SekilParca parca{{"1", "Pul", 10, 10}};
  Levha levha{1000, 1000};
  EXPECT_EQ(Yerlestirici({.bitis = 2}).levhaya_yerlestir(levha, Parcalar(5, &parca)).size(), 3u);
}

/// The rule itself: every position of every orientation, cell by cell.
class DuzArama {
 public:
  // The sheet starts full and only its inside is cleared, so the margin blocks masks just as a
  // placed part does.
  DuzArama(int satir, int sutun, int bant, int pay) : levha_(satir, sutun, true), pay_(pay) {
    for (int no = bant; no < satir - bant; ++no) levha_.boya(no, {bant, sutun - bant}, false);
  }

  // The polygon is a copy, because the loop turns it in place by a quarter.
  std::optional<std::tuple<double, double, bool>> koy(Points2 poli) {
    const Izgara duz = genislet(cokgen_raster(poli, 5).maske, pay_);
    for (Vec2& nokta : poli) nokta = {-nokta.y, nokta.x};
    const Izgara donuk = genislet(cokgen_raster(poli, 5).maske, pay_);
    for (int satir = 0; satir < levha_.satir(); ++satir) {
      for (int sutun = 0; sutun < levha_.sutun(); ++sutun) {
        // The lowest row wins, then the leftmost column, then the unturned mask.
        for (const Izgara* maske : {&duz, &donuk}) {
          // The mask is pay_ cells larger on each side, so the part's own corner lies that much
          // further in.
          if (dene(*maske, satir, sutun))
            return std::tuple((sutun + pay_) * 5.0, (satir + pay_) * 5.0, maske == &donuk);
        }
      }
    }
    return std::nullopt;
  }

 private:
  bool dene(const Izgara& maske, int satir, int sutun) {
    if (satir + maske.satir() > levha_.satir() || sutun + maske.sutun() > levha_.sutun()) return false;
    for (int y = 0; y < maske.satir(); ++y) {
      for (int x = 0; x < maske.sutun(); ++x) {
        if (maske.dolu(y, x) && levha_.dolu(satir + y, sutun + x)) return false;
      }
    }
    // Painting waits until every cell has been tested, so a refused position leaves the sheet
    // unchanged. The grown mask is painted, which keeps two parts 2 * pay_ cells apart.
    for (int y = 0; y < maske.satir(); ++y) {
      for (const auto [bas, son] : maske.araliklar(y)) levha_.boya(satir + y, {sutun + bas, sutun + son});
    }
    return true;
  }

  Izgara levha_;
  int pay_;
};

TEST(Yerlestirici, PlacesAsAPlainTestOfEveryPositionDoes) {
  // A fixed seed and plain remainders give the same stars on every platform.
  std::mt19937 rastgele(7);
  std::vector<SekilParca> yildizlar;
  for (int no = 0; no < 12; ++no) {
    Points2 poli;
    for (int kose = 0; kose < 9; ++kose)
      poli.push_back(Vec2::polar(3 + rastgele() % (100 + no * 50) / 10.0, kose * 0.69));
    yildizlar.push_back({{}, std::make_shared<Points2>(poli)});
  }
  for (const int pay : {0, 1, 2}) {
    Yerlestirici yerlestirici({.kenar = 15, .bosluk = pay * 10.0});
    for (Levha levha : {Levha{403, 300}, Levha{250, 450}}) {
      Parcalar parcalar;
      // Points into yildizlar, which must not grow from here on.
      for (int no = 0; no < 60; ++no) parcalar.push_back(&yildizlar[rastgele() % yildizlar.size()]);
      const Parcalar kalan = yerlestirici.levhaya_yerlestir(levha, parcalar);

      // The band is 3 - pay because the grown rim may lie in the margin: the part itself still
      // starts 3 cells, 15 mm, from the edge. A width of 403 is cut to 80 columns.
      DuzArama duz(static_cast<int>(levha.boy / 5), static_cast<int>(levha.en / 5), 3 - pay, pay);
      std::vector<std::tuple<double, double, bool>> beklenen, bulunan;
      for (const SekilParca* parca : parcalar) {
        if (const auto yer = duz.koy(*parca->poli)) beklenen.push_back(*yer);
      }
      for (const Yerlesim& yer : levha.parcalar) bulunan.emplace_back(yer.x, yer.y, yer.dondu);
      // Exact comparison works because all positions are whole multiples of 5.
      EXPECT_EQ(bulunan, beklenen);
      EXPECT_EQ(kalan.size() + bulunan.size(), parcalar.size());
      // Some parts must fit and some must not, or one of the two outcomes would go untested.
      EXPECT_FALSE(kalan.empty() || bulunan.empty());
    }
  }
}

}  // namespace
}  // namespace morvel::rasterfit
