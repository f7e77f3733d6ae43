// Child processes on Linux and macOS. posix_spawn is safe beside other threads and reports a failed start.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <thread>
#ifdef __APPLE__
#include <crt_externs.h>
#define environ (*_NSGetEnviron())
#endif

#include "base/number.h"
#include "base/os/files.h"
#include "base/os/native.h"
#include "base/os/system.h"

namespace morvel::os {
namespace {

constexpr std::string_view kCannotStart = "Program başlatılamadı";
/// Tells a child which process to watch, and that it was started by us.
constexpr std::string_view kParentVariable = "MORVEL_UST_SUREC";
/// How often a child looks whether its parent is still there. A check costs a system call and no more.
constexpr auto kParentWatchInterval = std::chrono::milliseconds(200);
constexpr std::size_t kPieceBytes = 64 * 1024;
constexpr int kNullDevice = -1;

class Descriptor {
 public:
  Descriptor() = default;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }

  void reset(int number = -1) {
    if (is_open()) ::close(number_);
    number_ = number;
  }
  bool is_open() const { return number_ >= 0; }
  int get() const { return number_; }

 private:
  int number_ = -1;
};

// Both ends lie above the standard streams, even in a program that was started without those.
void open_pipe(Descriptor& read_end, Descriptor& write_end, const fs::path& program) {
  int ends[2];
#ifdef __APPLE__
  const bool opened = ::pipe(ends) == 0;
#else
  const bool opened = ::pipe2(ends, O_CLOEXEC) == 0;
#endif
  if (!opened) native::check(native::last_errno(), kCannotStart, program);
  read_end.reset(ends[0]);
  write_end.reset(ends[1]);
  for (Descriptor* end : {&read_end, &write_end}) {
    const int moved = ::fcntl(end->get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (moved < 0) native::check(native::last_errno(), kCannotStart, program);
    end->reset(moved);
  }
}

// A write to a pipe without a reader fails with EPIPE here, whatever the application does about SIGPIPE.
ssize_t write_without_signal(int pipe, std::string_view bytes) {
#ifdef __APPLE__
  ::fcntl(pipe, F_SETNOSIGPIPE, 1);
  return ::write(pipe, bytes.data(), bytes.size());
#else
  sigset_t broken_pipe;
  sigset_t previous;
  sigemptyset(&broken_pipe);
  sigaddset(&broken_pipe, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &broken_pipe, &previous);
  const ssize_t written = ::write(pipe, bytes.data(), bytes.size());
  const int reason = errno;
  const timespec no_wait{};
  if (written < std::ssize(bytes)) ::sigtimedwait(&broken_pipe, nullptr, &no_wait);
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = reason;
  return written;
#endif
}

bool should_retry() { return errno == EAGAIN || errno == EINTR; }

void write_some(Descriptor& pipe, std::string_view& bytes) {
  const ssize_t written = write_without_signal(pipe.get(), bytes.substr(0, kPieceBytes));
  if (written >= 0) {
    bytes.remove_prefix(static_cast<std::size_t>(written));
  } else if (!should_retry()) {
    pipe.reset();
  }
}

void read_some(Descriptor& pipe, std::string& bytes) {
  char piece[kPieceBytes];
  const ssize_t count = ::read(pipe.get(), piece, sizeof piece);
  if (count > 0) {
    bytes.append(piece, static_cast<std::size_t>(count));
  } else if (count == 0 || !should_retry()) {
    pipe.reset();
  }
}

/// Ours with the command's on top. Only a child of `Child` watches us, so the watched parent is set apart.
std::vector<std::string> environment_of(const Command& command, std::optional<pid_t> watched) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) entries.emplace_back(*entry);
  std::vector<std::pair<std::string, std::string>> variables = command.environment;
  std::erase_if(variables, [](const auto& variable) { return variable.first == kParentVariable; });
  const std::string parent_entry = std::string(kParentVariable) + '=';
  std::erase_if(entries, [&](const std::string& entry) { return entry.starts_with(parent_entry); });
  if (watched) variables.emplace_back(kParentVariable, std::to_string(*watched));
  for (const auto& [name, value] : variables) {
    const std::string start = name + '=';
    std::erase_if(entries, [&](const std::string& entry) { return entry.starts_with(start); });
    entries.push_back(start + value);
  }
  return entries;
}

std::vector<char*> null_terminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// One start of a program: the child gets the three streams it is given, default signals and nothing else of ours.
class Launch {
 public:
  explicit Launch(const Command& command) : command_(command) {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attributes_);
  }
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;
  ~Launch() {
    ::posix_spawnattr_destroy(&attributes_);
    ::posix_spawn_file_actions_destroy(&actions_);
  }

  void connect(int stream, int source) {
    check(source == kNullDevice ? ::posix_spawn_file_actions_addopen(&actions_, stream, "/dev/null", O_RDWR, 0)
                                : ::posix_spawn_file_actions_adddup2(&actions_, source, stream));
  }

  /// `grouping` is POSIX_SPAWN_SETPGROUP or POSIX_SPAWN_SETSID. A child told to watch us ends with us.
  pid_t start(int grouping, bool watches_us) {
    const auto program =
        command_.program.has_parent_path() ? command_.program : find_program(command_.program.native());
    if (!program) check(ENOENT);
    std::vector<std::string> arguments{command_.program.native()};
    arguments.insert(arguments.end(), command_.arguments.begin(), command_.arguments.end());
    if (std::ranges::any_of(arguments, [](const auto& text) { return text.find('\0') != text.npos; })) check(EINVAL);
    std::vector<std::string> environment =
        environment_of(command_, watches_us ? std::optional(::getpid()) : std::nullopt);

    isolate(grouping);
    if (!command_.working_dir.empty()) {
      check(::posix_spawn_file_actions_addchdir_np(&actions_, command_.working_dir.c_str()));
    }
    std::error_code error;
    const fs::path file = fs::absolute(*program, error);  // From our working folder, not the child's.
    check(error.value());
    pid_t child = 0;
    check(::posix_spawn(&child, file.c_str(), &actions_, &attributes_, null_terminated(arguments).data(),
                        null_terminated(environment).data()));
    return child;
  }

 private:
  void check(int error) const { native::check({error, std::generic_category()}, kCannotStart, command_.program); }

  void isolate(int flags) {
    sigset_t signals;
    sigemptyset(&signals);
    check(::posix_spawnattr_setsigmask(&attributes_, &signals));
    sigfillset(&signals);
    check(::posix_spawnattr_setsigdefault(&attributes_, &signals));
#ifdef __APPLE__
    flags |= POSIX_SPAWN_CLOEXEC_DEFAULT;
#else
    check(::posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1));
#endif
    check(::posix_spawnattr_setflags(&attributes_,
                                     static_cast<short>(flags | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF)));
  }

  const Command& command_;
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

std::optional<int> reap(pid_t child, int options) {
  int status = 0;
  pid_t ended = 0;
  do {
    ended = ::waitpid(child, &status, options);
  } while (ended < 0 && errno == EINTR);
  if (ended == 0) return std::nullopt;
  // In an application that ignores SIGCHLD the system has reaped the child, and its status is lost and reads as 0.
  return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

void start_detached(const Command& command) {
  Launch launch(command);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) launch.connect(stream, kNullDevice);
  // Should it end before we do, it must not linger as a zombie.
  std::thread(reap, launch.start(POSIX_SPAWN_SETSID, false), 0).detach();
}

// Once the parent has ended, this process belongs to another, whatever signal ended the parent: the number of the
// parent changes, which a poll sees and a pipe would not while the process is busy elsewhere.
void end_with_parent() {
  const std::optional<std::string> watched = env(kParentVariable);
  const std::optional<int> parent = watched ? num::parse_int(*watched) : std::nullopt;
  if (!parent) return;
  const auto gone = [parent] { return ::getppid() != static_cast<pid_t>(*parent); };
  if (gone()) {
    // Either the parent ended before we got here, or it started us through another program, such as a shell, that
    // may outlive it as it pleases.
    if (::kill(static_cast<pid_t>(*parent), 0) != 0 && errno == ESRCH) ::kill(::getpid(), SIGKILL);
    return;
  }
  std::thread([gone] {
    while (!gone()) std::this_thread::sleep_for(kParentWatchInterval);
    ::kill(::getpid(), SIGKILL);
  }).detach();
}

namespace native {

struct Child::Handles {
  pid_t id = 0;
  std::optional<int> exit_code;
  Descriptor input;
  Descriptor output;
  Descriptor errors;
};

Child::Child(const Command& command, ErrorRoute errors) : handles_(std::make_unique<Handles>()) {
  Descriptor its_input;
  Descriptor its_output;
  Descriptor its_errors;
  open_pipe(its_input, handles_->input, command.program);
  open_pipe(handles_->output, its_output, command.program);
  if (errors == ErrorRoute::kOwnPipe) open_pipe(handles_->errors, its_errors, command.program);
  ::fcntl(handles_->input.get(), F_SETFL, O_NONBLOCK);

  int error_source = kNullDevice;
  if (errors == ErrorRoute::kOwnPipe) error_source = its_errors.get();
  if (errors == ErrorRoute::kMergeWithOutput) error_source = its_output.get();
  if (errors == ErrorRoute::kInherit && ::fcntl(STDERR_FILENO, F_GETFD) >= 0) error_source = STDERR_FILENO;

  Launch launch(command);
  launch.connect(STDIN_FILENO, its_input.get());
  launch.connect(STDOUT_FILENO, its_output.get());
  launch.connect(STDERR_FILENO, error_source);
  handles_->id = launch.start(POSIX_SPAWN_SETPGROUP, true);
}

Child::~Child() {
  if (!exit_code()) kill();
}

bool Child::exchange(std::string_view& input, std::string& out, std::string& err, double seconds) {
  // poll passes over negative descriptors, which is what a closed one is.
  pollfd pipes[] = {{input.empty() ? -1 : handles_->input.get(), POLLOUT, 0},
                    {handles_->output.get(), POLLIN, 0},
                    {handles_->errors.get(), POLLIN, 0}};
  const int ready = ::poll(pipes, std::size(pipes), static_cast<int>(std::ceil(seconds * 1000)));
  if (ready <= 0) return ready < 0 && errno == EINTR;
  if (pipes[0].revents) write_some(handles_->input, input);
  if (pipes[1].revents) read_some(handles_->output, out);
  if (pipes[2].revents) read_some(handles_->errors, err);
  return true;
}

bool Child::input_open() const { return handles_->input.is_open(); }
bool Child::output_open() const { return handles_->output.is_open() || handles_->errors.is_open(); }
void Child::close_input() { handles_->input.reset(); }

int Child::id() const { return handles_->id; }

std::optional<int> Child::exit_code() {
  if (!handles_->exit_code) handles_->exit_code = reap(handles_->id, WNOHANG);
  return handles_->exit_code;
}

void Child::kill() {
  // Once the child is reaped its number may pass to a stranger, unless a process of its group is left. An output that
  // is still held open is the sign of that.
  pollfd output{handles_->output.get(), POLLIN, 0};
  const bool output_held = handles_->output.is_open() && ::poll(&output, 1, 0) >= 0 && !(output.revents & POLLHUP);
  if (!handles_->exit_code || output_held) ::kill(-handles_->id, SIGKILL);
  if (!handles_->exit_code) {
    ::kill(handles_->id, SIGKILL);  // It may have left its group.
    handles_->exit_code = reap(handles_->id, 0);
  }
  handles_->input.reset();
  handles_->output.reset();
  handles_->errors.reset();
}

}  // namespace native
}  // namespace morvel::os
