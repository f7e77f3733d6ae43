// The program from its start to its last file, each time with an empty data directory and so without caches.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "support/common/samples.h"

namespace morvel {
namespace {

/// The status of a run that wrote everything but whose cutting check found errors. The run is measured all the same:
/// a sample job may well hold parts that a shop would have to look at again.
constexpr int kKesimHatali = 3;

/// The exit status of the last run.
int calistir(benchmark::State& state, const std::vector<std::string>& argumanlar) {
  int cikis = 0;
  for (auto _ : state) {
    const os::TempDir klasor;
    const os::RunResult sonuc = os::run(
        {os::sibling_program("morvel"), argumanlar, klasor.path(), {{"PELMORA_VERI", os::to_text(klasor / "veri")}}});
    const bool tamam =
        sonuc.outcome == os::Outcome::kExited && (sonuc.exit_code == 0 || sonuc.exit_code == kKesimHatali);
    if (!tamam) {
      const std::string neden = fmt::format("exit {}: {}", sonuc.exit_code, sonuc.err);
      state.SkipWithError(neden.c_str());
      return sonuc.exit_code;
    }
    cikis = sonuc.exit_code;
  }
  return cikis;
}

void Surum(benchmark::State& state) { calistir(state, {"--version"}); }
BENCHMARK(Surum)->UseRealTime()->Unit(benchmark::kMillisecond);

void ParcalayiciIsi(benchmark::State& state) {
  if (!test::has_samples()) return state.SkipWithError("MORVEL_SAMPLES is not set");
  const fs::path is = os::resolve(test::sample("shredder"));
  const int cikis =
      calistir(state, {"analiz", os::to_text(is / "parts-list.xlsx"), "--profil", os::to_text(is / "profile.json")});
  state.counters["exit"] = cikis;
}
BENCHMARK(ParcalayiciIsi)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel
