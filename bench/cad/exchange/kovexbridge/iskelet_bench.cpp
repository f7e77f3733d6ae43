// Telling a welded frame from its solid: a ladder of box tubes that is one, and a turned shaft that is none, whose many
// faces a frame's members would have to be found among.
#include <benchmark/benchmark.h>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>

#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "support/cad/cad.h"

namespace morvel::kovexbridge {
namespace {

constexpr double YOGUNLUK = 7.85;  // kg/dm³

/// A 40 × 40 × 3 box tube between two corners of its box, open at its ends along X (`eksen` 0) or Y (1).
TopoDS_Shape kutu_boru(Vec3 alt, Vec3 ust, int eksen) {
  Vec3 ic_alt = alt + Vec3{3, 3, 3};
  Vec3 ic_ust = ust - Vec3{3, 3, 3};
  (eksen == 0 ? ic_alt.x : ic_alt.y) -= 4;
  (eksen == 0 ? ic_ust.x : ic_ust.y) += 4;
  return BRepAlgoAPI_Cut(test::kutu_kati(ust - alt, alt), test::kutu_kati(ic_ust - ic_alt, ic_alt)).Shape();
}

/// A ladder of `uye` members fused into one solid: two rails 2 m long, and rungs 600 mm long butted between them.
TopoDS_Shape merdiven(std::int64_t uye) {
  const double boy = 2000;
  TopoDS_Shape govde =
      BRepAlgoAPI_Fuse(kutu_boru({0, 0, 0}, {boy, 40, 40}, 0), kutu_boru({0, 640, 0}, {boy, 680, 40}, 0)).Shape();
  const std::int64_t basamak = uye - 2;
  for (std::int64_t i = 0; i < basamak; ++i) {
    const double x = (boy - 40) * static_cast<double>(i) / static_cast<double>(std::max<std::int64_t>(basamak - 1, 1));
    govde = BRepAlgoAPI_Fuse(govde, kutu_boru({x, 40, 0}, {x + 40, 640, 40}, 1)).Shape();
  }
  return kovexbase::katilar(govde).at(0);
}

/// A shaft 60 mm across turned with `oluk` grooves, 5 × 4 mm with chamfered edges, and chamfered ends, with a flat
/// milled along half of it as a drive's shaft has.
TopoDS_Shape mil(std::int64_t oluk) {
  const double r = 30;
  const double pah = 1.5;
  const double adim = 40;
  const double boy = adim * static_cast<double>(oluk + 1);
  BRepBuilderAPI_MakePolygon profil;
  const auto nokta = [&](double x, double z) { profil.Add(gp_Pnt(x, 0, z)); };
  nokta(0, 0);
  nokta(r - pah, 0);
  nokta(r, pah);
  for (std::int64_t i = 1; i <= oluk; ++i) {
    const double z = adim * static_cast<double>(i);
    nokta(r, z - 2.5 - pah);
    nokta(r - pah, z - 2.5);
    nokta(r - 4, z - 2.5);
    nokta(r - 4, z + 2.5);
    nokta(r - pah, z + 2.5);
    nokta(r, z + 2.5 + pah);
  }
  nokta(r, boy - pah);
  nokta(r - pah, boy);
  nokta(0, boy);
  profil.Close();
  const TopoDS_Shape donen =
      BRepPrimAPI_MakeRevol(BRepBuilderAPI_MakeFace(profil.Wire()).Face(), gp_Ax1(gp::Origin(), gp::DZ())).Shape();
  const TopoDS_Shape duz = test::kutu_kati({20, 80, boy / 2}, {r - 5, -40, boy / 4});
  return kovexbase::katilar(BRepAlgoAPI_Cut(donen, duz).Shape()).at(0);
}

void Frame_Ladder(benchmark::State& durum) {
  const TopoDS_Shape iskelet = merdiven(durum.range(0));
  for (auto _ : durum) {
    const auto uyeler = iskelet_tani(iskelet, YOGUNLUK);
    if (!uyeler || std::ssize(*uyeler) != durum.range(0)) durum.SkipWithError("the ladder's members were not told");
  }
  durum.SetComplexityN(durum.range(0));
  durum.counters["uye"] = static_cast<double>(durum.range(0));
}
BENCHMARK(Frame_Ladder)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->Complexity();

void Frame_TurnedShaft(benchmark::State& durum) {
  const TopoDS_Shape kati = mil(durum.range(0));
  durum.counters["yuz"] = static_cast<double>(kovexbase::yuzler(kati).size());
  for (auto _ : durum) {
    if (iskelet_tani(kati, YOGUNLUK)) durum.SkipWithError("a turned shaft was told for a frame");
  }
  durum.SetComplexityN(durum.range(0));
}
BENCHMARK(Frame_TurnedShaft)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace morvel::kovexbridge
