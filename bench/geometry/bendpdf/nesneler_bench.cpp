// Clustering a crowded drawing page.
#include <benchmark/benchmark.h>

#include <random>

#include "geometry/bendpdf/nesneler.h"

namespace morvel::bendpdf {
namespace {

/// 20,000 short strokes in a square of the given side: an A3 page, or one dense view.
void YirmiBinCizgi(benchmark::State& durum) {
  std::mt19937 zar(1);
  std::uniform_real_distribution<double> yer(0, static_cast<double>(durum.range(0)));
  std::vector<SayfaNesnesi> cizgiler(20'000);
  Kume hepsi;
  for (SayfaNesnesi& cizgi : cizgiler) {
    cizgi = {.x0 = yer(zar), .top = yer(zar)};
    cizgi.x1 = cizgi.x0 + 10;
    cizgi.bottom = cizgi.top + 5;
    hepsi.push_back(&cizgi);
  }
  for (auto _ : durum) benchmark::DoNotOptimize(kumele(hepsi, 8));
}
BENCHMARK(YirmiBinCizgi)->Arg(1000)->Arg(250)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::bendpdf
