// Booleans with one tool and with many, on plain bodies and on bodies of many pieces.
#include "cad/kernel/kovexcore/solid/birlestir.h"

#include "cad/kernel/kovexcore/solid/coklu.h"
#include "cad/kernel/kovexcore/solid/on_eleme.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"

namespace morvel::kovexcore {
namespace {

using test::kutu_kati;

/// Placed copies of one box, 20 mm apart along X.
Sekiller sira(std::size_t adet, Vec3 boyut = {10, 10, 10}, Vec3 kose = {}) {
  // One solid is built and then moved, so the copies share its geometry and differ only in their
  // location.
  const TopoDS_Shape kati = kutu_kati(boyut, kose);
  Sekiller kopyalar;
  for (std::size_t i = 0; i < adet; ++i) kopyalar.push_back(kati.Moved(oteleme({20.0 * i, 0, 0})));
  return kopyalar;
}

// The boxes overlap by 5 mm. Fused they make one bar of 15 mm, whose 6 faces show that the pieces
// of each side were merged. As components both stay as given, and the nested compounds round the
// first are taken apart.
TEST(Birlestir, AFuseIsUnifiedButComponentsStayApart) {
  const TopoDS_Shape sol = kutu_kati({10, 10, 10});
  const TopoDS_Shape sag = kutu_kati({10, 10, 10}, {5, 0, 0});
  EXPECT_EQ(yuz_sayisi(birlestir(sol, sag, Islem::ekle)), 6u);
  EXPECT_THAT(cocuklar(birlestir(kap(Sekiller{kap(Sekiller{sol})}), sag, Islem::bilesen)),
              testing::ElementsAre(sol, sag));
  EXPECT_EQ(birlestir({}, sag, Islem::ekle), sag);
}

TEST(Birlestir, LeavesItsInputsAsTheyWere) {
  // Faces that nearly coincide make the kernel widen tolerances, in place unless it is told not to.
  const TopoDS_Shape govde = kutu_kati({10, 10, 10});
  // The shift of 1.5e-7 lies just above the kernel's usual tolerance of 1e-7.
  const TopoDS_Shape arac = kutu_kati({10, 10, 10}, {5, 1.5e-7, 0});
  // The diagonals of the bounding boxes stand for the tolerances, since a box widens with them.
  const auto tolerans = [&] { return kosegen(kutu(govde)) + kosegen(kutu(arac)); };
  const double once = tolerans();
  birlestir(govde, arac, Islem::ekle);
  EXPECT_EQ(tolerans(), once);
}

// Piece 1 ends at x = 30. A tool 0.0005 mm beyond it still counts as touching and one 0.01 mm
// beyond does not. With 23 pieces, or with an empty compound as the tool, no sorting out takes
// place.
TEST(OnEleme, NeedsTwentyFourPiecesAndKeepsAMargin) {
  const auto dokunan = [](double aralik) {
    return on_ele(kap(sira(24)), Sekiller{kutu_kati({1, 1, 1}, {30 + aralik, 0, 0})}).value().dokunan.size();
  };
  EXPECT_EQ(dokunan(0.0005), 1u);
  EXPECT_EQ(dokunan(0.01), 0u);
  EXPECT_FALSE(on_ele(kap(sira(23)), sira(1)));
  EXPECT_FALSE(on_ele(kap(sira(24)), Sekiller{kap({})}));
}

TEST(OnEleme, UntouchedPiecesComeBackFirstAndUnchanged) {
  Sekiller parcalar = sira(24);
  const TopoDS_Shape govde = kap(parcalar);
  // The tool takes half of the piece at x = 20, which leaves 500 mm³ at the end of the result.
  Sekiller sonuc = cocuklar(birlestir(govde, kutu_kati({5, 10, 10}, {20, 0, 0}), Islem::kes));
  EXPECT_NEAR(hacim(sonuc.back()), 500, 1e-6);
  sonuc.pop_back();
  parcalar.erase(parcalar.begin() + 1);
  // This compares identity, not form: the other 23 are the very solids that went in, in their old
  // order.
  EXPECT_TRUE(sonuc == parcalar);

  const TopoDS_Shape uzak = kutu_kati({1, 1, 1}, {0, 50, 0});
  // A cut that touches nothing is an error for one tool unless denetle is false, while
  // birlestir_coklu hands the body back without one.
  EXPECT_ERROR(birlestir(govde, uzak, Islem::kes), KovexHata, std::string(KESME_DEGMEDI));
  EXPECT_EQ(birlestir(govde, uzak, Islem::kes, /*denetle=*/false), govde);
  GecerlilikBellegi bellek;
  EXPECT_EQ(birlestir_coklu(govde, Sekiller(3, uzak), Islem::kes, bellek), govde);
  EXPECT_EQ(cocuklar(birlestir(govde, uzak, Islem::ekle)).back(), uzak);
}

// The result may not depend on PELMORA_ISCI nor on the number of tools.
TEST(Coklu, GivesTheSameBodyWhereverItRuns) {
  GecerlilikBellegi bellek;
  const TopoDS_Shape lama = kutu_kati({600, 10, 10});
  for (const char* isci : {"0", "1"}) {
    const test::ScopedEnv ortam("PELMORA_ISCI", isci);
    for (const std::size_t adet : {0, 2, 3, 9, 10}) {
      // Each tool is 2 × 2 × 20 and runs from z -5 to 15 through a body 10 high. So 40 mm³ lie
      // inside and 40 outside, which a cut takes away and a fuse adds.
      const Sekiller araclar = sira(adet, {2, 2, 20}, {4, 4, -5});
      EXPECT_NEAR(hacim(birlestir_coklu(lama, araclar, Islem::kes, bellek)), 60000 - 40.0 * adet, 1e-6);
      EXPECT_NEAR(hacim(birlestir_coklu(lama, araclar, Islem::ekle, bellek)), 60000 + 40.0 * adet, 1e-6);
      // Thirty separate pieces are enough for on_ele to set aside those that no tool touches.
      EXPECT_NEAR(hacim(birlestir_coklu(kap(sira(30)), araclar, Islem::kes, bellek)), 30000 - 40.0 * adet, 1e-6);
      EXPECT_EQ(kati_sayisi(birlestir_coklu(lama, araclar, Islem::bilesen, bellek)), 1 + adet);
    }
  }
}

// The rungs lie flush with the rail, 10 mm higher but still against its side, 5 mm above its top,
// or 10 mm into it.
TEST(Coklu, RungsThatTouchOrPierceTheRailFuseIntoOneSolid) {
  const TopoDS_Shape ray = kutu_kati({40, 600, 40});
  const struct {
    Vec3 kose;      // Of the first rung, 300 × 20 × 40 outside the rail.
    double ic_boy;  // How far it reaches into the rail.
  } durumlar[] = {{{40, 10, 0}, 0}, {{40, 10, 10}, 0}, {{40, 10, 45}, 0}, {{30, 10, 0}, 10}};
  for (const auto& durum : durumlar) {
    SCOPED_TRACE(durum.kose.z + durum.ic_boy);
    Sekiller basamaklar;
    for (int i = 0; i < 5; ++i) {
      // A rung that reaches into the rail is longer by just that much, so 300 mm stay outside and
      // the volume expected below holds for all cases.
      basamaklar.push_back(kutu_kati({300 + durum.ic_boy, 20, 40}, durum.kose + Vec3{0, 100.0 * i, 0}));
    }
    const std::optional<TopoDS_Shape> merdiven = toplu_birlestir(ray, basamaklar, Islem::ekle);
    ASSERT_TRUE(merdiven);
    // A rung set above the rail's top touches nothing and stays a solid of its own.
    EXPECT_EQ(kati_sayisi(*merdiven), durum.kose.z < 40 ? 1u : 6u);
    EXPECT_TRUE(gecerli(*merdiven));
    EXPECT_NEAR(hacim(*merdiven), 40 * 600 * 40 + 5 * 300 * 20 * 40, 1e-6);
  }
}

// Nine boxes of 30 mm, set 20 mm apart, overlap into one bar of 8 · 20 + 30 = 190 mm, hence 19000
// mm³. A cut has nothing to start from and is refused.
TEST(Coklu, WithoutABodyTheFirstToolBecomesOne) {
  GecerlilikBellegi bellek;
  EXPECT_NEAR(hacim(birlestir_coklu({}, sira(9, {30, 10, 10}), Islem::ekle, bellek)), 19000, 1e-6);
  EXPECT_ERROR(birlestir_coklu({}, sira(9), Islem::kes, bellek), KovexHata, "Kesilecek bir gövde yok");
}

}  // namespace
}  // namespace morvel::kovexcore
