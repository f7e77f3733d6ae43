// From a file to the outline and the holes of a perforated plate.
#include <benchmark/benchmark.h>

#include "geometry/cutgeom/parca.h"
#include "support/dxf/drawings.h"

namespace morvel::cutgeom {
namespace {

void MeshPlate(benchmark::State& state) {
  dxffile::Document cizim = test::plate(1080, 110);
  for (int i = 0; i < 1070; ++i) {
    const int sira = i / 10;
    cizim.add(dxffile::Circle{{10.0 + sira * 10, 10.0 + i % 10 * 10}, 3.5});
  }
  const std::string metin = dxffile::serialize(cizim);
  const os::TempDir klasor;
  int sira = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto dosya = klasor / std::to_string(++sira);  // A new file each time, or the caches would answer.
    os::write_file(dosya, metin);
    state.ResumeTiming();
    benchmark::DoNotOptimize(parca_geometri(dosya));
  }
}
BENCHMARK(MeshPlate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::cutgeom
