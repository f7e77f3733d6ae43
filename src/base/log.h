// Named loggers and the process-wide outputs their records go to. Nothing is written until an output is attached.
#pragma once

#include <fmt/core.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

namespace morvel {

/// Any whole number between these is a valid threshold too.
enum class LogLevel : int { kDebug = 10, kInfo = 20, kWarning = 30, kError = 40, kCritical = 50 };

/// A module's voice in the log; safe on any thread, and a failing output never reaches the caller.
///
///   constexpr Logger kLog("pelmora.depo");
///   kLog.warning("Bozuk JSON, varsayılan kullanıldı: {}", os::to_text(yol));
class Logger {
 public:
  explicit constexpr Logger(std::string_view name) : name_(name) {}

  template <class... Args>
  void debug(fmt::format_string<Args...> text, Args&&... args) const {
    write(LogLevel::kDebug, text, fmt::make_format_args(args...));
  }
  template <class... Args>
  void info(fmt::format_string<Args...> text, Args&&... args) const {
    write(LogLevel::kInfo, text, fmt::make_format_args(args...));
  }
  template <class... Args>
  void warning(fmt::format_string<Args...> text, Args&&... args) const {
    write(LogLevel::kWarning, text, fmt::make_format_args(args...));
  }
  template <class... Args>
  void error(fmt::format_string<Args...> text, Args&&... args) const {
    write(LogLevel::kError, text, fmt::make_format_args(args...));
  }
  template <class... Args>
  void critical(fmt::format_string<Args...> text, Args&&... args) const {
    write(LogLevel::kCritical, text, fmt::make_format_args(args...));
  }

 private:
  void write(LogLevel level, fmt::string_view text, fmt::format_args args) const;

  std::string_view name_;
};

namespace logging {

/// The lowest level that is written; warning at the start.
LogLevel level();
void set_level(LogLevel level);

/// Appends lines like "2025-03-10 09:30:00,123 WARNING pelmora.depo: text" to `file`, which is opened at once. Before
/// it would grow past `max_bytes` it becomes `file`.1, and `older_files` such files are kept. There is one log file at
/// most: when one is attached already, nothing changes and the result is false.
bool attach_rotating_file(const std::filesystem::path& file, std::size_t max_bytes, std::size_t older_files);
/// Closes the log file, if there is one.
void detach_file();

/// A further output, attached while it lives: a console, or a test that reads the log. It must not log itself.
class Listener {
 public:
  using Receiver = std::function<void(LogLevel level, std::string_view logger, std::string_view message)>;

  explicit Listener(Receiver receiver);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

 private:
  Receiver receiver_;
};

}  // namespace logging
}  // namespace morvel
