// An STL file of triangles that share no edge, imported as the user imports it, through the worker. Sewing must not
// compare them pair by pair: at the import limit the file is imported within 10 s.
#include <benchmark/benchmark.h>

#include "base/os/files.h"
#include "cad/exchange/kovexformats/kovexformats.h"

namespace morvel::kovexformats {
namespace {

/// Binary STL: an 80-byte header, the count, then per triangle a normal, three corners and two spare bytes.
std::string ayri_ucgenler(std::size_t adet) {
  std::string stl(80, ' ');
  const auto ekle = [&](auto deger) { stl.append(reinterpret_cast<const char*>(&deger), sizeof deger); };
  ekle(static_cast<std::uint32_t>(adet));
  for (std::size_t i = 0; i < adet; ++i) {
    const float x = static_cast<float>(i % 300) * 3, y = static_cast<float>(i / 300) * 3;
    for (const float f : {0.F, 0.F, 1.F, x, y, 0.F, x + 1, y, 0.F, x, y + 1, 0.F}) ekle(f);
    ekle(std::uint16_t{0});
  }
  return stl;
}

void UnconnectedStl(benchmark::State& durum) {
  const os::TempDir dizin;
  const fs::path yol = dizin / "ayri.stl";
  os::write_file(yol, ayri_ucgenler(static_cast<std::size_t>(durum.range(0))));
  for (auto _ : durum) benchmark::DoNotOptimize(ice_oku(yol));
}
BENCHMARK(UnconnectedStl)
    ->Arg(15000)
    ->Arg(STL_UCGEN_SINIRI)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::kovexformats
