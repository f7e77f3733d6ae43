// Sheet facts against the kernel's import, and on a perforated plate.
#include <benchmark/benchmark.h>

#include "base/os/files.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"
#include "support/stepfile/stepfile.h"

namespace morvel::sheetgeom {
namespace {

// Times katilar on the sample STEP files beside the kernel's reader, and then on a generated plate
// with 2000 holes. The reader comes in as a function pointer, so both captures run the same loop
// over the same files. IkiBinDelik writes its own plate and needs no samples.
void OrnekParcalariOlc(benchmark::State& durum, std::size_t (*olc)(const fs::path&)) {
  if (!test::has_samples()) return durum.SkipWithError("MORVEL_SAMPLES is not set");
  const std::vector<fs::path> dosyalar = test::sample_files("shredder", ".step");
  for (auto _ : durum) {
    for (const fs::path& dosya : dosyalar) benchmark::DoNotOptimize(olc(dosya));
  }
}
BENCHMARK_CAPTURE(OrnekParcalariOlc, katilar, [](const fs::path& dosya) {
  return katilar(dosya, test::ATOLYE_K).size();
})->Unit(benchmark::kMillisecond);
// The return type is spelled out so that the lambda converts to the expected function pointer
// whatever integer type the call returns.
BENCHMARK_CAPTURE(OrnekParcalariOlc, cekirdek, [](const fs::path& dosya) -> std::size_t {
  return test::cekirdekle_oku(dosya);
})->Unit(benchmark::kMillisecond);

void IkiBinDelik(benchmark::State& durum) {
  Points2 merkezler;
  for (int i = 0; i < 2000; ++i) {
    // Forty rows of fifty: i = 120 gives (21, 3) * 20 = (420, 60). Centres end at (1000, 800),
    // which leaves 20 to each edge of the plate.
    const int satir = i / 50;
    merkezler.push_back(Vec2(1 + i % 50, 1 + satir) * 20);
  }
  const os::TempDir dizin;
  const fs::path dosya =
      test::step_yaz({"Elek", test::delikli_plaka({1020, 820, 2}, merkezler, 10)}, dizin / "elek.stp");
  for (auto _ : durum) {
    os::touch(dosya);  // So that it is parsed again.
    durum.counters["holes"] = static_cast<double>(katilar(dosya, test::ATOLYE_K).at("").value().delikler.size());
  }
}
BENCHMARK(IkiBinDelik)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::sheetgeom
