// The program from its start to its last file, each time with an empty data directory and so without caches.
#include <benchmark/benchmark.h>

#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "support/common/samples.h"

namespace morvel {
namespace {

void calistir(benchmark::State& state, const std::vector<std::string>& argumanlar) {
  for (auto _ : state) {
    const os::TempDir klasor;
    const os::RunResult sonuc = os::run(
        {os::sibling_program("morvel"), argumanlar, klasor.path(), {{"PELMORA_VERI", os::to_text(klasor / "veri")}}});
    if (!sonuc.succeeded()) return state.SkipWithError(sonuc.err.c_str());
  }
}

void Surum(benchmark::State& state) { calistir(state, {"--version"}); }
BENCHMARK(Surum)->UseRealTime()->Unit(benchmark::kMillisecond);

void ParcalayiciIsi(benchmark::State& state) {
  if (!test::has_samples()) return state.SkipWithError("MORVEL_SAMPLES is not set");
  const fs::path is = os::resolve(test::sample("shredder"));
  calistir(state, {"analiz", os::to_text(is / "parts-list.xlsx"), "--profil", os::to_text(is / "profile.json")});
}
BENCHMARK(ParcalayiciIsi)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel
