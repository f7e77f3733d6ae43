// One line per benchmark, for the table that scripts/bench prints.
#include "support/bench_main/table.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace morvel::test {
namespace {

std::string order_of(benchmark::BigO complexity) {
  switch (complexity) {
    case benchmark::o1:
      return "O(1)";
    case benchmark::oN:
      return "O(N)";
    case benchmark::oNSquared:
      return "O(N²)";
    case benchmark::oNCubed:
      return "O(N³)";
    case benchmark::oLogN:
      return "O(log N)";
    case benchmark::oNLogN:
      return "O(N log N)";
    default:
      return "O(f(N))";
  }
}

/// Four significant digits, and whole numbers from 1,000 on rather than an exponent.
std::string number(double value) {
  // The limit is there because four significant digits would turn 12345.6 into 1.235e+04, while
  // this gives 12346. The absolute value treats large negative numbers alike, and very small
  // values may still show an exponent.
  return std::abs(value) >= 1000 ? fmt::format("{:.0f}", value) : fmt::format("{:.4g}", value);
}

std::string time_of(double value, benchmark::TimeUnit unit) {
  return number(value) + " " + benchmark::GetTimeUnitString(unit);
}

// The order of the checks matters: a failed run has no figures worth reading, and complexity and
// percentage runs hold no time, so they must return before the time is formatted.
std::string figure_of(const benchmark::BenchmarkReporter::Run& run) {
  if (run.error_occurred) return "failed: " + run.error_message;
  if (run.report_big_o) return order_of(run.complexity);
  // The adjusted time undoes the scaling by the time unit and leaves a fraction, so 0.05 prints as
  // "spread 5 %".
  if (run.report_rms) return fmt::format("spread {:.0f} %", run.GetAdjustedRealTime() * 100);
  // Taken raw, since a conversion to the time unit would scale the fraction: 0.034 gives "3.4 %".
  if (run.aggregate_unit == benchmark::kPercentage) return fmt::format("{:.1f} %", run.real_accumulated_time * 100);
  std::string figure = time_of(run.GetAdjustedRealTime(), run.time_unit);
  if (run.run_name.time_type == "process_time") {
    figure += fmt::format(" (CPU {})", time_of(run.GetAdjustedCPUTime(), run.time_unit));
  }
  for (const auto& [name, counter] : run.counters) {
    if (name == "bytes_per_second") {
      figure += fmt::format(", {:.0f} MB/s", counter.value / 1e6);
    } else {
      figure += fmt::format(", {} {}", name, number(counter.value));
    }
  }
  return figure;
}

}  // namespace

// False would make the library skip the benchmarks.
bool TableReporter::ReportContext(const Context& /*context*/) { return true; }

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    fmt::print("{}\t{}\n", run.benchmark_name(), figure_of(run));
  }
  // Through a pipe stdout is fully buffered, so without this finished lines would wait, and be
  // lost if a later benchmark crashed.
  std::fflush(stdout);
}

// Must run before the library checks the arguments, which would refuse the flag as unrecognized.
// The search starts after the program name, and repeated flags all go: {"b", "--table", "x"}
// leaves argc at 2.
bool take_flag(int& argc, char** argv, std::string_view flag) {
  char** const end = argv + argc;
  char** const kept = std::remove_if(argv + 1, end, [&](const char* argument) { return argument == flag; });
  argc = static_cast<int>(kept - argv);
  return kept != end;
}

}  // namespace morvel::test
