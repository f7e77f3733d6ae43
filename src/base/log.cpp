// The outputs of the log: the rotating file and the listeners.
#include "base/log.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/file_stamp.h"
#include "base/os/files.h"

namespace morvel {
namespace {

// Has no lock of its own; its callers hold the mutex of Outputs. Sizes are counted in size_ as
// lines are written, so the disk is asked only on opening.
class RotatingFile {
 public:
  RotatingFile(fs::path path, std::size_t max_bytes, std::size_t older_files)
      : path_(std::move(path)), max_bytes_(max_bytes), older_files_(older_files) {
    open();
  }

  void write(std::string_view line) {
    // A line longer than max_bytes_ still goes into an empty file, as rotating would gain nothing.
    // With a limit of 100, 90 bytes and a line of 10 already rotate.
    if (size_ > 0 && size_ + line.size() >= max_bytes_) rotate();
    if (!file_) open();
    file_->write(line);
    file_->flush();
    size_ += line.size();
  }

 private:
  void open() {
    file_.emplace(path_, os::OutputFile::Mode::kAppend);
    // Appending continues an existing file, so what it holds counts towards the limit.
    size_ = FileStamp::require(path_).size;
  }

  fs::path generation(std::size_t age) const {
    return age == 0 ? path_ : os::with_appended(path_, fmt::format(".{}", age));
  }

  // Goes from oldest to newest so that no rename meets a file still needed. With two older files,
  // .2 is removed, .1 becomes .2 and the current file .1. With none, the current file itself is
  // removed. write() then opens a new one.
  void rotate() {
    file_.reset();
    os::remove(generation(older_files_));
    for (std::size_t age = older_files_; age > 0; --age) {
      if (os::exists(generation(age - 1))) os::rename(generation(age - 1), generation(age));
    }
  }

  fs::path path_;
  std::size_t max_bytes_;
  std::size_t older_files_;
  std::optional<os::OutputFile> file_;
  std::uint64_t size_ = 0;
};

struct Outputs {
  // Atomic, so that a message below the threshold is turned away without taking the mutex, which
  // guards the other members.
  std::atomic<LogLevel> level = LogLevel::kWarning;
  std::mutex mutex;
  std::optional<RotatingFile> file;
  std::vector<const logging::Listener::Receiver*> receivers;
};

// Never destroyed: a background thread may log while the program ends.
Outputs& outputs() {
  static auto* const instance = new Outputs;
  return *instance;
}

std::string_view level_name(LogLevel level) {
  constexpr std::string_view kNames[] = {"DEBUG", "INFO", "WARNING", "ERROR", "CRITICAL"};
  // Levels in between take the name below them: 25 / 10 - 1 is 1, INFO.
  return kNames[static_cast<int>(level) / 10 - 1];
}

std::string file_line(LogLevel level, std::string_view logger, std::string_view message) {
  const double now = clock::unix_seconds();
  // Cut off, not rounded, so that .9996 gives 999 and never a fourth digit.
  const int milliseconds = static_cast<int>((now - std::floor(now)) * 1000);
  return fmt::format("{},{:03} {} {}: {}\n", clock::to_local(now).format("%Y-%m-%d %H:%M:%S"), milliseconds,
                     level_name(level), logger, message);
}

}  // namespace

void Logger::write(LogLevel level, fmt::string_view text, fmt::format_args args) const {
  if (level < logging::level()) return;
  try {
    const std::string message = fmt::vformat(text, args);
    Outputs& all = outputs();
    const std::lock_guard lock(all.mutex);
    // Receivers run under the lock, one message at a time. If one throws, the later ones and the
    // file miss this message.
    for (const auto* receiver : all.receivers) (*receiver)(level, name_, message);
    if (all.file) all.file->write(file_line(level, name_, message));
  } catch (const std::exception&) {
    // A full disk must not fail the work that is being logged, and there is nowhere left to report it.
  }
}

namespace logging {

LogLevel level() { return outputs().level; }
void set_level(LogLevel level) { outputs().level = level; }

bool attach_rotating_file(const fs::path& file, std::size_t max_bytes, std::size_t older_files) {
  const std::lock_guard lock(outputs().mutex);
  if (outputs().file) return false;
  outputs().file.emplace(file, max_bytes, older_files);
  return true;
}

void detach_file() {
  const std::lock_guard lock(outputs().mutex);
  outputs().file.reset();
}

Listener::Listener(Receiver receiver) : receiver_(std::move(receiver)) {
  const std::lock_guard lock(outputs().mutex);
  // The address of the member is registered, which is why a Listener cannot be copied.
  outputs().receivers.push_back(&receiver_);
}

Listener::~Listener() {
  const std::lock_guard lock(outputs().mutex);
  // Waits for a message being delivered, so no receiver is called once its Listener is gone.
  std::erase(outputs().receivers, &receiver_);
}

}  // namespace logging
}  // namespace morvel
