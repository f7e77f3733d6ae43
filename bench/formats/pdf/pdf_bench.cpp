// Drawing PDFs that a hostile sender makes: a few hundred kilobytes of strokes, refused at their limit.
#include <benchmark/benchmark.h>

#include "base/error.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "base/text.h"
#include "formats/pdf/pdf.h"
#include "support/pdf/pdf_builder.h"

namespace morvel::pdf {
namespace {

void FiveMillionStrokes(benchmark::State& state) {
  const os::TempDir dir;
  const fs::path file = test::PdfBuilder()
                            .raw(text::repeat("0 0 m 1 1 l S\n", 5'000'000))
                            .deflate_content()
                            .save(dir / "MS-121_A_DRW.pdf");
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(read(file));
    } catch (const InvalidValue&) {
    }
  }
  state.counters["peak_MB"] = os::peak_memory() / 1e6;
}
BENCHMARK(FiveMillionStrokes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace morvel::pdf
