// How fast DXF text is read and written.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "base/error.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "formats/dxffile/dxffile.h"
#include "support/common/samples.h"

namespace morvel::dxffile {
namespace {

// Measures the reading and writing of DXF text in bytes per second, and the handling of blocks
// nested so deep that their copies multiply. The drawing built here is serialized before the clock
// starts for ReadSheet, while WriteSheet times the serializing itself. ReadSheet and ReadSamples
// share read_all, which parses texts already in memory, so no disk access is timed.
// BillionPlacedCircles writes its DXF by hand and counts a refusal as a normal end.
Document nested_sheet() {
  Document document;
  for (int i = 0; i < 10'000; ++i) {
    const int row = i / 100;
    // A hundred places to a row: i = 250 falls in row 2, column 50, at (1505, 30.6).
    const Vec2 place{i % 100 * 30.1, row * 15.3};
    document.add(Line{place, place + Vec2{25.7, 0}}, "PARCA");
    document.add(Arc{place, 4.2, 0, 90}, "PARCA");
    document.add_polyline(Box2{place, place + Vec2{7, 7}}.corners(), true, "DELIK");
  }
  return document;
}

void read_all(benchmark::State& state, const std::vector<std::string>& files) {
  // Summed over all rounds, because SetBytesProcessed expects the total and divides it by the time
  // itself.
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

/// Nine levels of blocks, each placing the one below ten times: a kilobyte of DXF that places 10^9 circles, refused
/// by the memory its copies take.
void BillionPlacedCircles(benchmark::State& state) {
  std::string blocks = "  0\r\nBLOCK\r\n  2\r\nB0\r\n  0\r\nCIRCLE\r\n 40\r\n1\r\n  0\r\nENDBLK\r\n";
  for (int level = 1; level <= 9; ++level) {
    // Each level multiplies the count by ten: B1 places 10 circles, B2 places 100, and B9 reaches
    // 10^9. A block refers only to the one written just before it.
    blocks += fmt::format("  0\r\nBLOCK\r\n  2\r\nB{}\r\n", level);
    for (int copy = 0; copy < 10; ++copy)
      blocks += fmt::format("  0\r\nINSERT\r\n  2\r\nB{}\r\n 10\r\n{}\r\n", level - 1, copy * 3);
    blocks += "  0\r\nENDBLK\r\n";
  }
  const std::string file = "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n" + blocks +
                           "  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nINSERT\r\n  2\r\nB9\r\n"
                           "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  for (auto _ : state) {
    // Only InvalidValue is swallowed, so the time up to the refusal is what gets reported. Another
    // exception would still end the run.
    try {
      benchmark::DoNotOptimize(placed_model_space(parse(file)));
    } catch (const InvalidValue&) {
    }
  }
  state.counters["peak_MB"] = os::peak_memory() / 1e6;
}
BENCHMARK(BillionPlacedCircles)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace morvel::dxffile
