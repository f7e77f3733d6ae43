// The shared fixtures.
#include "support/common/fixtures.h"

#include <utility>

#include "base/os/system.h"

namespace morvel::test {

// The old value must be read before the body overwrites it, and `name_` must stay declared before
// `previous_`, whose initializer uses it.
ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)), previous_(os::env(name_)) {
  os::set_env(name_, value);
}

ScopedEnv::~ScopedEnv() { os::set_env(name_, previous_); }

fs::path FreshData::write(const fs::path& name, std::string_view bytes) const {
  const fs::path path = dir / name;
  os::make_dirs(path.parent_path());
  os::write_file(path, bytes);
  return path;
}

void rewrite_keeping_time(const fs::path& file, std::string_view bytes) {
  // The assertion returns from this function, so on a size mismatch the file stays untouched.
  ASSERT_EQ(fs::file_size(file), bytes.size()) << os::to_text(file);
  const fs::file_time_type time = fs::last_write_time(file);
  os::write_file(file, bytes);
  fs::last_write_time(file, time);
}

// The lambdas hold `this`, so the object must stay where it is. `elapsed_s_` is declared before
// `override_` and therefore outlives it.
FixedClock::FixedClock(const DateTime& local)
    : override_({.unix_seconds = [this, start = clock::from_local(local)] { return start + elapsed_s_; },
                 .monotonic_seconds = [this] { return elapsed_s_.load(); }}) {}

CapturedLog::CapturedLog()
    : listener_([this](LogLevel, std::string_view logger, std::string_view message) {
        records_.push_back(fmt::format("{}: {}", logger, message));
      }) {
  // The earlier level is already kept by the initializer of `previous_level_`, which runs before
  // this body.
  logging::set_level(LogLevel::kDebug);
}

CapturedLog::~CapturedLog() { logging::set_level(previous_level_); }

}  // namespace morvel::test
