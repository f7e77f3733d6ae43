// Running children to their end or speaking to them in lines, over the platform's pipes.
#include "base/os/process.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "base/error.h"
#include "base/os/native.h"

namespace morvel::os {
namespace {

// A child's end wakes no pipe while a process it started holds that pipe too, so waits are cut into slices.
constexpr double kSliceSeconds = 0.05;
// With the outputs closed the end is usually a moment away.
constexpr double kExitPollSeconds = 0.001;
// A child that never ends its line, or is never listened to, cannot use up our memory.
constexpr std::size_t kMaxUnreadBytes = std::size_t{1} << 30;

class Deadline {
 public:
  explicit Deadline(double seconds) : end_(now() + seconds) {}

  bool passed() const { return !(now() < end_); }
  /// How long to wait for the child's pipes before looking at the child itself.
  double slice(const native::Child& child) const {
    return passed() ? 0 : std::clamp(end_ - now(), 0.0, child.output_open() ? kSliceSeconds : kExitPollSeconds);
  }

 private:
  static double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }

  double end_;
};

void keep_first(std::string& bytes, std::size_t limit) {
  if (bytes.size() > limit) bytes.resize(limit);
}

native::ErrorRoute route_of(Process::Errors errors) {
  if (errors == Process::Errors::kInherit) return native::ErrorRoute::kInherit;
  return errors == Process::Errors::kDiscard ? native::ErrorRoute::kDiscard : native::ErrorRoute::kMergeWithOutput;
}

RunResult run_to_end(native::Child& child, const RunOptions& options) {
  const Deadline deadline(options.time_limit_s.value_or(std::numeric_limits<double>::infinity()));
  std::string_view input = options.input;
  RunResult result;
  while (true) {
    if (input.empty()) child.close_input();
    // Asked before the exchange, so that nothing written just before the end is missed.
    const std::optional<int> exit_code = child.exit_code();
    const bool moved = child.exchange(input, result.out, result.err, exit_code ? 0 : deadline.slice(child));
    keep_first(result.out, options.max_output_bytes);
    keep_first(result.err, options.max_output_bytes);

    if (exit_code && !moved) {
      result.outcome = *exit_code < 0 ? Outcome::kCrashed : Outcome::kExited;
      result.exit_code = *exit_code;
      return result;
    }
    if (deadline.passed()) {
      child.kill();
      result.outcome = Outcome::kTimedOut;
      return result;
    }
  }
}

}  // namespace

RunResult run(const Command& command, const RunOptions& options) {
  std::optional<native::Child> child;
  try {
    child.emplace(command, native::ErrorRoute::kOwnPipe);
  } catch (const SystemError& error) {
    return {.outcome = Outcome::kNotStarted, .err = error.what()};
  }
  return run_to_end(*child, options);
}

struct Process::State {
  State(const Command& command, Errors errors) : child(command, route_of(errors)) {}

  // Output is collected during every wait, or the child could block on it while we wait for the child.
  bool exchange(std::string_view& input, double seconds) {
    std::string no_errors;
    const bool moved = child.exchange(input, unread, no_errors, seconds);
    if (unread.size() > kMaxUnreadBytes) child.kill();
    return moved;
  }

  bool listen(double seconds) {
    std::string_view no_input;
    return exchange(no_input, seconds);
  }

  Line take_line(std::size_t length) {
    Line line{Line::Status::kRead, unread.substr(0, length)};
    unread.erase(0, length + 1);
    if (line.text.ends_with('\r')) line.text.pop_back();
    return line;
  }

  native::Child child;
  std::string unread;
};

Process::Process(const Command& command, Errors errors) : state_(std::make_unique<State>(command, errors)) {}
Process::~Process() = default;
Process::Process(Process&&) noexcept = default;
Process& Process::operator=(Process&&) noexcept = default;

bool Process::write(std::string_view bytes, double time_limit_s) {
  const Deadline deadline(time_limit_s);
  do {
    state_->exchange(bytes, deadline.slice(state_->child));
  } while (!bytes.empty() && state_->child.input_open() && !deadline.passed());
  return bytes.empty();
}

void Process::close_input() { state_->child.close_input(); }

Process::Line Process::read_line(double time_limit_s) {
  const Deadline deadline(time_limit_s);
  const std::string& unread = state_->unread;
  std::size_t searched = 0;
  for (bool waited = false;; waited = true) {
    if (const std::size_t end = unread.find('\n', searched); end != unread.npos) return state_->take_line(end);
    searched = unread.size();
    if (!state_->child.output_open()) break;
    if (waited && deadline.passed()) return {Line::Status::kTimedOut};
    const bool ended = !running();
    if (!state_->listen(ended ? 0 : deadline.slice(state_->child)) && ended) break;
  }
  return unread.empty() ? Line{Line::Status::kClosed} : state_->take_line(unread.size());
}

int Process::id() const { return state_->child.id(); }
bool Process::running() { return !state_->child.exit_code(); }

std::optional<int> Process::wait(double time_limit_s) {
  const Deadline deadline(time_limit_s);
  while (running() && !deadline.passed()) state_->listen(deadline.slice(state_->child));
  return state_->child.exit_code();
}

void Process::kill() { state_->child.kill(); }

}  // namespace morvel::os
