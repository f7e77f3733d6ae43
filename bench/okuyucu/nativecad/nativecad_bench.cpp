// Reading a large assembly with the files of its parts, and refusing a small one whose tree would be large.
#include <benchmark/benchmark.h>

#include <random>

#include "base/os/files.h"
#include "base/os/system.h"
#include "okuyucu/nativecad/nativecad.h"
#include "support/kaynak/kaynak.h"

namespace morvel::nativecad {
namespace {

/// A file of 141,770 bytes whose component tree is 12 MB of empty elements, some 530 MB as a tree: refused in memory
/// of the order of what the file may unpack to. First, so that the peak is its own.
void AgacBombasi(benchmark::State& durum) {
  const os::TempDir klasor;
  std::string bos_ogeler;
  for (int i = 0; i < 3'000'000; ++i) bos_ogeler += "<x/>";
  std::string dosya = test::cad_agaci(test::cad_modeli("A", "Assembly", test::cad_ornekleri("P")) +
                                      test::cad_modeli("P", "Part") + bos_ogeler);
  bos_ogeler = {};
  dosya.resize(std::max<std::size_t>(dosya.size(), 141'770), ' ');
  os::write_file(klasor / "A.sldasm", dosya);
  for (auto _ : durum) {
    try {
      nativecad_oku(klasor / "A.sldasm");
      durum.SkipWithError("the tree was read");
    } catch (const NativecadHatasi&) {
    }
  }
  durum.counters["peak_MB"] = static_cast<double>(os::peak_memory()) / 1e6;
}
BENCHMARK(AgacBombasi)->Unit(benchmark::kMillisecond);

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
