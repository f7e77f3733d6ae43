// The report and its workbook for a large parts list, nested by box.
#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <memory>

#include "base/os/files.h"
#include "base/os/system.h"
#include "documents/rapor/rapor.h"
#include "support/liste/liste.h"
#include "support/urun/urun.h"

namespace morvel::rapor {
namespace {

/// Welded groups of 20 items: the group, six plates and two bars with their material, and three bolts.
test::UrunAgaci urun_yap(int kalem_sayisi) {
  test::UrunAgaci urun;
  for (int sira = 0; sira < kalem_sayisi / 20; ++sira) {
    Kalem& grup = urun.montaj(urun.kok(), {.objekt_id = fmt::format("G{}", sira), .ad = "Grup", .net_kg = 60});
    for (int i = 0; i < 6; ++i) {
      const double en = 100 + (sira * 7 + i * 31) % 300;
      urun.sac(grup, {.objekt_id = fmt::format("P{}-{}", sira, i), .ad = "Plaka", .miktar = 2, .ebat_mm = {{en, 400}}},
               fmt::format("Sac {} mm - S235JR", 3 + i), en * 400 / 1e6, (3 + i) * 7.85);
    }
    for (int i = 0; i < 2; ++i) {
      urun.cubuk(grup, {.objekt_id = fmt::format("L{}-{}", sira, i), .ad = "Lama"}, "Lama 40x10 mm - S235JR",
                 300 + sira % 900, 3.14);
    }
    for (int i = 0; i < 3; ++i) {
      urun.satinalma(grup,
                     {.objekt_id = fmt::format("C{}-{}", sira, i), .ad = "Cıvata ISO 4017 M12x40 8.8", .miktar = 8});
    }
  }
  return urun;
}

/// Gives the memory that is free back to the system, so that what is allocated next is fresh from it.
void bellegi_birak() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

/// The list is the report's input, so it is made and let go outside the time measured. Every report is timed as a job
/// makes it, on memory fresh from the system: the allocator would otherwise keep what a report freed for the next,
/// except its largest blocks, so that only the largest list paid for its own memory. The first report, which alone
/// sets up what the libraries set up once, is not timed, and two seconds of each size, where half a second gave the
/// largest one or two reports, keep a moment's load on the machine from deciding the fit.
void RaporVeKitap(benchmark::State& state) {
  const os::TempDir klasor;
  const profil::Profil profil = test::profil_yap();
  const RaporSecenekleri secenekler{.ayarlar = json::parse(R"({"nesting_ayarlari": {"sekil": false}})")};
  {
    test::UrunAgaci urun = urun_yap(static_cast<int>(state.range(0)));
    rapor_yaz(urun.bom, profil, klasor / "rapor.xlsx", klasor.path(), secenekler);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto urun = std::make_unique<test::UrunAgaci>(urun_yap(static_cast<int>(state.range(0))));
    bellegi_birak();
    state.ResumeTiming();
    rapor_yaz(urun->bom, profil, klasor / "rapor.xlsx", klasor.path(), secenekler);
    state.PauseTiming();
    urun.reset();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = static_cast<double>(os::peak_memory()) / 1e6;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(RaporVeKitap)->Arg(5'000)->Arg(10'000)->Arg(20'000)->MinTime(2)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::rapor
