// Reading a large assembly with the files of its parts.
#include <benchmark/benchmark.h>

#include <random>

#include "base/os/files.h"
#include "okuyucu/nativecad/nativecad.h"
#include "support/kaynak/kaynak.h"

namespace morvel::nativecad {
namespace {

/// 2,000 different parts, each file with 20 kB of geometry that is checked but not kept.
void IkiBinBilesen(benchmark::State& durum) {
  const os::TempDir klasor;
  std::mt19937 zar(1);
  std::string geometri(20'000, 0);
  for (char& bayt : geometri) bayt = static_cast<char>(zar() % 16);
  const std::string parca =
      test::cad_bolumu("Contents", geometri) + test::cad_ozellikleri({{"Material", "S355"}, {"Weight", "1,5"}});

  std::string modeller, ornekler;
  for (int i = 0; i < 2000; ++i) {
    const std::string ad = "P" + std::to_string(i);
    os::write_file(klasor / (ad + ".sldprt"), parca);
    modeller += test::cad_modeli(ad, "Part", "", "0 0 0 0.2 0.1 0.003");
    ornekler += test::cad_ornekleri(ad, 2);
  }
  os::write_file(klasor / "A.sldasm", test::cad_agaci(test::cad_modeli("A", "Assembly", ornekler) + modeller));
  for (auto _ : durum) benchmark::DoNotOptimize(nativecad_oku(klasor / "A.sldasm"));
}
BENCHMARK(IkiBinBilesen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::nativecad
