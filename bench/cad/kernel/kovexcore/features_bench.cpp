// The largest pattern against the kernel's bare work, the longest helix, and a frame of many members.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>

#include "support/cad/cad.h"
#include "support/common/fixtures.h"

namespace morvel::kovexcore {
namespace {

using namespace test;

// Times whole builds from feature text and, for the perforated plate, the kernel's cut alone on
// the same holes. The pattern, helix and ladder benchmarks compose their JSON before the clock
// starts and hand it to `kur_olc`, which builds it in each iteration and reports a model with
// errors as a failed benchmark. The bare cut bypasses that path and works on kernel shapes made
// before its loop.
void kur_olc(benchmark::State& durum, const std::string& ozellikler) {
  // The worker would answer a repeat from its memory, and its time would not count as ours.
  const ScopedEnv iscisiz("PELMORA_ISCI", "0");
  for (auto _ : durum) {
    if (!kur_ozellikler(ozellikler).hatalar.empty()) durum.SkipWithError("the model does not build");
  }
}

void PerforatedPlate40x50_Pattern(benchmark::State& durum) {
  kur_olc(durum, dizi({blok(820, 1020, 3), eskiz("e", R"({"t": "daire", "c": [20, 20], "r": 4})"),
                       kayit("k", "ekstruzyon", R"("eskiz": "e", "islem": "kes", "mesafe": 10, "yon": 0)"),
                       kayit("d", "desen", R"("kaynak": "k", "adet": 40, "adet2": 50, "aralik": 20, "aralik2": 20)")}));
}
BENCHMARK(PerforatedPlate40x50_Pattern)->Unit(benchmark::kMillisecond);

void PerforatedPlate40x50_BareBoolean(benchmark::State& durum) {
  TopTools_ListOfShape govde, araclar;
  govde.Append(kutu_kati({820, 1020, 3}));
  // The centres run from 20 to 800 and from 20 to 1000, as do those of the pattern's 40 × 50 at a
  // spacing of 20, so both benchmarks cut the same 2,000 holes.
  for (int sutun = 1; sutun <= 40; ++sutun) {
    for (int satir = 1; satir <= 50; ++satir) {
      araclar.Append(BRepPrimAPI_MakeCylinder(gp_Ax2({20.0 * sutun, 20.0 * satir, -5}, gp::DZ()), 4, 10));
    }
  }
  for (auto _ : durum) {
    BRepAlgoAPI_Cut kesme;
    kesme.SetArguments(govde);
    kesme.SetTools(araclar);
    // One plate and one set of cylinders serve all iterations, so the cut must not alter its
    // inputs, or later runs would start from changed shapes.
    kesme.SetNonDestructive(true);
    kesme.Build();
  }
}
BENCHMARK(PerforatedPlate40x50_BareBoolean)->Unit(benchmark::kMillisecond);

void HelixOf500Turns(benchmark::State& durum) {
  kur_olc(durum, dizi({eskiz("e", R"({"t": "daire", "c": [20, 0], "r": 2})"),
                       kayit("h", "helis", R"("eskiz": "e", "adim": 10, "yukseklik": 5000)")}));
}
BENCHMARK(HelixOf500Turns)->Unit(benchmark::kMillisecond);

void LadderOf100Members(benchmark::State& durum) {
  std::string yol = dizi({cizgiler({{0, 0}, {0, 9900}}), cizgiler({{400, 0}, {400, 9900}})});
  // Two rails and 98 rungs make the 100 members; the last rung, at 9800, stays 100 short of the
  // rails' ends.
  for (int basamak = 1; basamak <= 98; ++basamak)
    yol += ", " + cizgiler({{0, 100.0 * basamak}, {400, 100.0 * basamak}});
  kur_olc(durum, dizi({eskiz("yol", yol), kayit("i", "iskelet", R"("eskiz": "yol", "profil": {"sekiller": [
      {"t": "dikdortgen", "a": [-20, -20], "b": [20, 20]}, {"t": "dikdortgen", "a": [-18, -18], "b": [18, 18]}]})")}));
}
BENCHMARK(LadderOf100Members)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::kovexcore
