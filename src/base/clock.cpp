// The real clocks, and their replacement by tests.
#include "base/clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <utility>

#include "base/os/native.h"

namespace morvel::clock {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr int kTmBaseYear = 1900;

struct Replacement {
  std::atomic<int> count = 0;  // Lets the real clocks be read without the lock.
  std::mutex mutex;
  Source source;
};

// Never destroyed: a background thread may ask for the time while the program ends.
Replacement& replacement() {
  static auto* const instance = new Replacement;
  return *instance;
}

template <class RealClock>
double read(std::function<double()> Source::*replaced) {
  if (Replacement& state = replacement(); state.count > 0) {
    // The replacement function runs while the lock is held. It must not read a clock of this
    // namespace or create an Override, since the mutex is not recursive.
    const std::lock_guard lock(state.mutex);
    if (state.source.*replaced) return (state.source.*replaced)();
  }
  return std::chrono::duration<double>(RealClock::now().time_since_epoch()).count();
}

}  // namespace

double unix_seconds() { return read<std::chrono::system_clock>(&Source::unix_seconds); }
double monotonic_seconds() { return read<std::chrono::steady_clock>(&Source::monotonic_seconds); }

DateTime now() { return to_local(unix_seconds()); }
Date today() { return now().date; }

DateTime to_local(double unix_seconds) {
  // Floor, not truncation, so that a time before 1970 falls in the second that holds it: −0.5
  // becomes −1, not 0.
  const std::tm local = os::native::local_time(static_cast<std::time_t>(std::floor(unix_seconds)));
  return {{local.tm_year + kTmBaseYear, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
}

double from_local(const DateTime& local) {
  std::tm fields{};
  fields.tm_year = local.date.year - kTmBaseYear;
  fields.tm_mon = local.date.month - 1;
  fields.tm_mday = local.date.day;
  fields.tm_hour = local.hour;
  fields.tm_min = local.minute;
  fields.tm_sec = local.second;
  fields.tm_isdst = -1;  // The time zone decides.
  // Fields out of range carry over, as std::mktime normalises them: 32 January is read as 1
  // February.
  return static_cast<double>(std::mktime(&fields));
}

DateTime to_utc(double unix_seconds) {
  // Floor keeps the rest of the day from being negative before 1970. For −1 the day is −1 and the
  // second 86399, which gives 1969-12-31 23:59:59.
  const double days = std::floor(unix_seconds / kSecondsPerDay);
  const int second = static_cast<int>(unix_seconds - days * kSecondsPerDay);
  return {Date{1970, 1, 1}.plus_days(static_cast<long long>(days)), second / 3600, second / 60 % 60, second % 60};
}

Override::Override(Source source) {
  const std::lock_guard lock(replacement().mutex);
  // The source so far is kept and put back by the destructor, so overrides nest. They must end in
  // the reverse order of their creation.
  previous_ = std::exchange(replacement().source, std::move(source));
  // A count, not a flag, so that an outer override still holds after an inner one has ended.
  ++replacement().count;
}

Override::~Override() {
  const std::lock_guard lock(replacement().mutex);
  replacement().source = std::move(previous_);
  --replacement().count;
}

}  // namespace morvel::clock
