// Pictures of real parts, drawn afresh and taken from the cache. Each iteration is one part.
#include <benchmark/benchmark.h>

#include "base/os/files.h"
#include "support/common/samples.h"
#include "visuals/partpicture/onbellek.h"
#include "visuals/partpicture/partpicture.h"

namespace morvel::partpicture {
namespace {

// Times drawing every sample part in passes over the whole set. Both variants start by discarding
// the picture cache; the cached one then fills it before timing, while the cold one empties it
// again after each pass.
void StepGorseli(benchmark::State& durum, bool onbellekten) {
  if (!test::has_samples()) return durum.SkipWithError("MORVEL_SAMPLES is not set");
  const std::vector<fs::path> dosyalar = test::sample_files("shredder", ".step");
  os::discard(onbellek_dizini());
  if (onbellekten) {
    for (const fs::path& dosya : dosyalar) step_izometrik_png(dosya);
  }
  // A pass counts as one iteration per file, which makes the reported time that of a single part.
  while (durum.KeepRunningBatch(std::ssize(dosyalar))) {
    for (const fs::path& dosya : dosyalar) benchmark::DoNotOptimize(step_izometrik_png(dosya));
    if (!onbellekten) os::discard(onbellek_dizini());
  }
}
BENCHMARK_CAPTURE(StepGorseli, soguk, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StepGorseli, onbellekten, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::partpicture
