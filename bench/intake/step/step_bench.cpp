// The entity table against the kernel's parser, and its memory.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "base/os/files.h"
#include "base/os/system.h"
#include "intake/step/varliklar.h"
#include "support/common/samples.h"
#include "support/stepfile/stepfile.h"

namespace morvel::step {
namespace {

/// Runs first: the peak memory of a process never falls.
void BuyukDosya(benchmark::State& durum) {
  constexpr std::size_t BOYUT = 50'000'000;
  const os::TempDir dizin;
  os::OutputFile dosya(dizin / "buyuk.stp");
  // Each turn writes two entities, so the number advances by two. The loop checks the size before
  // each pair, so the file may end slightly above BOYUT.
  for (std::size_t no = 1, yazilan = 0; yazilan < BOYUT; no += 2) {
    // The number also serves as the x coordinate, so no two points are equal: no = 7 gives #7 at
    // 7.125 and #8 referring to #7.
    const std::string satirlar =
        fmt::format("#{0}=CARTESIAN_POINT('',({0}.125,-17.5,0.));\n#{1}=VERTEX_POINT('',#{0});\n", no, no + 1);
    dosya.write(satirlar);
    yazilan += satirlar.size();
  }
  dosya.close();

  // Taken after the file is written, so that what the writing used is not charged to the reader.
  // The peak cannot fall, so the unsigned difference below cannot wrap: a rise of 100 MB gives 2
  // per byte.
  const std::uint64_t onceki = os::peak_memory();
  for (auto _ : durum) benchmark::DoNotOptimize(varliklar_oku(dizin / "buyuk.stp"));
  durum.counters["memory_per_file_byte"] = static_cast<double>(os::peak_memory() - onceki) / BOYUT;
}
BENCHMARK(BuyukDosya)->Iterations(1)->Unit(benchmark::kMillisecond);

void OrnekParcalar(benchmark::State& durum, void (*oku)(const fs::path&)) {
  if (!test::has_samples()) return durum.SkipWithError("MORVEL_SAMPLES is not set");
  const std::vector<fs::path> dosyalar = test::sample_files("shredder", ".step");
  // Grows by every file in every round, since the rate is worked out from the total.
  std::int64_t bayt = 0;
  for (auto _ : durum) {
    for (const fs::path& dosya : dosyalar) {
      oku(dosya);
      bayt += static_cast<std::int64_t>(fs::file_size(dosya));
    }
  }
  durum.SetBytesProcessed(bayt);
}
BENCHMARK_CAPTURE(OrnekParcalar, tablo, [](const fs::path& dosya) {
  varliklar_oku(dosya);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OrnekParcalar, cekirdek, [](const fs::path& dosya) {
  test::cekirdekle_oku(dosya, /*aktar=*/false);
})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::step
