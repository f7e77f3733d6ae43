// The program from its start to its last file: with an empty data directory and so without caches, or again in the
// data directory of a run before.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <optional>

#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "support/common/samples.h"

namespace morvel {
namespace {

/// The status of a run that wrote everything but whose cutting check found errors. The run is measured all the same:
/// a sample job may well hold parts that a shop would have to look at again.
constexpr int kKesimHatali = 3;

/// One run in `klasor`, with its data directory there; nullopt where it failed, which is the benchmark's error.
std::optional<int> bir_kez(benchmark::State& state, const std::vector<std::string>& argumanlar,
                           const fs::path& klasor) {
  const os::RunResult sonuc =
      os::run({os::sibling_program("morvel"), argumanlar, klasor, {{"PELMORA_VERI", os::to_text(klasor / "veri")}}});
  if (sonuc.outcome == os::Outcome::kExited && (sonuc.exit_code == 0 || sonuc.exit_code == kKesimHatali)) {
    return sonuc.exit_code;
  }
  const std::string neden = fmt::format("exit {}: {}", sonuc.exit_code, sonuc.err);
  state.SkipWithError(neden.c_str());
  return std::nullopt;
}

/// The exit status of the last run, each in an empty data directory.
int calistir(benchmark::State& state, const std::vector<std::string>& argumanlar) {
  int cikis = 0;
  for (auto _ : state) {
    const os::TempDir klasor;
    const std::optional<int> sonuc = bir_kez(state, argumanlar, klasor.path());
    if (!sonuc) return -1;
    cikis = *sonuc;
  }
  return cikis;
}

/// The same, again and again in one data directory after a first run, as a shop runs a job it has seen: the STEP
/// and drawing caches are warm.
int yeniden_calistir(benchmark::State& state, const std::vector<std::string>& argumanlar) {
  const os::TempDir klasor;
  std::optional<int> cikis = bir_kez(state, argumanlar, klasor.path());
  for (auto _ : state) {
    if (!cikis) return -1;
    cikis = bir_kez(state, argumanlar, klasor.path());
  }
  return cikis.value_or(-1);
}

void Surum(benchmark::State& state) { calistir(state, {"--version"}); }
BENCHMARK(Surum)->UseRealTime()->Unit(benchmark::kMillisecond);

std::vector<std::string> parcalayici_isi() {
  const fs::path is = os::resolve(test::sample("shredder"));
  return {"analiz", os::to_text(is / "parts-list.xlsx"), "--profil", os::to_text(is / "profile.json")};
}

void ParcalayiciIsi(benchmark::State& state) {
  if (!test::has_samples()) return state.SkipWithError("MORVEL_SAMPLES is not set");
  state.counters["exit"] = calistir(state, parcalayici_isi());
}
BENCHMARK(ParcalayiciIsi)->UseRealTime()->Unit(benchmark::kMillisecond);

void ParcalayiciIsiYeniden(benchmark::State& state) {
  if (!test::has_samples()) return state.SkipWithError("MORVEL_SAMPLES is not set");
  state.counters["exit"] = yeniden_calistir(state, parcalayici_isi());
}
BENCHMARK(ParcalayiciIsiYeniden)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel
