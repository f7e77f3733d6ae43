// A perforated plate, 3 mm thick with a grid of 8 mm holes, written as STL. Its two faces of many holes are the
// mesher's work: they should cost about what their holes do, 1,000 holes within 3 s and 200 MB of peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "base/os/files.h"
#include "cad/exchange/kovexformats/kovexformats.h"
#include "support/cad/cad.h"

namespace morvel::kovexformats {
namespace {

constexpr double ARALIK_MM = 10;
constexpr std::int64_t SUTUN = 40;

TopoDS_Shape delikli_sac(std::int64_t delik) {
  const std::int64_t satir = (delik + SUTUN - 1) / SUTUN;
  std::string sekiller =
      fmt::format(R"({{"t": "dikdortgen", "a": [0, 0], "b": [{}, {}]}})", ARALIK_MM * static_cast<double>(SUTUN + 1),
                  ARALIK_MM * static_cast<double>(satir + 1));
  for (std::int64_t i = 0; i < delik; ++i) {
    sekiller +=
        fmt::format(R"(, {{"t": "daire", "c": [{}, {}], "r": 4}})", ARALIK_MM * static_cast<double>(1 + i % SUTUN),
                    ARALIK_MM * static_cast<double>(1 + i / SUTUN));
  }
  return test::govde_kur(test::eskiz("e", sekiller) + R"(, {"tur": "ekstruzyon", "eskiz": "e", "mesafe": 3})");
}

void PerforatedPlate_Stl(benchmark::State& durum) {
  const TopoDS_Shape govde = delikli_sac(durum.range(0));
  const os::TempDir dizin;
  for (auto _ : durum) benchmark::DoNotOptimize(disa_aktar(govde, dizin / "sac.stl", {.bicim = "stl"}));
  rusage kullanim{};
  getrusage(RUSAGE_SELF, &kullanim);
  durum.counters["peak_MB"] = static_cast<double>(kullanim.ru_maxrss) / 1e3;
}
BENCHMARK(PerforatedPlate_Stl)->Arg(250)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::kovexformats
