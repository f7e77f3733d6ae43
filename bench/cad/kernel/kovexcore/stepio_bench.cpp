// Importing a STEP assembly afresh and from the disk cache, which should be at least five times as fast.
#include <benchmark/benchmark.h>

#include <BRepPrimAPI_MakeCylinder.hxx>

#include "base/file_stamp.h"
#include "base/os/files.h"
#include "cad/kernel/kovexcore/stepio/cozumleme.h"
#include "cad/kernel/kovexcore/stepio/disk_onbellegi.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

/// A hundred plates and a hundred pins, all different.
fs::path montaj_yaz(const os::TempDir& klasor) {
  std::vector<MontajKatisi> parcalar;
  for (int i = 1; i <= 100; ++i) {
    parcalar.push_back({fmt::format("Plaka {}", i), test::kutu_kati({100.0 + i, 50, 5}, {0, 0, 10.0 * i})});
    parcalar.push_back({fmt::format("Pim {}", i), BRepPrimAPI_MakeCylinder(5, 20 + i).Shape()});
  }
  step_montaj_yaz(parcalar, klasor / "montaj.step", "Montaj");
  return klasor / "montaj.step";
}

void StepParsed(benchmark::State& state) {
  const os::TempDir klasor;
  const fs::path yol = montaj_yaz(klasor);
  for (auto _ : state) benchmark::DoNotOptimize(step_cozumle(yol));
}
BENCHMARK(StepParsed)->Unit(benchmark::kMillisecond);

void StepFromDiskCache(benchmark::State& state) {
  const os::TempDir klasor;
  const fs::path yol = montaj_yaz(klasor);
  step_diske_yaz(klasor.path(), step_diskte_anahtar(content_digest(yol)), {step_cozumle(yol)});
  for (auto _ : state)
    benchmark::DoNotOptimize(step_diskten_oku(klasor.path(), step_diskte_anahtar(content_digest(yol))).value());
}
BENCHMARK(StepFromDiskCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::kovexcore
