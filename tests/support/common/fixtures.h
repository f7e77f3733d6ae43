// What most tests need around them: a data directory of their own, a set environment and a clock that stands still.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/log.h"
#include "base/os/files.h"

namespace morvel::test {

/// The K factor of the bend allowance that a shop's default settings give (`bukum_k`), by which its jobs unfold.
inline constexpr double ATOLYE_K = 0.27311;

/// Sets an environment variable, or removes it for no value, while it lives.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

/// A fixture with an empty data directory, and an empty folder `dir` for the test's own files.
///
///   using Stok = test::FreshData;
///   TEST_F(Stok, SurvivesASave) { ... }
class FreshData : public testing::Test {
 protected:
  /// Writes a file below `dir`, with the folders it needs, and gives its path.
  fs::path write(const fs::path& name, std::string_view bytes) const;

  const os::TempDir dir;
  const os::TempDir data_dir;

 private:
  ScopedEnv data_variable_{"PELMORA_VERI", os::to_text(data_dir.path())};
};

/// Writes `bytes` over a file of the same size and puts its time back, as `cp -p` or unpacking an archive leaves an
/// edited file: only its content tells that it changed. Fails the test where the sizes differ.
void rewrite_keeping_time(const fs::path& file, std::string_view bytes);

/// Stops both clocks at a local time while it lives: `FixedClock clock({{2025, 3, 10}, 9, 30});`.
class FixedClock {
 public:
  explicit FixedClock(const DateTime& local = {{2025, 3, 10}, 9, 30, 0});

  void advance(double seconds) { elapsed_s_ += seconds; }

 private:
  std::atomic<double> elapsed_s_ = 0;
  clock::Override override_;
};

/// Collects what is logged while it lives, each record as "logger: message".
class CapturedLog {
 public:
  CapturedLog();
  ~CapturedLog();

  const std::vector<std::string>& records() const { return records_; }

 private:
  std::vector<std::string> records_;
  LogLevel previous_level_ = logging::level();
  logging::Listener listener_;
};

}  // namespace morvel::test
