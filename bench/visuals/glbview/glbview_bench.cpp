// The 3D view of a real machine, converted afresh and taken from the cache.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "intake/profil/profil.h"
#include "support/common/samples.h"
#include "visuals/glbview/glbview.h"
#include "visuals/glbview/uretim.h"

namespace morvel::glbview {
namespace {

// Times making the view data of the first sample assembly, registered once cold and once from the
// cache. A conversion before the loop gives the path of the GLB file; the cold variant deletes
// that file before each call, and the other leaves it in place.
void MakineGorunumu(benchmark::State& durum, bool onbellekten) {
  if (!test::has_samples()) return durum.SkipWithError("MORVEL_SAMPLES is not set");
  const fs::path stp = test::sample_files("assemblies", ".step").at(0);
  const profil::Profil profil(json::parse(R"({"ad": "t"})"));
  const fs::path glb = glb_uret(stp);
  for (auto _ : durum) {
    // Deleted within the timed loop, so the cold figure includes this small cost.
    if (!onbellekten) os::discard(glb);
    benchmark::DoNotOptimize(model_verisi(stp, Bom(), nullptr, profil));
  }
}
BENCHMARK_CAPTURE(MakineGorunumu, soguk, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MakineGorunumu, onbellekten, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::glbview
