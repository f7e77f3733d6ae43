// Two revisions of a large parts list compared, with the impact of the changes.
#include <benchmark/benchmark.h>

#include "documents/fark/fark.h"
#include "support/urun/urun.h"

namespace morvel::fark {
namespace {

/// Groups of 20 items under five sub-assemblies; every `degisen`-th part has another quantity.
test::UrunAgaci urun_yap(int kalem_sayisi, int degisen) {
  test::UrunAgaci urun;
  int sira = 0;
  for (int g = 0; g < kalem_sayisi / 20; ++g) {
    Kalem& grup = urun.montaj(urun.kok(), {.objekt_id = fmt::format("G{}", g), .ad = "Grup", .net_kg = 60});
    for (int i = 0; i < 19; ++i, ++sira) {
      const double miktar = degisen && sira % degisen == 0 ? 3 : 2;
      urun.parca(grup, {.objekt_id = fmt::format("P{}", sira), .ad = "Plaka", .miktar = miktar, .net_kg = 1.5});
    }
  }
  return urun;
}

void Karsilastir(benchmark::State& state) {
  test::UrunAgaci eski = urun_yap(static_cast<int>(state.range(0)), 0);
  test::UrunAgaci yeni = urun_yap(static_cast<int>(state.range(0)), 100);
  for (auto _ : state) {
    const std::vector<FarkSatiri> satirlar = karsilastir(eski.bom, yeni.bom);
    benchmark::DoNotOptimize(fark_ozeti(eski.bom, yeni.bom, satirlar, etki_analizi(eski.bom, yeni.bom, satirlar)));
  }
}
BENCHMARK(Karsilastir)->Arg(5'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::fark
