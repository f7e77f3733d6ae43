// The sheet of a perforated plate, 3 mm thick with a grid of 8 mm holes, as shops cut it by the thousand, drawn as the
// user draws it, through the worker. It should grow about as the holes do: 1,000 holes within 5 s and three times the
// time of 500, 2,000 within six times the time of 500, and 4,000 within 20 s. The worker's peak memory is given beside
// it, as the kernel's work is done there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cad/drawing/kovexdraft/kovexdraft.h"
#include "support/cad/cad.h"

namespace morvel::kovexdraft {
namespace {

constexpr double ARALIK_MM = 12;

/// The holes in rows twice as long as the plate is wide.
TopoDS_Shape delikli_sac(std::int64_t delik) {
  const auto sutun = static_cast<std::int64_t>(std::ceil(std::sqrt(2.0 * static_cast<double>(delik))));
  const std::int64_t satir = (delik + sutun - 1) / sutun;
  std::string sekiller =
      fmt::format(R"({{"t": "dikdortgen", "a": [0, 0], "b": [{}, {}]}})", ARALIK_MM * static_cast<double>(sutun) + 20,
                  ARALIK_MM * static_cast<double>(satir) + 20);
  for (std::int64_t i = 0; i < delik; ++i) {
    sekiller +=
        fmt::format(R"(, {{"t": "daire", "c": [{}, {}], "r": 4}})", 16 + ARALIK_MM * static_cast<double>(i % sutun),
                    16 + ARALIK_MM * static_cast<double>(i / sutun));
  }
  return test::govde_kur(test::eskiz("e", sekiller) + R"(, {"tur": "ekstruzyon", "eskiz": "e", "mesafe": 3})");
}

/// The highest peak memory of this process's children so far, in bytes, as Linux keeps it for each; 0 elsewhere.
double cocuklarin_tepesi() {
  std::error_code hata;
  double tepe = 0;
  for (const auto& is_parcacigi : std::filesystem::directory_iterator("/proc/self/task", hata)) {
    std::ifstream cocuklar(is_parcacigi.path() / "children");
    for (int pid = 0; cocuklar >> pid;) {
      std::ifstream durum("/proc/" + std::to_string(pid) + "/status");
      for (std::string satir; std::getline(durum, satir);) {
        if (!satir.starts_with("VmHWM:")) continue;
        double kb = 0;
        std::istringstream(satir.substr(6)) >> kb;
        tepe = std::max(tepe, kb * 1024);
      }
    }
  }
  return tepe;
}

void PerforatedPlate_Sheet(benchmark::State& durum) {
  const TopoDS_Shape govde = delikli_sac(durum.range(0));
  for (auto _ : durum) benchmark::DoNotOptimize(sayfa(govde));
  durum.counters["worker_peak_MB"] = cocuklarin_tepesi() / 1e6;
}
BENCHMARK(PerforatedPlate_Sheet)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::kovexdraft
