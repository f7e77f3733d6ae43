// The cut across a solid's sides worked out from their edges, held to the kernel's own section of the same faces.
#include <gtest/gtest.h>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepPrimAPI_MakeWedge.hxx>
#include <Bnd_Box.hxx>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "cad/exchange/kovexbridge/iskelet_kesit.h"
#include "cad/exchange/kovexbridge/yuzler.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cubuklar.h"

namespace morvel::kovexbridge::iskelet {
namespace {

using test::kutu_kati;

TopoDS_Shape birles(std::initializer_list<TopoDS_Shape> parcalar) {
  TopoDS_Shape sonuc;
  for (const TopoDS_Shape& p : parcalar) sonuc = sonuc.IsNull() ? p : BRepAlgoAPI_Fuse(sonuc, p).Shape();
  return kovexbase::katilar(sonuc).at(0);
}

TopoDS_Shape dondur(const TopoDS_Shape& sekil, const gp_Ax1& eksen, double derece) {
  gp_Trsf donme;
  donme.SetRotation(eksen, derece * M_PI / 180);
  return kovexbase::donustur(sekil, donme);
}

/// The faces that can be sides along Z: planes square to the cut, cylinders about Z.
std::vector<TopoDS_Face> yanlar(const TopoDS_Shape& kati) {
  std::vector<TopoDS_Face> sonuc;
  for (const TopoDS_Face& yuz : kovexbase::yuzler(kati)) {
    const BRepAdaptor_Surface yuzey(yuz, false);
    if ((yuzey.GetType() == GeomAbs_Plane && std::abs(yuzey.Plane().Axis().Direction().Z()) < 1e-12) ||
        (yuzey.GetType() == GeomAbs_Cylinder && yuzey.Cylinder().Axis().Direction().IsParallel(gp::DZ(), 1e-12))) {
      sonuc.push_back(yuz);
    }
  }
  return sonuc;
}

using Parca = std::tuple<double, double, double, double, bool>;

std::vector<Parca> sirali(const std::vector<KesitParcasi>& parcalar) {
  std::vector<Parca> sonuc;
  for (const KesitParcasi& p : parcalar) {
    sonuc.emplace_back(p.kutu.CornerMin().X(), p.kutu.CornerMin().Y(), p.kutu.CornerMax().X(), p.kutu.CornerMax().Y(),
                       p.kapali);
  }
  std::ranges::sort(sonuc);
  return sonuc;
}

/// The area of the solid's section at height z, by the kernel.
double kesit_alani(const TopoDS_Shape& kati, double z) {
  const TopoDS_Face duzlem = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, z), gp::DZ()), -1e4, 1e4, -1e4, 1e4);
  return kovexbase::yuzey_alani(BRepAlgoAPI_Common(kati, duzlem).Shape());
}

TEST(YanlarinKesiti, GivesTheKernelsPiecesAtEveryHeightWhereItCuts) {
  // A heatsink of plane sides; a frame of round tubes, their seams and cylinders whole; a plate with a rounded
  // corner, a bore and a slot of round ends; a trapezoid laid on its side, whose slanted faces end the cut of its
  // caps, which is open; an angle turned about Z, so that no side faces along an axis; a block bored across two of
  // its sides and a tilted bore through both others, whose circles and ellipses the cut meets twice; a round bar
  // sawn aslant, its side ending in an ellipse.
  TopoDS_Shape sogutucu = kutu_kati({80, 80, 5});
  for (int i = 0; i < 6; ++i) sogutucu = birles({sogutucu, kutu_kati({1.5, 80, 30}, {4 + 14.0 * i, 0, 5})});
  const TopoDS_Shape borular = birles({test::boru(30, 2, 200), kutu_kati({120, 20, 10}, {0, -10, 95})});
  const TopoDS_Shape levha = [] {
    TopoDS_Shape l = test::cubuk({{0, 0}, {60, 0}, {60, 30}, {0, 30}}, 40);
    l = test::fark(l, test::silindir(12, 42, {20, 15, -1}));
    l = test::fark(l, test::fark(kutu_kati({10, 10, 42}, {55, 25, -1}), test::silindir(10, 44, {55, 25, -2})));
    return l;
  }();
  const TopoDS_Shape yamuk =
      dondur(test::cubuk({{0, 0}, {50, 0}, {40, 30}, {10, 30}}, 20), gp_Ax1(gp::Origin(), gp::DX()), 90);
  const TopoDS_Shape kosebent = dondur(test::cubuk({{0, 0}, {40, 0}, {40, 4}, {4, 4}, {4, 30}, {0, 30}}, 150),
                                       gp_Ax1(gp::Origin(), gp::DZ()), 23);
  const TopoDS_Shape delikli = [] {
    TopoDS_Shape b = kutu_kati({30, 20, 40});
    b = test::fark(b, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(15, -1, 10), gp::DY()), 4, 22).Shape());
    const gp_Dir egik(1, 0, 0.2);
    return test::fark(b, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(-5, 10, 26), egik), 3, 50).Shape());
  }();
  // A ring groove about Z into the block's side at y = 0, whose cut of that plane is a free curve.
  const TopoDS_Shape oluklu =
      test::fark(kutu_kati({30, 20, 40}), BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(15, -6, 20), gp::DZ()), 9, 3).Shape());
  const TopoDS_Shape egik_kesilmis = test::fark(
      test::silindir(20, 60), dondur(kutu_kati({60, 60, 40}, {-30, -30, 45}), gp_Ax1(gp_Pnt(0, 0, 45), gp::DX()), 25));
  const std::vector<std::pair<std::string, TopoDS_Shape>> katilar = {{"heatsink", sogutucu},
                                                                     {"round tubes", borular},
                                                                     {"plate", levha},
                                                                     {"trapezoid", yamuk},
                                                                     {"angle", kosebent},
                                                                     {"bored block", delikli},
                                                                     {"bar sawn aslant", egik_kesilmis},
                                                                     {"grooved block", oluklu}};
  for (const auto& [ad, kati] : katilar) {
    SCOPED_TRACE(ad);
    const double tol = kati_toleransi(kati);
    const std::vector<TopoDS_Face> yuzler = yanlar(kati);
    Bnd_Box kutu;
    BRepBndLib::Add(kati, kutu, false);
    constexpr int YUKSEKLIK = 37;
    int kesilen = 0;
    for (int i = 1; i < YUKSEKLIK; ++i) {
      const double z = kutu.CornerMin().Z() + (kutu.CornerMax().Z() - kutu.CornerMin().Z()) * i / YUKSEKLIK;
      const auto parcalar = yanlarin_kesiti(yuzler, z, tol);
      if (!parcalar) continue;
      ++kesilen;
      // Where every piece closes, the areas that they enclose, the steel's less its holes', are the section's.
      if (std::ranges::all_of(*parcalar, [](const KesitParcasi& p) { return p.kapali; })) {
        double alan = 0;
        for (const KesitParcasi& p : *parcalar) {
          ASSERT_TRUE(p.alan) << "z = " << z;
          alan += *p.alan;
        }
        EXPECT_NEAR(alan, kesit_alani(kati, z), 1e-6 * std::max(1.0, alan)) << "z = " << z;
      }
      const std::vector<Parca> bizim = sirali(*parcalar);
      const std::vector<Parca> cekirdek = sirali(cekirdek_kesiti(yuzler, kutu, z, tol));
      ASSERT_EQ(bizim.size(), cekirdek.size()) << "z = " << z;
      for (std::size_t k = 0; k < bizim.size(); ++k) {
        EXPECT_NEAR(std::get<0>(bizim[k]), std::get<0>(cekirdek[k]), 1e-6) << "z = " << z;
        EXPECT_NEAR(std::get<1>(bizim[k]), std::get<1>(cekirdek[k]), 1e-6) << "z = " << z;
        EXPECT_NEAR(std::get<2>(bizim[k]), std::get<2>(cekirdek[k]), 1e-6) << "z = " << z;
        EXPECT_NEAR(std::get<3>(bizim[k]), std::get<3>(cekirdek[k]), 1e-6) << "z = " << z;
        EXPECT_EQ(std::get<4>(bizim[k]), std::get<4>(cekirdek[k])) << "z = " << z;
      }
    }
    // Only heights on a vertex or an edge of another curve are left to the kernel: the bored block's and the sawn
    // bar's edges are lines, circles and ellipses, and no height of the 36 lies on a vertex or a circle's top.
    EXPECT_GE(kesilen,
              ad == "bored block" || ad == "bar sawn aslant" || ad == "grooved block" ? YUKSEKLIK - 1 : YUKSEKLIK / 2);
  }
}

TEST(YanlarinKesiti, LeavesACutThroughAVertexOrTouchingACurvedEdgeToTheKernel) {
  const TopoDS_Shape kutu = kutu_kati({20, 20, 40});
  EXPECT_FALSE(yanlarin_kesiti(yanlar(kutu), 40, 1e-7));
  // A bore across the sides: the cut crosses its circles twice, or touches them at their top, in one point.
  const TopoDS_Shape delikli =
      test::fark(kutu, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(10, -1, 20), gp::DY()), 4, 22).Shape());
  EXPECT_TRUE(yanlarin_kesiti(yanlar(delikli), 21, 1e-7));
  EXPECT_FALSE(yanlarin_kesiti(yanlar(delikli), 24, 1e-7));
  EXPECT_TRUE(yanlarin_kesiti(yanlar(delikli), 30, 1e-7));
}

TEST(Kesici, WeighsAPrismOfSidesOnlyWhereNoSteelCanLieOutsideItsOutlines) {
  // A pin on a block; a block with a bore; a block with a pin of a cone's tip; a leaning block with a bore. `tam` where
  // the steel is a prism of the sides within the box, so that its volume is known without the kernel.
  const TopoDS_Shape pimli = birles({kutu_kati({10, 10, 8}), test::silindir(1.2, 3, {5, 5, 8})});
  const TopoDS_Shape delikli = test::fark(kutu_kati({10, 10, 8}), test::silindir(4, 10, {5, 5, -1}));
  const TopoDS_Shape sivri = birles({kutu_kati({10, 10, 8}), test::silindir(1.2, 2, {5, 5, 8}),
                                     BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(5, 5, 10), gp::DZ()), 0.6, 0, 1).Shape()});
  // A block whose sides all lean, with a bore: no side of its outline reaches the bore's box, and only the turn of the
  // bore's cut tells that the steel lies outside it.
  const TopoDS_Shape egik = [] {
    const TopoDS_Shape kama = BRepPrimAPI_MakeWedge(10, 8, 10, 0.5, 0.5, 9.5, 9.5).Shape();
    return test::fark(dondur(kama, gp_Ax1(gp::Origin(), gp::DX()), 90), test::silindir(4, 10, {5, -5, -1}));
  }();
  struct Durum {
    std::string ad;
    TopoDS_Shape kati;
    std::array<double, 6> kutu;
    bool tam;
  };
  const std::vector<Durum> durumlar = {
      {"the pin's prism", pimli, {4.4, 4.4, 8, 5.6, 5.6, 11}, true},
      {"a box beside the pin", pimli, {1, 1, 8, 3, 3, 11}, true},
      {"the block's prism", pimli, {0, 0, 0, 10, 10, 8}, true},
      {"a box within the block", pimli, {2, 2, 2, 4, 4, 6}, false},
      {"the bore's prism, steel in its corners", delikli, {3, 3, 0, 7, 7, 8}, false},
      {"a pin ending in a cone", sivri, {4.4, 4.4, 8, 5.6, 5.6, 11}, false},
      {"a bore in a block of leaning sides", egik, {3, -7, 0, 7, -3, 8}, false},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    Kesici kesici(d.kati, kati_toleransi(d.kati));
    Bnd_Box kutu;
    kutu.Update(d.kutu[0], d.kutu[1], d.kutu[2], d.kutu[3], d.kutu[4], d.kutu[5]);
    const std::optional<double> hacim = kesici.prizma_hacmi(kutu);
    ASSERT_EQ(hacim.has_value(), d.tam);
    if (!hacim) continue;
    const TopoDS_Shape prizma =
        BRepPrimAPI_MakeBox(gp_Pnt(d.kutu[0], d.kutu[1], d.kutu[2]), gp_Pnt(d.kutu[3], d.kutu[4], d.kutu[5])).Shape();
    EXPECT_NEAR(*hacim, kovexbase::hacim(BRepAlgoAPI_Common(d.kati, prizma).Shape()), 1e-6);
  }
}

}  // namespace
}  // namespace morvel::kovexbridge::iskelet
