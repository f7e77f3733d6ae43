// The sheet of a plate with 400 holes. It should take at most 1.5 times the kernel's bare hidden-line runs, and a
// tenth of that when the worker's results are remembered.
//
// Hidden lines are some 94 % of the sheet, and a single run of them varies by a fifth or more with the machine's load,
// so the two that are compared each give the mean of a few runs.
#include <benchmark/benchmark.h>

#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>

#include "cad/drawing/kovexdraft/kovexdraft.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"

namespace morvel::kovexdraft {
namespace {

/// Runs of each of the two compared benchmarks.
constexpr int KARSILASTIRMA_TURU = 3;

const TopoDS_Shape& plaka() {
  static const TopoDS_Shape govde = [] {
    std::string sekiller = R"({"t": "dikdortgen", "a": [0, 0], "b": [420, 420]})";
    for (int i = 0; i < 400; ++i) {
      sekiller += fmt::format(R"(, {{"t": "daire", "c": [{}, {}], "r": 4}})", 20 + 20 * (i % 20), 20 + 20 * (i / 20));
    }
    return test::govde_kur(test::eskiz("e", sekiller) + R"(, {"tur": "ekstruzyon", "eskiz": "e", "mesafe": 10})");
  }();
  return govde;
}

void PlateWith400Holes_BareHiddenLines(benchmark::State& durum) {
  const TopoDS_Shape& govde = plaka();
  for (auto _ : durum) {
    for (const StandartGorunus& satir : GORUNUSLER) {
      const Handle(HLRBRep_Algo) algoritma = new HLRBRep_Algo;
      algoritma->Add(govde);
      algoritma->Projector(gp_Ax2({}, kovexbase::dir(satir.bakis.n), kovexbase::dir(satir.bakis.x)));
      algoritma->Update();
      algoritma->Hide();
      HLRBRep_HLRToShape kenarlar(algoritma);
      benchmark::DoNotOptimize(std::array{kenarlar.VCompound(), kenarlar.OutLineVCompound(),
                                          kenarlar.Rg1LineVCompound(), kenarlar.HCompound(),
                                          kenarlar.OutLineHCompound()});
    }
  }
}
BENCHMARK(PlateWith400Holes_BareHiddenLines)->Iterations(KARSILASTIRMA_TURU)->Unit(benchmark::kMillisecond);

/// Without the worker, so that nothing is remembered and the CPU time is all this process's.
void PlateWith400Holes_Sheet(benchmark::State& durum) {
  const TopoDS_Shape& govde = plaka();
  const test::ScopedEnv iscisiz("PELMORA_ISCI", "0");
  for (auto _ : durum) benchmark::DoNotOptimize(sayfa(govde));
}
BENCHMARK(PlateWith400Holes_Sheet)->Iterations(KARSILASTIRMA_TURU)->Unit(benchmark::kMillisecond);

void PlateWith400Holes_SheetAgain(benchmark::State& durum) {
  if (!sayfa(plaka()).uyari.empty()) durum.SkipWithError("the exact views failed");
  for (auto _ : durum) benchmark::DoNotOptimize(sayfa(plaka()));
}
BENCHMARK(PlateWith400Holes_SheetAgain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::kovexdraft
