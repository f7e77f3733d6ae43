// The shop's papers for a large job: work orders with their pages, and the weld log with its audit.
#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "analysis/analiz/analiz.h"
#include "base/os/files.h"
#include "documents/fabtrack/fabtrack.h"
#include "documents/workorder/workorder.h"
#include "support/liste/liste.h"
#include "support/urun/urun.h"

namespace morvel::workorder {
namespace {

constexpr int kGruptakiParcalar = 10;

/// Gives the memory that is free back to the system, so that what is allocated next is fresh from it.
void bellegi_birak() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

Bom urun_yap(int parcalar) {
  test::UrunAgaci urun;
  Kalem* grup = nullptr;
  for (int i = 0; i < parcalar; ++i) {
    if (i % kGruptakiParcalar == 0) grup = &urun.montaj(urun.kok(), {.objekt_id = fmt::format("G{}", i), .ad = "Grup"});
    urun.sac(*grup,
             {.objekt_id = fmt::format("P{}", i), .ad = "Parça", .miktar = 2, .net_kg = 1, .kaplama = "RAL 7016"},
             fmt::format("Sac {} mm - S235JR", 1 + i % 25), 0.05);
  }
  return std::move(urun.bom);
}

void WorkOrdersAndWeldLog(benchmark::State& state) {
  Bom bom = urun_yap(static_cast<int>(state.range(0)));
  const auto profil = test::profil_yap();
  const auto ha = analiz::analiz_et(bom, profil, std::nullopt);
  const auto op = operasyon::operasyon_hesapla(bom, ha, profil, std::nullopt, json::empty_object());
  const os::TempDir klasor;
  const auto belgeler = [&] {
    const auto emirler = is_emirleri(bom, ha, op);
    benchmark::DoNotOptimize(workorder_ozeti(emirler));
    benchmark::DoNotOptimize(workorder_html(emirler, {}, {}));
    const fs::path form = fabtrack::fabtrack_yaz(bom, klasor / "fabtrack.xlsx", "P", {.ha = &ha});
    benchmark::DoNotOptimize(fabtrack::fabtrack_denetle(bom, form));
  };

  // Every round is timed as a job runs, on memory fresh from the system. The allocator would otherwise keep what a
  // round freed for the next, except its largest blocks: the smaller jobs would be timed on memory at hand and only the
  // largest would pay for its own. The largest is timed in a single round, so the first round, which alone creates
  // the form's file and whatever the libraries set up once, is not timed at any size.
  belgeler();
  for (auto _ : state) {
    state.PauseTiming();
    bellegi_birak();
    state.ResumeTiming();
    belgeler();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(WorkOrdersAndWeldLog)->Arg(2'500)->Arg(10'000)->Arg(40'000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::workorder
