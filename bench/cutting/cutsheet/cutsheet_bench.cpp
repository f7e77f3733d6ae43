// A whole run: drawing, checks, audit, catalogue and flat patterns.
#include <benchmark/benchmark.h>

#include "base/os/system.h"
#include "cutting/cutsheet/cutsheet.h"
#include "cutting/nesting/nesting.h"
#include "support/dxf/drawings.h"
#include "support/liste/liste.h"
#include "support/nesting/is.h"

namespace morvel::cutsheet {
namespace {

// Times cutsheet_uret on a nest of fifty different parts, twenty pieces of each. With the clock
// stopped, each round draws the parts into its own temporary folder, collects them in a job and
// nests that job. The clock then runs for the cut sheet output, which takes both the nesting
// results and the job's list of parts. The error count comes from the last round, and the peak
// memory is read once after the loop.
void ThousandPiecesOfFiftyParts(benchmark::State& state) {
  const auto profil = test::profil_yap();
  for (auto _ : state) {
    state.PauseTiming();
    const os::TempDir klasor;  // New files each time, or the caches would answer.
    test::KesimIsi is;
    for (int sira = 0; sira < 50; ++sira) {
      const double en = 150 + 5 * sira;
      // Every third part is square: sira 2 gives 160 x 160, while sira 3 gives 165 x 221.
      const double boy = sira % 3 == 2 ? en : 200 + 7 * sira;
      dxffile::Document cizim = test::outline(test::ornek_kontur(sira, en, boy));
      for (int delik = 0; delik < 4; ++delik) cizim.add(dxffile::Circle{{en * (0.35 + 0.1 * delik), boy * 0.2}, 4});
      const fs::path dosya = klasor / (std::to_string(sira) + ".dxf");
      dxffile::save(cizim, dosya);
      is.sac({.id = "P-" + std::to_string(sira), .en = en, .boy = boy, .adet = 20, .dxf = dosya});
    }
    const auto sonuclar =
        nesting::nesting_hesapla(is.ha, {}, std::vector<LevhaEbadi>{{1500, 3000}}, {.deneme_sayisi = 1});
    state.ResumeTiming();

    const KesimCiktisi cikti =
        cutsheet_uret(sonuclar, is.ha.sac_parcalar, profil, {}, klasor / "cikti", "İş", {.dwg = false});
    state.counters["errors"] = cutverify::ozet(cikti.kontrol).hata;
  }
  state.counters["peak_MB"] = static_cast<double>(os::peak_memory()) / 1e6;
}
BENCHMARK(ThousandPiecesOfFiftyParts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::cutsheet
