// How long a large job takes to nest, by true shape and by box.
#include <benchmark/benchmark.h>

#include <random>

#include "base/os/system.h"
#include "cutting/nesting/nesting.h"
#include "support/dxf/drawings.h"
#include "support/nesting/is.h"

namespace morvel::nesting {
namespace {

// Times nesting_hesapla over two sheet sizes, on jobs built before the clock starts. TrueShape
// gives each part a saved outline, ByBox gives only a width and a length, and both hand the job to
// olc, which holds the timing loop and the counters. Both seed their generator with 1, so every
// run nests the same sizes.
const std::vector<LevhaEbadi> kEbatlar{{1500, 3000}, {2000, 6000}};

// The remainder is taken before the division, so edges run from 50 to 599.9 in steps of 0.1: a
// remainder of 1234 gives 173.4.
double kenar(std::mt19937& rastgele) { return 50 + rastgele() % 5500 / 10.0; }

void olc(benchmark::State& state, const test::KesimIsi& is) {
  for (auto _ : state) {
    const GrupSonucu grup = nesting_hesapla(is.ha, {}, kEbatlar, {.sure_butcesi_sn = 0}).front();
    state.counters["levha"] = static_cast<double>(grup.levhalar.size());
    state.counters["fire"] = grup.fire();
  }
  state.counters["peak_MB"] = static_cast<double>(os::peak_memory()) / 1e6;
}

/// Outlines, and copies of each.
void TrueShape(benchmark::State& state) {
  // The job names its drawings by path, so the folder has to last until olc returns.
  const os::TempDir klasor;
  std::mt19937 rastgele(1);
  test::KesimIsi is;
  for (int no = 0; no < state.range(0); ++no) {
    const double en = kenar(rastgele);
    const double boy = kenar(rastgele);
    const fs::path dosya = klasor / (std::to_string(no) + ".dxf");
    dxffile::save(test::outline(test::ornek_kontur(no, en, boy)), dosya);
    is.sac({.id = std::to_string(no), .en = en, .boy = boy, .adet = static_cast<double>(state.range(1)), .dxf = dosya});
  }
  olc(state, is);
}
// Both cases nest 1000 pieces, 50 parts of 20 or 500 parts of 2, so they differ in how often an
// outline repeats.
BENCHMARK(TrueShape)->Args({50, 20})->Args({500, 2})->Unit(benchmark::kMillisecond);

/// Pieces that all differ.
void ByBox(benchmark::State& state) {
  std::mt19937 rastgele(1);
  test::KesimIsi is;
  for (int no = 0; no < state.range(0); ++no) is.sac({.en = kenar(rastgele), .boy = kenar(rastgele)});
  olc(state, is);
}
BENCHMARK(ByBox)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::nesting
