// The cut across a solid's sides worked out from their edges, held to the kernel's own section of the same faces.
#include <gtest/gtest.h>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Bnd_Box.hxx>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "cad/exchange/kovexbridge/iskelet_kesit.h"
#include "cad/exchange/kovexbridge/yuzler.h"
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

TEST(YanlarinKesiti, GivesTheKernelsPiecesAtEveryHeightWhereItCuts) {
  // A heatsink of plane sides; a frame of round tubes, their seams and cylinders whole; a plate with a rounded
  // corner, a bore and a slot of round ends; a trapezoid laid on its side, whose slanted faces end the cut of its
  // caps, which is open; an angle turned about Z, so that no side faces along an axis.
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
  const std::vector<std::pair<std::string, TopoDS_Shape>> katilar = {
      {"heatsink", sogutucu}, {"round tubes", borular}, {"plate", levha}, {"trapezoid", yamuk}, {"angle", kosebent}};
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
    // Only heights on a vertex or a curved edge are left to the kernel.
    EXPECT_GE(kesilen, YUKSEKLIK / 2);
  }
}

TEST(YanlarinKesiti, LeavesACutThroughAVertexOrACurvedEdgeToTheKernel) {
  const TopoDS_Shape kutu = kutu_kati({20, 20, 40});
  EXPECT_FALSE(yanlarin_kesiti(yanlar(kutu), 40, 1e-7));
  // A bore across the sides: its edges are curves that reach the cut.
  const TopoDS_Shape delikli =
      test::fark(kutu, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(10, -1, 20), gp::DY()), 4, 22).Shape());
  EXPECT_FALSE(yanlarin_kesiti(yanlar(delikli), 21, 1e-7));
  EXPECT_TRUE(yanlarin_kesiti(yanlar(delikli), 30, 1e-7));
}

}  // namespace
}  // namespace morvel::kovexbridge::iskelet
