// The checks of a sheet crowded with round parts.
#include <benchmark/benchmark.h>

#include "cutting/cutverify/cutverify.h"
#include "support/nesting/is.h"

namespace morvel::cutverify {
namespace {

void ThousandDiscs(benchmark::State& state) {
  // Staggered rows, so that the boxes of neighbours overlap.
  std::vector<CizilenParca> parcalar;
  for (int sira = 0; sira < 1000; ++sira) {
    const int satir = sira / 25;
    const Vec2 kose{10.0 + sira % 25 * 58 + satir % 2 * 29, 10 + satir * 50.3};
    CizilenParca& parca =
        parcalar.emplace_back(CizilenParca{.dis = test::ornek_kontur(2, 50, 50), .etiket_atla = true});
    for (Vec2& nokta : parca.dis) nokta += kose;
  }
  for (auto _ : state) {
    if (!levha_dogrula({.en = 1500, .boy = 3000}, parcalar, 10, 8, 5, "", 1).empty()) state.SkipWithError("findings");
  }
}
BENCHMARK(ThousandDiscs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::cutverify
