// How fast DXF text is read and written.
#include <benchmark/benchmark.h>

#include "base/os/files.h"
#include "formats/dxffile/dxffile.h"
#include "support/common/samples.h"

namespace morvel::dxffile {
namespace {

Document nested_sheet() {
  Document document;
  for (int i = 0; i < 10'000; ++i) {
    const int row = i / 100;
    const Vec2 place{i % 100 * 30.1, row * 15.3};
    document.add(Line{place, place + Vec2{25.7, 0}}, "PARCA");
    document.add(Arc{place, 4.2, 0, 90}, "PARCA");
    document.add_polyline(Box2{place, place + Vec2{7, 7}}.corners(), true, "DELIK");
  }
  return document;
}

void read_all(benchmark::State& state, const std::vector<std::string>& files) {
  std::int64_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& file : files) {
      benchmark::DoNotOptimize(parse(file));
      bytes += std::ssize(file);
    }
  }
  state.SetBytesProcessed(bytes);
}

void ReadSheet(benchmark::State& state) { read_all(state, {serialize(nested_sheet())}); }
BENCHMARK(ReadSheet)->Unit(benchmark::kMillisecond);

void ReadSamples(benchmark::State& state) {
  if (!test::has_samples()) return state.SkipWithError("MORVEL_SAMPLES is not set");
  std::vector<std::string> files;
  for (const auto& file : test::sample_files("shredder", ".dxf")) files.push_back(os::read_file(file));
  read_all(state, files);
}
BENCHMARK(ReadSamples)->Unit(benchmark::kMillisecond);

void WriteSheet(benchmark::State& state) {
  const Document document = nested_sheet();
  std::int64_t bytes = 0;
  for (auto _ : state) bytes += std::ssize(serialize(document));
  state.SetBytesProcessed(bytes);
}
BENCHMARK(WriteSheet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::dxffile
