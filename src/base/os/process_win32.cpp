// Child processes on Windows. A job object is the child's group, and since plain pipes cannot be waited for, they are
// polled.
#include <algorithm>
#include <cwchar>
#include <vector>

#include "base/os/native.h"
#include "base/os/native_win32.h"
#include "base/os/system.h"

namespace morvel::os {
namespace {

using native::Handle;

// The buffer size asked for each pipe. A child can write about this much between two polls before
// it has to wait for a read.
constexpr DWORD kPipeBytes = 1024 * 1024;
// A write that must not block is taken whole or not at all, so it has to be small.
constexpr std::size_t kWritePieceBytes = 4096;
// The pause between two rounds of polling in exchange; the system's timer may stretch it.
constexpr DWORD kPollMilliseconds = 1;
// Passed to Windows as a UINT and cast back in exit_code, it reads as -9 again, and a negative
// code counts as a crash.
constexpr int kKilledCode = -9;  // As on the other platforms.

// The reason is read from the thread's last error, so no other system call may come between the
// one that failed and this check.
void check(bool succeeded, const Command& command) {
  if (!succeeded) native::check(native::last_error(), "Program başlatılamadı", command.program);
}

// The inverse of the C runtime's splitting: backslashes are doubled only in front of a quote.
std::wstring quote(const std::wstring& argument) {
  // An empty argument needs its quotes, or it would vanish from the line. Backslashes alone need
  // none: C:\a\b stays as it is.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == argument.npos) return argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t character : argument) {
    // The backslashes just before this quote are already in the text, so adding as many again
    // doubles them, and one more escapes the quote itself: a\"b becomes "a\\\"b".
    if (character == L'"') quoted.append(backslashes + 1, L'\\');
    backslashes = character == L'\\' ? backslashes + 1 : 0;
    quoted += character;
  }
  return quoted.append(backslashes, L'\\') + L'"';
}

std::wstring command_line(const fs::path& program, const Command& command) {
  std::wstring line = quote(program.native());
  for (const std::string& argument : command.arguments) line += L' ' + quote(native::widen(argument));
  return line;
}

std::wstring environment_block(const Command& command) {
  std::vector<std::wstring> entries;
  wchar_t* const ours = ::GetEnvironmentStringsW();
  // The entries lie one after another, each with its own NUL, and an empty one ends them.
  for (const wchar_t* entry = ours; entry && *entry; entry += std::wcslen(entry) + 1) entries.emplace_back(entry);
  ::FreeEnvironmentStringsW(ours);

  for (const auto& [name, value] : command.environment) {
    // The "=" is part of the comparison, so setting PATH replaces "Path=..." whatever its case but
    // leaves PATHEXT alone. Of two values given for one name, the later wins.
    const std::wstring start = native::widen(name) + L'=';
    std::erase_if(entries,
                  [&](const auto& entry) { return ::_wcsnicmp(entry.c_str(), start.c_str(), start.size()) == 0; });
    entries.push_back(start + native::widen(value));
  }
  std::wstring block;
  for (const std::wstring& entry : entries) block += entry + L'\0';
  // One more NUL after the last entry's own marks the end of the block.
  return block + L'\0';
}

// The list that lets a child inherit its three streams and no other handle.
class Inheritance {
 public:
  Inheritance(std::vector<HANDLE> streams, const Command& command) : streams_(std::move(streams)) {
    // The handle list may not name a handle twice, yet merged errors repeat the output and a
    // detached start passes one handle three times. Sorting brings equal handles together for
    // unique.
    std::sort(streams_.begin(), streams_.end());
    streams_.erase(std::unique(streams_.begin(), streams_.end()), streams_.end());
    for (const HANDLE stream : streams_) {
      check(::SetHandleInformation(stream, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT), command);
    }
    // The first call is there just to learn the size, and it reports failure while doing so; hence
    // its result is not checked.
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    check(::InitializeProcThreadAttributeList(list(), 1, 0, &size) &&
              ::UpdateProcThreadAttribute(list(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, streams_.data(),
                                          streams_.size() * sizeof(HANDLE), nullptr, nullptr),
          command);
  }
  Inheritance(const Inheritance&) = delete;
  Inheritance& operator=(const Inheritance&) = delete;
  ~Inheritance() { ::DeleteProcThreadAttributeList(list()); }

  LPPROC_THREAD_ATTRIBUTE_LIST list() { return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data()); }

 private:
  // The attribute list points into this vector instead of copying it, so it must stay unchanged
  // until the process has been created.
  std::vector<HANDLE> streams_;
  std::vector<std::byte> storage_;
};

// The caller owns both handles in the result, the process and its first thread, and has to close
// them.
PROCESS_INFORMATION start(const Command& command, HANDLE input, HANDLE output, HANDLE errors, DWORD flags) {
  const std::optional<fs::path> program = find_program(to_text(command.program));
  ::SetLastError(ERROR_FILE_NOT_FOUND);
  // A failed search yields no value, not a system error, so the reason to report is set by hand
  // just before.
  check(program.has_value(), command);
  std::wstring line = command_line(*program, command);
  ::SetLastError(ERROR_BAD_ARGUMENTS);
  // CreateProcessW reads the line up to its first NUL and would silently drop the arguments after
  // it.
  check(line.find(L'\0') == line.npos, command);

  Inheritance inheritance({input, output, errors}, command);
  STARTUPINFOEXW startup{};
  // The size is that of the extended structure; together with EXTENDED_STARTUPINFO_PRESENT it
  // makes Windows read the attribute list.
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.StartupInfo.wShowWindow = SW_HIDE;
  startup.StartupInfo.hStdInput = input;
  startup.StartupInfo.hStdOutput = output;
  startup.StartupInfo.hStdError = errors;
  startup.lpAttributeList = inheritance.list();

  std::wstring environment = environment_block(command);
  flags |= CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT;
  PROCESS_INFORMATION child{};
  // Inheritance must be on for the handle list to count, and the list then narrows it to the
  // streams. The line is passed as writable memory because CreateProcessW may alter it.
  check(::CreateProcessW(program->c_str(), line.data(), nullptr, nullptr, TRUE, flags, environment.data(),
                         command.working_dir.empty() ? nullptr : command.working_dir.c_str(), &startup.StartupInfo,
                         &child),
        command);
  return child;
}

// Opened for both directions, so that one handle can serve as input and as output.
HANDLE open_null_device() {
  return ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       0, nullptr);
}

// A copy of our own error output, which a windowed application does not have.
HANDLE copy_error_output() {
  // The copy can be marked inheritable and closed after the start without touching our own stream.
  const HANDLE self = ::GetCurrentProcess();
  HANDLE copy = nullptr;
  const bool copied =
      ::DuplicateHandle(self, ::GetStdHandle(STD_ERROR_HANDLE), self, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
  return copied ? copy : open_null_device();
}

// Without security attributes neither end is inheritable; Inheritance later marks just the
// child's. Were our end of its input to reach the child, it would never see that input close.
void open_pipe(Handle& read_end, Handle& write_end, const Command& command) {
  HANDLE ends[2] = {};
  check(::CreatePipe(&ends[0], &ends[1], nullptr, kPipeBytes), command);
  read_end.reset(ends[0]);
  write_end.reset(ends[1]);
}

// These two tell whether anything happened; a pipe's closing counts.
bool write_some(Handle& pipe, std::string_view& bytes) {
  if (!pipe.is_open() || bytes.empty()) return false;
  DWORD written = 0;
  const auto size = static_cast<DWORD>(std::min(bytes.size(), kWritePieceBytes));
  // On a pipe that does not block, a full buffer is a success with 0 bytes written, which leaves
  // the pipe open for another try. A failure closes it.
  if (!::WriteFile(pipe.get(), bytes.data(), size, &written, nullptr)) pipe.reset();
  bytes.remove_prefix(written);
  return written > 0 || !pipe.is_open();
}

bool read_some(Handle& pipe, std::string& bytes) {
  if (!pipe.is_open()) return false;
  DWORD count = 0;
  // Peeking tells how much is waiting without blocking. It fails once the writers are gone and the
  // pipe is drained.
  if (!::PeekNamedPipe(pipe.get(), nullptr, 0, nullptr, &count, nullptr)) {
    pipe.reset();
    return true;
  }
  if (count == 0) return false;
  const std::size_t held = bytes.size();
  bytes.resize(held + count);
  // Asking for no more than was seen waiting keeps this read from blocking.
  if (!::ReadFile(pipe.get(), bytes.data() + held, count, &count, nullptr)) pipe.reset();
  bytes.resize(held + count);
  return true;
}

}  // namespace

void start_detached(const Command& command) {
  const Handle null(open_null_device());
  const PROCESS_INFORMATION child = start(command, null.get(), null.get(), null.get(), CREATE_NEW_PROCESS_GROUP);
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);
}

// The job that the parent holds for each child ends the child with the parent.
void end_with_parent() {}

namespace native {

struct Child::Handles {
  DWORD id = 0;
  Handle job;
  // While this handle is open, the exit code can be asked for again and the id is not given to
  // another process.
  Handle process;
  Handle input;
  Handle output;
  Handle errors;
};

Child::Child(const Command& command, ErrorRoute errors) : handles_(std::make_unique<Handles>()) {
  // The child's ends close when the constructor returns. If we kept its output end open, our reads
  // would never see the pipe close.
  Handle its_input;
  Handle its_output;
  Handle its_errors;
  open_pipe(its_input, handles_->input, command);
  open_pipe(handles_->output, its_output, command);
  if (errors == ErrorRoute::kOwnPipe) open_pipe(handles_->errors, its_errors, command);
  if (errors == ErrorRoute::kDiscard) its_errors.reset(open_null_device());
  if (errors == ErrorRoute::kInherit) its_errors.reset(copy_error_output());
  DWORD never_block = PIPE_NOWAIT;
  // Qualified, since a plain check would find the one in native first.
  os::check(::SetNamedPipeHandleState(handles_->input.get(), &never_block, nullptr, nullptr), command);

  // It starts suspended, so that it is in the job before it can start anything itself.
  const HANDLE error_target = errors == ErrorRoute::kMergeWithOutput ? its_output.get() : its_errors.get();
  const PROCESS_INFORMATION child = start(command, its_input.get(), its_output.get(), error_target, CREATE_SUSPENDED);
  handles_->id = child.dwProcessId;
  handles_->process.reset(child.hProcess);
  handles_->job.reset(::CreateJobObjectW(nullptr, nullptr));
  // Only we hold the job, so the child and what it started end with us, however we end.
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  ::SetInformationJobObject(handles_->job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
  ::AssignProcessToJobObject(handles_->job.get(), child.hProcess);
  ::ResumeThread(child.hThread);
  ::CloseHandle(child.hThread);
}

Child::~Child() {
  // If the child has ended by itself, closing the job still ends the processes it left there.
  if (!exit_code()) kill();
}

bool Child::exchange(std::string_view& input, std::string& out, std::string& err, double seconds) {
  // Fractions of a millisecond are cut off: 0.05 gives 50 ms, and 0 gives a single round.
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  while (true) {
    const bool wrote = write_some(handles_->input, input);
    const bool read_out = read_some(handles_->output, out);
    const bool read_err = read_some(handles_->errors, err);
    if (wrote || read_out || read_err) return true;
    // Tested after the attempt, so that even with no time left one full round is made. run_to_end
    // relies on that to empty the pipes after the child's end.
    if (::GetTickCount64() >= end) return false;
    ::Sleep(kPollMilliseconds);
  }
}

bool Child::input_open() const { return handles_->input.is_open(); }
bool Child::output_open() const { return handles_->output.is_open() || handles_->errors.is_open(); }
void Child::close_input() { handles_->input.reset(); }

int Child::id() const { return static_cast<int>(handles_->id); }

// The status of a crash, such as 0xC0000005, is negative as an int.
std::optional<int> Child::exit_code() {
  // Asked first because GetExitCodeProcess answers 259 for a running process, which could also be
  // a real exit code.
  if (::WaitForSingleObject(handles_->process.get(), 0) == WAIT_TIMEOUT) return std::nullopt;
  DWORD code = 0;
  ::GetExitCodeProcess(handles_->process.get(), &code);
  return static_cast<int>(code);
}

void Child::kill() {
  ::TerminateJobObject(handles_->job.get(), static_cast<UINT>(kKilledCode));
  ::TerminateProcess(handles_->process.get(), static_cast<UINT>(kKilledCode));  // It may not have joined the job.
  ::WaitForSingleObject(handles_->process.get(), INFINITE);
  // Closed after the wait; output still in the pipes is dropped, and output_open is false from
  // here on.
  handles_->input.reset();
  handles_->output.reset();
  handles_->errors.reset();
}

}  // namespace native
}  // namespace morvel::os
