// Child processes. They start from an argument vector, never through a shell, inherit none of our open files and get
// no console window. A child that floods, ignores its input or hangs can neither block nor kill the caller.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvel::os {

struct Command {
  std::filesystem::path program;  ///< A bare name is looked for in PATH.
  std::vector<std::string> arguments = {};
  std::filesystem::path working_dir = {};                             ///< Ours when empty.
  std::vector<std::pair<std::string, std::string>> environment = {};  ///< Set on top of ours.
};

struct RunOptions {
  std::string_view input = {};
  /// When it passes, the child is killed together with the processes it started.
  std::optional<double> time_limit_s = {};
  /// Of each output; the rest is read and dropped.
  std::size_t max_output_bytes = std::size_t{1} << 30;
};

enum class Outcome { kExited, kCrashed, kTimedOut, kNotStarted };

struct RunResult {
  Outcome outcome = Outcome::kNotStarted;
  int exit_code = -1;  ///< After a crash, minus the signal's number.
  std::string out;
  std::string err;  ///< For a failed start, the system's reason.

  bool succeeded() const { return outcome == Outcome::kExited && exit_code == 0; }
};

/// Runs the command to its end. A failure of the child, or to start it, is a result and not an error.
///
///   const auto result = os::run({"pdftotext", {"-layout", os::to_text(pdf), "-"}}, {.time_limit_s = 20});
RunResult run(const Command& command, const RunOptions& options = {});

/// Starts a program that outlives this one, with no input or output. A failed start is a SystemError.
void start_detached(const Command& command);

/// Makes this program end when the one that started it with `run` or `Process` ends, however that ends: killed, or
/// stopped by a Ctrl-C that reached only its own process group. Each of our programs calls it first thing, so that a
/// worker busy in a long loop is not left behind at full load. It does nothing for a program that was started
/// otherwise.
void end_with_parent();

/// A running child that is spoken to in lines, by one thread at a time. It is killed when this object goes, and ends by
/// itself when this program ends first, if it calls `end_with_parent`.
class Process {
 public:
  /// What becomes of the child's error output.
  enum class Errors { kDiscard, kInherit, kMergeWithOutput };

  struct Line {
    enum class Status { kRead, kTimedOut, kClosed };
    Status status = Status::kClosed;
    std::string text;  ///< Without the line end.
  };

  /// A failed start is a SystemError.
  explicit Process(const Command& command, Errors errors = Errors::kDiscard);
  ~Process();
  Process(Process&&) noexcept;
  Process& operator=(Process&&) noexcept;

  /// False when the child has closed its input or does not take the bytes in time.
  bool write(std::string_view bytes, double time_limit_s);
  void close_input();
  /// The next line of the child's output. A last line needs no line end.
  Line read_line(double time_limit_s);

  int id() const;
  bool running();
  /// The exit code (minus the signal's number after a crash); no value when the child still runs after the time.
  std::optional<int> wait(double time_limit_s);
  /// Ends the child and the processes it started, and waits for it.
  void kill();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace morvel::os
