// What instancing and the result cache save on an assembly of 1,000 bolts.
#include <benchmark/benchmark.h>

#include "cad/kernel/kovexcore/holes/standart_kati.h"
#include "cad/kernel/kovexcore/mesh/ag_ikili.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

/// Bolts that no cache has seen: placements of one solid, or each a copy of its own.
TopoDS_Shape civatalar(bool kopya) {
  const TopoDS_Shape civata =
      standart_kati(standart_coz(Json{{"tip", "civata"}, {"boyut", 10}, {"boy", 40}}), gp_Ax2());
  Sekiller hepsi;
  for (int sutun = 0; sutun < 40; ++sutun) {
    for (int satir = 0; satir < 25; ++satir) {
      const gp_Trsf yer = oteleme({30.0 * sutun, 30.0 * satir, 0});
      hepsi.push_back(kopya ? donustur(civata, yer) : civata.Moved(yer));
    }
  }
  return kap(hepsi);
}

void Mesh1000Bolts(benchmark::State& durum, bool kopya) {
  for (auto _ : durum) {
    durum.PauseTiming();
    const TopoDS_Shape govde = civatalar(kopya);
    durum.ResumeTiming();
    benchmark::DoNotOptimize(ag_ikili(govde));
  }
}
BENCHMARK_CAPTURE(Mesh1000Bolts, Placed, false)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mesh1000Bolts, Copied, true)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void Mesh1000Bolts_Repeat(benchmark::State& durum) {
  const TopoDS_Shape govde = civatalar(/*kopya=*/false);
  ag_ikili(govde);
  for (auto _ : durum) benchmark::DoNotOptimize(ag_ikili(govde));
}
BENCHMARK(Mesh1000Bolts_Repeat)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::kovexcore
