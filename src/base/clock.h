// The wall clock and the monotonic clock. All code asks here, so that a test can set the time.
#pragma once

#include <functional>

#include "base/date.h"

namespace morvel::clock {

/// Seconds since the Unix epoch.
double unix_seconds();
/// Seconds from an arbitrary start, never going back: for durations and time budgets.
double monotonic_seconds();

/// The local date and time.
DateTime now();
/// The local date.
Date today();

/// Converts between seconds since the Unix epoch and local time.
DateTime to_local(double unix_seconds);
double from_local(const DateTime& local);
DateTime to_utc(double unix_seconds);

/// Where the time comes from. An empty member leaves that clock real.
struct Source {
  std::function<double()> unix_seconds;
  std::function<double()> monotonic_seconds;
};

/// Replaces the clocks of all threads while it lives. Time limits of child processes and transfers stay real.
class Override {
 public:
  explicit Override(Source source);
  ~Override();
  Override(const Override&) = delete;
  Override& operator=(const Override&) = delete;

 private:
  Source previous_;
};

/// Measures on the monotonic clock from its construction.
class Stopwatch {
 public:
  double seconds() const { return monotonic_seconds() - start_; }

 private:
  double start_ = monotonic_seconds();
};

}  // namespace morvel::clock
