// The entry point of every benchmark program. With --table it writes one line per benchmark for scripts/bench.
#include <benchmark/benchmark.h>

#include "support/bench_main/table.h"
#include "support/common/sandbox.h"

int main(int argc, char** argv) {
  const morvel::test::Sandbox sandbox;
  const bool table = morvel::test::take_flag(argc, argv, "--table");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  if (table) {
    morvel::test::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
}
