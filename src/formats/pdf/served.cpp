// Keeps morvel-pdf running between requests, so that the drawings of a job cost a program start for each thread that
// reads them rather than one or two for each drawing. A program that crashes or hangs on a file costs that file alone.
#include "formats/pdf/served.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "base/error.h"
#include "base/number.h"
#include "base/os/system.h"
#include "base/os/thread.h"

namespace morvel::pdf::served {
namespace {

using Clock = std::chrono::steady_clock;

class Pool {
 public:
  /// An idle program that still runs, or a new one. A failed start is a SystemError.
  std::unique_ptr<os::Process> take() {
    {
      const std::lock_guard lock(lock_);
      while (!idle_.empty()) {
        std::unique_ptr<os::Process> program = std::move(idle_.back());
        idle_.pop_back();
        if (program->running()) return program;
      }
    }
    return std::make_unique<os::Process>(
        os::Command{os::sibling_program("morvel-pdf"), {std::string(listing::kServe)}});
  }

  /// More idle programs than threads that may ask would only hold memory.
  void give_back(std::unique_ptr<os::Process> program) {
    const std::lock_guard lock(lock_);
    if (idle_.size() < os::worker_count()) idle_.push_back(std::move(program));
  }

 private:
  std::mutex lock_;
  std::vector<std::unique_ptr<os::Process>> idle_;
};

Pool& pool() {
  static Pool the_pool;
  return the_pool;
}

/// "status payload", or no value for a line that is no reply.
std::optional<Reply> parse_reply(std::string& line) {
  const std::size_t blank = line.find(' ');
  const auto status = blank == line.npos ? std::nullopt : num::parse_int(std::string_view(line).substr(0, blank));
  if (!status) return std::nullopt;
  return Reply{.outcome = os::Outcome::kExited,
               .status = static_cast<listing::Status>(*status),
               .payload = line.erase(0, blank + 1)};
}

}  // namespace

Reply ask(std::string_view kind, int first_page, int max_pages, std::string_view bytes, double time_limit_s) {
  std::unique_ptr<os::Process> program;
  try {
    program = pool().take();
  } catch (const SystemError& error) {
    return {.payload = error.what()};
  }

  const auto end = Clock::now() + std::chrono::duration<double>(time_limit_s);
  const auto left = [&] { return std::chrono::duration<double>(end - Clock::now()).count(); };
  const std::string request = fmt::format("{} {} {} {}\n", kind, first_page, max_pages, bytes.size());
  const bool sent = program->write(request, left()) && program->write(bytes, left());
  os::Process::Line line = sent ? program->read_line(std::max(left(), 0.0)) : os::Process::Line{};
  if (line.status == os::Process::Line::Status::kTimedOut || (!sent && left() <= 0)) {
    return {.outcome = os::Outcome::kTimedOut};
  }
  std::optional<Reply> reply;
  if (line.status == os::Process::Line::Status::kRead) reply = parse_reply(line.text);
  if (!reply) return {.outcome = os::Outcome::kCrashed};
  pool().give_back(std::move(program));
  return std::move(*reply);
}

}  // namespace morvel::pdf::served
