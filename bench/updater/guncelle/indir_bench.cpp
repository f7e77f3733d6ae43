// A download over TLS from loopback. The peak memory must not depend on the size of the file.
#include <benchmark/benchmark.h>

#include "base/digest.h"
#include "base/os/system.h"
#include "support/server/server.h"
#include "updater/guncelle/guncelle.h"

namespace morvel::guncelle {
namespace {

// Times fetching a generated file from a local HTTPS server into a temporary folder, with the
// SHA-256 it is given worked out beforehand. The body is never held whole here: one block of a
// megabyte is hashed and sent repeatedly.
constexpr std::size_t kMegabyte = 1'000'000;

void Indir(benchmark::State& state) {
  const std::string blok(kMegabyte, 'x');
  const std::size_t boy = state.range(0) * kMegabyte;
  digest::Sha256 ozet;
  for (std::size_t yazilan = 0; yazilan < boy; yazilan += blok.size()) ozet.update(blok);

  const auto yanitla = [&](const httplib::Request&, httplib::Response& yanit) {
    // Offset and length can be ignored because the size is a whole number of identical blocks: 5
    // MB is five writes.
    yanit.set_content_provider(
        boy, "application/octet-stream",
        [&](std::size_t, std::size_t, httplib::DataSink& cikis) { return cikis.write(blok.data(), blok.size()); });
  };
  const test::Server sunucu(yanitla, test::Server::Scheme::kHttps);
  const Ortam ortam{.izinli_onek = sunucu.url(), .ca_dosyasi = sunucu.ca_file()};
  const os::TempDir klasor;
  for (auto _ : state) indir(sunucu.url("/Morvel.dmg"), ozet.hex(), klasor.path(), {}, {}, ortam);

  state.SetBytesProcessed(state.iterations() * boy);
  state.counters["peak_MB"] = static_cast<double>(os::peak_memory()) / kMegabyte;
}
// The small size runs first, since a process's peak memory never falls again.
BENCHMARK(Indir)->Arg(5)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::guncelle
