// Shape helpers, the caches, and measurements carried from a geometry to its placed copies.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopoDS_Builder.hxx>
#include <array>
#include <cmath>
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

// One corner is at the origin, so the centre is at half the edge on each axis.
TopoDS_Shape kup(double kenar) { return BRepPrimAPI_MakeBox(kenar, kenar, kenar).Shape(); }

// The right-hand factor acts first: the body turns about the X axis through the origin and is then
// shifted.
gp_Trsf dondur_ve_otele(double radyan) {
  gp_Trsf donusum;
  donusum.SetRotation(gp::OX(), radyan);
  return oteleme({100, -50, 7}) * donusum;
}

TEST(Sekil, ACubeHasTwelveEdgesAndNoBodyHasNothing) {
  const TopoDS_Shape kati = kup(10);
  // Two faces share each edge of a cube, so a walk through the faces would meet 24. The count of
  // 12 shows that shared edges are taken once.
  ASSERT_EQ(tekil_kenarlar(kati).size(), 12u);
  // Any edge's midpoint is √(5² + 5²) from the cube's centre, so the check does not depend on
  // which edge comes first.
  EXPECT_NEAR(kenar_ortasi(tekil_kenarlar(kati)[0]).Distance({5, 5, 5}), std::sqrt(50), 1e-9);
  // Reversing the solid turns it inside out, which makes the signed volume negative; hacim drops
  // the sign.
  EXPECT_NEAR(isaretli_hacim(kati.Reversed()), -1000, 1e-9);
  EXPECT_NEAR(hacim(kati.Reversed()), 1000, 1e-9);

  // A null shape must pass through the helpers as an empty one: zero counts, void boxes and no
  // validity.
  const TopoDS_Shape yok;
  EXPECT_EQ(kati_sayisi(yok) + tekil_kenarlar(yok).size() + cocuklar(yok).size(), 0u);
  EXPECT_TRUE(kutu(yok).IsVoid() && eniyi_kutu(yok).IsVoid());
  EXPECT_FALSE(gecerli(yok));
}

/// The area a closed polynomial spline in the XY plane encloses, by Green's theorem: on each knot span x·y′ − y·x′ is
/// a polynomial of degree 2p − 1 at most, which Gauss–Legendre's five points integrate exactly up to p = 5.
double kapali_egri_alani(const Geom_BSplineCurve& egri) {
  // Nodes and weights are for the interval from -1 to 1 and are paired by index. The weights add
  // up to 2, the length of that interval.
  constexpr std::array<double, 5> NOKTA = {0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                           0.9061798459386640};
  constexpr std::array<double, 5> AGIRLIK = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                             0.2369268850561891, 0.2369268850561891};
  double alan = 0;
  // Spans are integrated one by one because the curve is a single polynomial only between
  // neighbouring knots; a rule laid across a knot would lose its exactness.
  for (int dugum = egri.FirstUKnotIndex(); dugum < egri.LastUKnotIndex(); ++dugum) {
    const double yari = (egri.Knot(dugum + 1) - egri.Knot(dugum)) / 2;
    for (std::size_t i = 0; i < NOKTA.size(); ++i) {
      gp_Pnt p;
      gp_Vec d;
      // A node in -1 … 1 is mapped onto the span: -1 would fall on its first knot, 0 falls on its
      // middle. The half length yari comes back as a factor in the sum, for the change of
      // variable.
      egri.D1(egri.Knot(dugum) + yari * (1 + NOKTA[i]), p, d);
      alan += AGIRLIK[i] * yari * (p.X() * d.Y() - p.Y() * d.X()) / 2;
    }
  }
  // The sign only tells which way the curve runs, so it is dropped.
  return std::abs(alan);
}

TEST(Sekil, ASplineFacedPlateWeighsItsExactVolume) {
  // A 1.6 mm plate cut by a curved slot, every face of it a spline surface, as some exporters write a sheet part: the
  // kernel's integration with no precision stated makes it 2 % lighter.
  constexpr double KENAR = 20, T = 1.6;
  constexpr int NOKTALAR = 24;
  const Handle(TColgp_HArray1OfPnt) noktalar = new TColgp_HArray1OfPnt(1, NOKTALAR + 1);
  for (int k = 0; k < NOKTALAR; ++k) {
    const double aci = 2 * std::numbers::pi * k / NOKTALAR;
    // The radius swings between 2 and 4, so x stays within 2 … 18 and y within 6 … 14, and the
    // slot never reaches the plate's edge at 0 or 20.
    const double r = 3 + std::cos(3 * aci);
    noktalar->SetValue(k + 1, gp_Pnt(KENAR / 2 + 2 * r * std::cos(aci), KENAR / 2 + r * std::sin(aci), -1));
  }
  // The interpolation is not periodic, so the first point is repeated as the 25th to close the
  // curve. Without it the wire would be open and would bound no face.
  noktalar->SetValue(NOKTALAR + 1, noktalar->Value(1));
  GeomAPI_Interpolate egri(noktalar, /*PeriodicFlag=*/false, 1e-7);
  egri.Perform();
  const TopoDS_Wire tel = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(egri.Curve()).Edge()).Wire();
  // The slot's body starts at z = -1 and is T + 2 = 3.6 high, so it ends at 2.6 and passes through
  // both faces of the plate.
  const TopoDS_Shape yarik = BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(tel, true).Face(), gp_Vec(0, 0, T + 2));
  const TopoDS_Shape levha = BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(KENAR, KENAR, T).Shape(), yarik).Shape();
  // The conversion turns the planes and the slot's wall alike into spline surfaces, which is the
  // form under test.
  const TopoDS_Shape kati = BRepBuilderAPI_NurbsConvert(levha).Shape();

  // The area comes from the interpolated curve itself, not from the formula for r: the two are
  // sure to meet only at the sampled points, while the cut follows the curve.
  const double tam = (KENAR * KENAR - kapali_egri_alani(*egri.Curve())) * T;
  KonumHavuzu havuz;
  EXPECT_NEAR(kati_kutle(kati, havuz).hacim, tam, OLCU_DUYARLIGI * tam);
}

TEST(Sekil, TheDisplayDeflectionGrowsWithTheBody) {
  EXPECT_EQ(ag_sapmasi(kap({})), 0.08);
  EXPECT_EQ(ag_sapmasi(kup(50)), 0.05);
  EXPECT_NEAR(ag_sapmasi(kup(5000 / std::numbers::sqrt3)), 2, 1e-6);
}

TEST(Brep, ComesBackWholeOrNotAtAll) {
  const std::string baytlar = brep_baytlari(kup(10));
  EXPECT_NEAR(hacim(brep_oku(baytlar)), 1000, 1e-9);
  // Prefixes are tried from the empty string on, in steps of 37 bytes. Each must give a null
  // shape, not a part of the cube and not an exception.
  for (std::size_t boy = 0; boy < baytlar.size(); boy += 37) EXPECT_TRUE(brep_oku(baytlar.substr(0, boy)).IsNull());
}

TEST(Gecerlilik, AValidSolidDoesNotVouchForItsNeighbour) {
  const TopoDS_Shape saglam = kup(10);
  TopoDS_Shape acik = kup(10);
  // The handle shares the shell's data with acik, so removing a face through it opens acik itself.
  // The shell has to be free before the builder will change it.
  TopoDS_Shape kabuk = cocuklar(acik).front();
  kabuk.Free(true);
  TopoDS_Builder().Remove(kabuk, cocuklar(kabuk).front());

  GecerlilikBellegi bellek;
  // This first call lets the memory learn that saglam is valid. The next compound holds that same
  // solid beside an open one, so a remembered verdict must count for its own member and not for
  // the whole.
  EXPECT_TRUE(bellek.gecerli(kap(Sekiller{saglam, saglam.Moved(oteleme({20, 0, 0}))})));
  EXPECT_FALSE(bellek.gecerli(kap(Sekiller{saglam, acik})));
  EXPECT_FALSE(bellek.gecerli(acik));
}

/// A compound's count is the kernel's walk's, whatever was counted before: placed copies of a member, members of
/// other face counts, compounds within compounds, a member met twice and a lone face.
TEST(YuzSayaci, CountsAsTheKernelsWalkWhateverWasCountedBefore) {
  const TopoDS_Shape kapali = kup(10);
  TopoDS_Shape acik = kup(10);
  TopoDS_Shape kabuk = cocuklar(acik).front();
  kabuk.Free(true);
  TopoDS_Builder().Remove(kabuk, cocuklar(kabuk).front());
  const TopoDS_Shape koni = BRepPrimAPI_MakeCone(10, 4, 30).Shape();
  // The first level below the solid is its shell and the next its faces, so this is one bare face
  // of the cube.
  const TopoDS_Shape yuz = cocuklar(cocuklar(kapali).front()).front();

  // One counter serves the whole list, so counts kept from earlier shapes are at hand when later
  // ones are counted. A fresh counter for each shape would not test that.
  YuzSayaci sayac;
  const Sekiller sekiller = {
      kapali,
      kap(Sekiller{kapali, kapali.Moved(oteleme({20, 0, 0})), acik}),
      kap(Sekiller{koni, kap(Sekiller{acik, kapali, yuz}), kapali}),
      acik.Moved(oteleme({0, 20, 0})),
      kap(Sekiller{yuz, yuz, koni.Reversed()}),
  };
  for (const TopoDS_Shape& sekil : sekiller) EXPECT_EQ(sayac.say(sekil), yuz_sayisi(sekil));
  // The cone's 3 faces (its side and two discs), the open cube's 5, the closed cube's 6, the lone
  // face and the closed cube once more: 21. A member met twice counts twice.
  EXPECT_EQ(sayac.say(sekiller[2]), 3 + 5 + 6 + 1 + 6);
}

TEST(SekilOnbellegi, KeysByPlacedGeometryAndDropsTheLeastRecentlyUsed) {
  // Three cubes of one size but built separately, so they must count as different keys.
  const TopoDS_Shape a = kup(1), b = kup(1), c = kup(1);
  SekilOnbellegi<int, double> onbellek(2);
  onbellek.koy(a, 1, 0.05);
  onbellek.koy(b, 2, 0.05);
  // Orientation does not matter to the key, so the reversed shape finds a's value. This read also
  // makes b the least recently used, which is why storing c in a cache of two drops b and keeps a.
  EXPECT_EQ(onbellek.al(a.Reversed(), 0.05), 1);
  // The second part of the key and the placement both count: another value or a shifted copy
  // misses.
  EXPECT_EQ(onbellek.al(a, 0.4), std::nullopt);
  EXPECT_EQ(onbellek.al(a.Moved(oteleme({1, 0, 0})), 0.05), std::nullopt);
  onbellek.koy(c, 3, 0.05);
  EXPECT_EQ(onbellek.al(b, 0.05), std::nullopt);
  EXPECT_EQ(onbellek.al(a, 0.05), 1);
}

TEST(KonumHavuzu, NumbersPlacementsAndKnowsWhichAreRigid) {
  gp_Trsf ayna, olcek;
  ayna.SetMirror(gp::XOY());
  // The scale is off by only 2e-9, and must still not pass for a rigid placement.
  olcek.SetScale({}, 1 + 2e-9);
  const TopLoc_Location donmus(dondur_ve_otele(std::numbers::pi / 2));

  KonumHavuzu havuz;
  // The identity has number 0, and the first other placement gets 1. Asking for it again after two
  // more were added must return the same 1.
  EXPECT_EQ(havuz.kimlik({}), 0u);
  EXPECT_EQ(havuz.kimlik(donmus), 1u);
  EXPECT_FALSE(havuz.rijit(havuz.kimlik(ayna)));
  EXPECT_FALSE(havuz.rijit(havuz.kimlik(olcek)));
  EXPECT_EQ(havuz.kimlik(donmus), 1u);
  EXPECT_TRUE(havuz.rijit(1));
  // A quarter turn about X takes (1, 2, 3) to (1, -3, 2), and the shift by (100, -50, 7) then
  // gives (101, -53, 9).
  EXPECT_THAT(havuz.nokta(1, {1, 2, 3}), IsNear(Vec3{101, -53, 9}, 1e-12));
}

TEST(KatiOlcusu, APlacedCopyMeasuresLikeARealOne) {
  const TopoDS_Shape koni = BRepPrimAPI_MakeCone(10, 4, 30).Shape();
  gp_Trsf ayna;
  ayna.SetMirror(gp::XOY());
  KonumHavuzu havuz;
  for (const gp_Trsf& donusum : {dondur_ve_otele(std::numbers::pi / 2), dondur_ve_otele(0.6), ayna}) {
    // The false keeps the kernel from raising an exception for a placement that is not rigid,
    // which the mirror is not.
    const TopoDS_Shape yerlesik = koni.Moved(donusum, false);
    const TopoDS_Shape kopya = donustur(koni, donusum);
    const KatiOzelligi ozellik = kati_ozellik(yerlesik, 0.05, havuz);
    // A cone frustum of radii 10 and 4 and height 30 holds π · 30 / 3 · (100 + 40 + 16) = 1560π.
    // Turning and mirroring leave that unchanged and positive.
    EXPECT_NEAR(ozellik.hacim, 1560 * std::numbers::pi, 1e-6);
    EXPECT_THAT(ozellik.merkez, IsNear(kati_kutle(kopya, havuz).merkez, 1e-6));

    const Box3 siki = kati_eniyi(yerlesik, havuz).value();
    EXPECT_THAT(siki.min, IsNear(vec3(eniyi_kutu(kopya).CornerMin()), 1e-5));
    EXPECT_THAT(siki.max, IsNear(vec3(eniyi_kutu(kopya).CornerMax()), 1e-5));
    EXPECT_FALSE(kati_gkutu(yerlesik, havuz).IsOut(pnt(ozellik.merkez)));
  }
  // With no solid inside there is no box to give, so the result is empty rather than a zero-sized
  // box.
  EXPECT_EQ(kati_eniyi(kap({}), havuz), std::nullopt);
}

TEST(KatiOlcusu, ThreadsMeasureSharedCopiesAlikeWhileEachReportsProgress) {
  const TopoDS_Shape koni = BRepPrimAPI_MakeCone(10, 4, 30).Shape();
  std::vector<TopoDS_Shape> kopyalar;
  std::vector<Vec3> merkezler;
  KonumHavuzu havuz;
  for (int i = 0; i < 6; ++i) {
    kopyalar.push_back(koni.Moved(dondur_ve_otele(0.4 * i), false));
    // The expected centres are measured before any thread starts, on transformed copies and not on
    // the placed shapes the threads will share.
    merkezler.push_back(kati_kutle(donustur(koni, dondur_ve_otele(0.4 * i)), havuz).merkez);
  }

  constexpr int IPLIKLER = 4;
  // One element per thread is made beforehand. A thread writes only to its own index and the outer
  // vectors do not grow, so no lock is needed.
  std::vector<std::vector<KutleCifti>> kutleler(IPLIKLER);
  std::vector<int> kaybolan(IPLIKLER, 0);
  {
    // The threads join when this vector is destroyed at the end of the block, so the checks after
    // it read finished results.
    std::vector<std::jthread> iplikler;
    for (int ip = 0; ip < IPLIKLER; ++ip) {
      iplikler.emplace_back([&, ip] {
        const IlerlemeKapsami kapsam;
        // The placements are numbered in a pool of the thread's own; what the threads share is the
        // geometry beneath the copies.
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
    // Three rounds over six copies give 18 results in order, so result i belongs to copy i % 6:
    // result 7 is the second copy in the second round.
    ASSERT_EQ(kutleler[ip].size(), 3 * kopyalar.size());
    for (std::size_t i = 0; i < kutleler[ip].size(); ++i) {
      EXPECT_NEAR(kutleler[ip][i].hacim, 1560 * std::numbers::pi, 1e-6);
      EXPECT_THAT(kutleler[ip][i].merkez, IsNear(merkezler[i % kopyalar.size()], 1e-6));
    }
  }
}

}  // namespace
}  // namespace morvel::kovexbase
