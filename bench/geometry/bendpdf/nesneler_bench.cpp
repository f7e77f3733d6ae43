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

/// The most strokes a drawing page may hold, laid so that every stroke crosses one x of every other: rules across an
/// A3 page one above the other (0), rules down it one beside the other (1), and short strokes heaped in one spot (2).
void IkiYuzBinCizgi(benchmark::State& durum) {
  constexpr std::size_t ADET = 200'000;
  std::vector<SayfaNesnesi> cizgiler(ADET);
  Kume hepsi;
  for (std::size_t i = 0; i < ADET; ++i) {
    const double adim = 1100.0 * static_cast<double>(i) / ADET;
    SayfaNesnesi& cizgi = cizgiler[i];
    switch (durum.range(0)) {
      case 0:
        cizgi = {.x0 = 10, .top = adim, .x1 = 1180, .bottom = adim};
        break;
      case 1:
        cizgi = {.x0 = adim, .top = 10, .x1 = adim, .bottom = 830};
        break;
      default:
        cizgi = {.x0 = adim / 100, .top = adim / 100, .x1 = adim / 100 + 5, .bottom = adim / 100 + 5};
    }
    hepsi.push_back(&cizgi);
  }
  for (auto _ : durum) benchmark::DoNotOptimize(kumele(hepsi, 8));
}
BENCHMARK(IkiYuzBinCizgi)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::bendpdf
