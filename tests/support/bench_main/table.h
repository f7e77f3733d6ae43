// One line per benchmark, for the table that scripts/bench prints.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

namespace morvel::test {

/// Writes "name<TAB>figure" for each run: its wall time with its counters, the CPU time as well where the benchmark
/// measures that, the fitted order of a complexity report or its spread, or why it failed.
class TableReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
};

/// Takes `flag` out of the arguments; true when it was there.
bool take_flag(int& argc, char** argv, std::string_view flag);

}  // namespace morvel::test
