// The bridge on many solids of a few kinds, against the kernel's own time to write them as an assembly.
#include <benchmark/benchmark.h>

#include "base/os/files.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"

namespace morvel::kovexbridge {
namespace {

constexpr int TUR = 50;

/// `adet` blocks of 50 sizes in a row, each kind a part of its own.
kovexbase::Sekiller bloklar(std::int64_t adet) {
  kovexbase::Sekiller katilar;
  for (std::int64_t i = 0; i < adet; ++i) {
    const double tur = static_cast<double>(i % TUR);
    katilar.push_back(test::kutu_kati({100 + tur, 60, 30}, {200.0 * static_cast<double>(i), 0, 0}));
  }
  return katilar;
}

void Bridge_Blocks(benchmark::State& durum) {
  const os::TempDir dizin;
  const TopoDS_Shape govde = kovexbase::kap(bloklar(durum.range(0)));
  for (auto _ : durum) benchmark::DoNotOptimize(hazirla({.no = "B"}, govde, {}, dizin.path(), test::ATOLYE_K));
  durum.SetComplexityN(durum.range(0));
}
BENCHMARK(Bridge_Blocks)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

void Bridge_KernelWriteOnly(benchmark::State& durum) {
  const os::TempDir dizin;
  std::vector<kovexcore::MontajKatisi> katilar;
  for (const TopoDS_Shape& kati : bloklar(durum.range(0))) katilar.push_back({"P", kati});
  for (auto _ : durum) kovexcore::step_montaj_yaz(katilar, dizin / "B.step", "B");
}
BENCHMARK(Bridge_KernelWriteOnly)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::kovexbridge
