// The entry point of every benchmark program.
#include <benchmark/benchmark.h>

#include "support/common/sandbox.h"

int main(int argc, char** argv) {
  const morvel::test::Sandbox sandbox;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
