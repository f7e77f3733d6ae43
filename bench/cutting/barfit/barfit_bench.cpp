// Bars of one section for many cut lengths, as a long list of frames gives them, first from stock and then bought.
#include <benchmark/benchmark.h>

#include <random>

#include "cutting/barfit/barfit.h"
#include "support/nesting/is.h"

namespace morvel::barfit {
namespace {

void BirKesitteCokBoy(benchmark::State& state) {
  std::mt19937 rastgele(11);
  test::KesimIsi is;
  for (int no = 0; no < state.range(0); ++no) {
    is.kesim({.id = "P" + std::to_string(no),
              .boy = 50.0 + static_cast<double>(rastgele() % 5900),
              .adet = 1.0 + static_cast<double>(rastgele() % 4)});
  }
  const std::vector<StokCubukKaydi> stok{{.kesit = "40x40x3", .boy = 6000, .adet = 200},
                                         {.kesit = "40x40x3", .boy = 1500, .adet = 300, .artik = true}};
  for (auto _ : state) {
    const std::vector<GrupNest> gruplar = barfit_hesapla(is.ha, stok);
    state.counters["bars"] = static_cast<double>(gruplar.at(0).cubuklar.size());
  }
}
BENCHMARK(BirKesitteCokBoy)->Arg(5'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::barfit
