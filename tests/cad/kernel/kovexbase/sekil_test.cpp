// Shape helpers, the caches, and measurements carried from a geometry to its placed copies.
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <TopoDS_Builder.hxx>
#include <numbers>
#include <thread>
#include <vector>

#include "cad/kernel/kovexbase/brep.h"
#include "cad/kernel/kovexbase/gecerlilik.h"
#include "cad/kernel/kovexbase/ilerleme.h"
#include "cad/kernel/kovexbase/kati_olcusu.h"
#include "cad/kernel/kovexbase/kovexbase.h"
#include "cad/kernel/kovexbase/onbellek.h"
#include "support/common/expect.h"

namespace morvel::kovexbase {
namespace {

using test::IsNear;

TopoDS_Shape kup(double kenar) { return BRepPrimAPI_MakeBox(kenar, kenar, kenar).Shape(); }

gp_Trsf dondur_ve_otele(double radyan) {
  gp_Trsf donusum;
  donusum.SetRotation(gp::OX(), radyan);
  return oteleme({100, -50, 7}) * donusum;
}

TEST(Sekil, ACubeHasTwelveEdgesAndNoBodyHasNothing) {
  const TopoDS_Shape kati = kup(10);
  ASSERT_EQ(tekil_kenarlar(kati).size(), 12u);
  EXPECT_NEAR(kenar_ortasi(tekil_kenarlar(kati)[0]).Distance({5, 5, 5}), std::sqrt(50), 1e-9);
  EXPECT_NEAR(isaretli_hacim(kati.Reversed()), -1000, 1e-9);
  EXPECT_NEAR(hacim(kati.Reversed()), 1000, 1e-9);

  const TopoDS_Shape yok;
  EXPECT_EQ(kati_sayisi(yok) + tekil_kenarlar(yok).size() + cocuklar(yok).size(), 0u);
  EXPECT_TRUE(kutu(yok).IsVoid() && eniyi_kutu(yok).IsVoid());
  EXPECT_FALSE(gecerli(yok));
}

TEST(Sekil, TheDisplayDeflectionGrowsWithTheBody) {
  EXPECT_EQ(ag_sapmasi(kap({})), 0.08);
  EXPECT_EQ(ag_sapmasi(kup(50)), 0.05);
  EXPECT_NEAR(ag_sapmasi(kup(5000 / std::numbers::sqrt3)), 2, 1e-6);
}

TEST(Brep, ComesBackWholeOrNotAtAll) {
  const std::string baytlar = brep_baytlari(kup(10));
  EXPECT_NEAR(hacim(brep_oku(baytlar)), 1000, 1e-9);
  for (std::size_t boy = 0; boy < baytlar.size(); boy += 37) EXPECT_TRUE(brep_oku(baytlar.substr(0, boy)).IsNull());
}

TEST(Gecerlilik, AValidSolidDoesNotVouchForItsNeighbour) {
  const TopoDS_Shape saglam = kup(10);
  TopoDS_Shape acik = kup(10);
  TopoDS_Shape kabuk = cocuklar(acik).front();
  kabuk.Free(true);
  TopoDS_Builder().Remove(kabuk, cocuklar(kabuk).front());

  GecerlilikBellegi bellek;
  EXPECT_TRUE(bellek.gecerli(kap(Sekiller{saglam, saglam.Moved(oteleme({20, 0, 0}))})));
  EXPECT_FALSE(bellek.gecerli(kap(Sekiller{saglam, acik})));
  EXPECT_FALSE(bellek.gecerli(acik));
}

TEST(SekilOnbellegi, KeysByPlacedGeometryAndDropsTheLeastRecentlyUsed) {
  const TopoDS_Shape a = kup(1), b = kup(1), c = kup(1);
  SekilOnbellegi<int, double> onbellek(2);
  onbellek.koy(a, 1, 0.05);
  onbellek.koy(b, 2, 0.05);
  EXPECT_EQ(onbellek.al(a.Reversed(), 0.05), 1);
  EXPECT_EQ(onbellek.al(a, 0.4), std::nullopt);
  EXPECT_EQ(onbellek.al(a.Moved(oteleme({1, 0, 0})), 0.05), std::nullopt);
  onbellek.koy(c, 3, 0.05);
  EXPECT_EQ(onbellek.al(b, 0.05), std::nullopt);
  EXPECT_EQ(onbellek.al(a, 0.05), 1);
}

TEST(KonumHavuzu, NumbersPlacementsAndKnowsWhichAreRigid) {
  gp_Trsf ayna, olcek;
  ayna.SetMirror(gp::XOY());
  olcek.SetScale({}, 1 + 2e-9);
  const TopLoc_Location donmus(dondur_ve_otele(std::numbers::pi / 2));

  KonumHavuzu havuz;
  EXPECT_EQ(havuz.kimlik({}), 0u);
  EXPECT_EQ(havuz.kimlik(donmus), 1u);
  EXPECT_FALSE(havuz.rijit(havuz.kimlik(ayna)));
  EXPECT_FALSE(havuz.rijit(havuz.kimlik(olcek)));
  EXPECT_EQ(havuz.kimlik(donmus), 1u);
  EXPECT_TRUE(havuz.rijit(1));
  EXPECT_THAT(havuz.nokta(1, {1, 2, 3}), IsNear(Vec3{101, -53, 9}, 1e-12));
}

TEST(KatiOlcusu, APlacedCopyMeasuresLikeARealOne) {
  const TopoDS_Shape koni = BRepPrimAPI_MakeCone(10, 4, 30).Shape();
  gp_Trsf ayna;
  ayna.SetMirror(gp::XOY());
  KonumHavuzu havuz;
  for (const gp_Trsf& donusum : {dondur_ve_otele(std::numbers::pi / 2), dondur_ve_otele(0.6), ayna}) {
    const TopoDS_Shape yerlesik = koni.Moved(donusum, false);
    const TopoDS_Shape kopya = donustur(koni, donusum);
    const KatiOzelligi ozellik = kati_ozellik(yerlesik, 0.05, havuz);
    EXPECT_NEAR(ozellik.hacim, 1560 * std::numbers::pi, 1e-6);
    EXPECT_THAT(ozellik.merkez, IsNear(kati_kutle(kopya, havuz).merkez, 1e-6));

    const Box3 siki = kati_eniyi(yerlesik, havuz).value();
    EXPECT_THAT(siki.min, IsNear(vec3(eniyi_kutu(kopya).CornerMin()), 1e-5));
    EXPECT_THAT(siki.max, IsNear(vec3(eniyi_kutu(kopya).CornerMax()), 1e-5));
    EXPECT_FALSE(kati_gkutu(yerlesik, havuz).IsOut(pnt(ozellik.merkez)));
  }
  EXPECT_EQ(kati_eniyi(kap({}), havuz), std::nullopt);
}

TEST(KatiOlcusu, ThreadsMeasureSharedCopiesAlikeWhileEachReportsProgress) {
  const TopoDS_Shape koni = BRepPrimAPI_MakeCone(10, 4, 30).Shape();
  std::vector<TopoDS_Shape> kopyalar;
  std::vector<Vec3> merkezler;
  KonumHavuzu havuz;
  for (int i = 0; i < 6; ++i) {
    kopyalar.push_back(koni.Moved(dondur_ve_otele(0.4 * i), false));
    merkezler.push_back(kati_kutle(donustur(koni, dondur_ve_otele(0.4 * i)), havuz).merkez);
  }

  constexpr int IPLIKLER = 4;
  std::vector<std::vector<KutleCifti>> kutleler(IPLIKLER);
  std::vector<int> kaybolan(IPLIKLER, 0);
  {
    std::vector<std::jthread> iplikler;
    for (int ip = 0; ip < IPLIKLER; ++ip) {
      iplikler.emplace_back([&, ip] {
        const IlerlemeKapsami kapsam;
        KonumHavuzu kendi;
        for (int tur = 0; tur < 3; ++tur) {
          for (const TopoDS_Shape& kopya : kopyalar) {
            ilerleme_ayarla(Asama::kurma, 0.5, "iplik");
            // Every thread reports the same stage, and no scope can end the others' while this one is open.
            if (ilerleme_al().asama != Asama::kurma) ++kaybolan[ip];
            kutleler[ip].push_back(kati_kutle(kopya, kendi));
            EXPECT_TRUE(kati_eniyi(kopya, kendi).has_value());
            EXPECT_FALSE(kati_gkutu(kopya, kendi).IsVoid());
            EXPECT_FALSE(kati_kutu(kopya, 0.05).IsVoid());
          }
        }
      });
    }
  }
  EXPECT_EQ(ilerleme_al(), AsamaDurumu());
  for (int ip = 0; ip < IPLIKLER; ++ip) {
    EXPECT_EQ(kaybolan[ip], 0);
    ASSERT_EQ(kutleler[ip].size(), 3 * kopyalar.size());
    for (std::size_t i = 0; i < kutleler[ip].size(); ++i) {
      EXPECT_NEAR(kutleler[ip][i].hacim, 1560 * std::numbers::pi, 1e-6);
      EXPECT_THAT(kutleler[ip][i].merkez, IsNear(merkezler[i % kopyalar.size()], 1e-6));
    }
  }
}

}  // namespace
}  // namespace morvel::kovexbase
