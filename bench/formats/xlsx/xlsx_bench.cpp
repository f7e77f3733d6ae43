// A parts list of 100,000 rows and ten columns, written and read back.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "base/os/files.h"
#include "base/os/system.h"
#include "formats/xlsx/xlsx.h"

namespace morvel::xlsx {
namespace {

constexpr int kRows = 100'000;

void write_parts_list(const fs::path& file) {
  Workbook book;
  Worksheet& sheet = book.add_sheet("Parçalar");
  for (int row = 1; row <= kRows; ++row) {
    sheet.set_row(row, Row{row, row % 6, fmt::format("P-{:06}", row), fmt::format("Bağlantı sacı {}", row % 5000),
                           "S355JR", row % 40, "adet", row * 0.037, 100 + row % 1400, 50.5 + row % 900});
  }
  sheet.restyle_range({{1, 8}, {kRows, 8}}, {.number_format = "0.###"});
  book.save(file);
}

void report_peak_memory(benchmark::State& state) { state.counters["peak_MB"] = os::peak_memory() / 1e6; }

void WriteWorkbook(benchmark::State& state) {
  const os::TempDir dir;
  for (auto _ : state) write_parts_list(dir / "a.xlsx");
  report_peak_memory(state);
}
BENCHMARK(WriteWorkbook)->Unit(benchmark::kMillisecond);

void ReadWorkbook(benchmark::State& state) {
  const os::TempDir dir;
  write_parts_list(dir / "a.xlsx");
  for (auto _ : state) benchmark::DoNotOptimize(read(dir / "a.xlsx"));
  report_peak_memory(state);
}
BENCHMARK(ReadWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::xlsx
