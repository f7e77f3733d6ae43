// A parts list of 100,000 rows and ten columns, written and read back.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "base/error.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "formats/xlsx/xlsx.h"
#include "formats/zip/zip.h"

namespace morvel::xlsx {
namespace {

// Measures writing a large parts list to a workbook, reading it back, and reading a sheet that
// unpacks to far more than its file size. write_parts_list is the timed work in WriteWorkbook but
// only preparation in ReadWorkbook, where it runs once before the loop. SheetOfSpaces reads a
// workbook packed by hand from zip entries. Each benchmark ends by reporting the peak memory of
// the whole process, so a figure can stem from a benchmark that ran earlier.
constexpr int kRows = 100'000;

void write_parts_list(const fs::path& file) {
  Workbook book;
  Worksheet& sheet = book.add_sheet("Parçalar");
  for (int row = 1; row <= kRows; ++row) {
    // Part numbers differ in every row, while descriptions repeat after 5000 rows: row 5001 has
    // the same one as row 1. The sheet so mixes unique and repeated text.
    sheet.set_row(row, Row{row, row % 6, fmt::format("P-{:06}", row), fmt::format("Bağlantı sacı {}", row % 5000),
                           "S355JR", row % 40, "adet", row * 0.037, 100 + row % 1400, 50.5 + row % 900});
  }
  // Column 8 is the one filled with row * 0.037, which never needs more than three decimals: row
  // 1234 holds 45.658.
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

/// A workbook of a few hundred kilobytes whose one sheet unpacks to 256 MiB of spaces before its rows end, as a
/// hostile sender makes it: the limit on a part's unpacked size refuses it, in time linear in what was unpacked.
void write_sheet_of_spaces(const fs::path& file) {
  // finish() is called on an rvalue, so the deflater is used up and each entry needs a new one.
  const auto entry = [](std::string name, const std::function<void(zip::EntryDeflater&)>& fill) {
    zip::EntryDeflater deflater(std::move(name), 6);
    fill(deflater);
    return std::move(deflater).finish();
  };
  const auto plain = [&](std::string name, std::string_view bytes) {
    return entry(std::move(name), [&](zip::EntryDeflater& out) { out.add(bytes); });
  };
  // One block of 1 MiB is added 256 times below, so the full 256 MiB never has to be held here.
  const std::string spaces(std::size_t{1} << 20, ' ');
  std::vector<zip::DeflatedEntry> entries;
  // These parts form the chain that leads to the sheet: the package names the workbook, and the
  // workbook's own relationships resolve its r1 to sheet1.xml. The r1 here is a separate id, since
  // ids count per relationships file.
  entries.push_back(plain("_rels/.rels", R"(<Relationships><Relationship Id="r1" Type="x/officeDocument" )"
                                         R"(Target="xl/workbook.xml"/></Relationships>)"));
  entries.push_back(plain("xl/workbook.xml", R"(<workbook xmlns:r="r"><sheets><sheet name="A" r:id="r1"/>)"
                                             R"(</sheets></workbook>)"));
  entries.push_back(plain("xl/_rels/workbook.xml.rels", R"(<Relationships><Relationship Id="r1" Type="x/worksheet" )"
                                                        R"(Target="worksheets/sheet1.xml"/></Relationships>)"));
  entries.push_back(entry("xl/worksheets/sheet1.xml", [&](zip::EntryDeflater& out) {
    // One real row comes before the spaces and the closing tags after them, so a reader must pass
    // through all the spaces to find where the rows end.
    out.add("<worksheet><sheetData><row r='1'><c r='A1'><v>1</v></c></row>");
    for (int mib = 0; mib < 256; ++mib) out.add(spaces);
    out.add("</sheetData></worksheet>");
  }));
  os::OutputFile output(file);
  zip::pack(entries, [&](std::string_view bytes) { output.write(bytes); });
  // Closed here because the caller opens the same path for reading next.
  output.close();
}

void SheetOfSpaces(benchmark::State& state) {
  const os::TempDir dir;
  write_sheet_of_spaces(dir / "a.xlsx");
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(read(dir / "a.xlsx"));
    } catch (const InvalidValue&) {
    }
  }
  report_peak_memory(state);
}
BENCHMARK(SheetOfSpaces)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace morvel::xlsx
