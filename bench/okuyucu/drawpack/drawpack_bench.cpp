// Reading a large drawing package for the first time.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "okuyucu/drawpack/drawpack.h"
#include "support/kaynak/kaynak.h"

namespace morvel::drawpack {
namespace {

/// A main drawing, 13 assemblies and 22 plates in each. Nearly all the time is that of the child processes.
void UcYuzCizim(benchmark::State& durum) {
  const os::TempDir klasor;
  const auto ciz = [&](const std::string& id, const std::vector<std::string>& liste) {
    const char* tur = liste.empty() ? "PART 1 kg" : "ASSEM 22 kg";
    return test::paket_cizimi({"X " + id + " A", tur, "S355 PLT_6MM", liste}).save(klasor / (id + "_A.pdf"));
  };
  std::vector<std::string> montajlar;
  for (int i = 1; i <= 13; ++i) {
    std::vector<std::string> parcalar;
    for (int j = 1; j <= 22; ++j) {
      ciz(fmt::format("PL{}-{}", i, j), {});
      parcalar.push_back(fmt::format("{1} PL{0}-{1} A PLATE 1 kg 1", i, j));
    }
    ciz(fmt::format("AS{}", i), parcalar);
    montajlar.push_back(fmt::format("{0} AS{0} A SUB 22 kg 1", i));
  }
  const fs::path ana = ciz("TOP", montajlar);
  for (auto _ : durum) durum.counters["kalem"] = static_cast<double>(paket_oku(ana, {}).kalemler.size());
}
BENCHMARK(UcYuzCizim)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::drawpack
