// Child processes that misbehave in every way, played by the shell.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "base/os/process.h"
#include "base/os/system.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel {
namespace {

using Children = test::FreshData;
using os::Outcome;
using Status = os::Process::Line::Status;

// Runs real shell commands through the process layer and checks what comes back: outcome, exit
// code, both outputs and the fate of child processes. os::run handles a child in one call, feeding
// input and collecting output, while os::Process keeps one open for line-by-line talk and
// os::start_detached lets it go. The ample limit serves calls that should finish by themselves, so
// a hang shows up as a failed expectation. Short limits stand where running out of time is the
// expected result or nothing is due yet.
constexpr double kAmpleSeconds = 60;

os::Command shell(const std::string& script) { return {"sh", {"-c", script}}; }

TEST_F(Children, GetTheirArgumentsFolderAndEnvironmentUntouched) {
  // After the script, "sh" becomes $0 and the other three become "$@". printf repeats its format
  // for each argument, so an empty argument still shows as [] and $(id) arrives unexpanded.
  const os::RunResult result =
      os::run({"sh",
               {"-c", R"(printf '[%s]' "$@" "$KERF"; pwd -P >&2; exit 3)", "sh", "", "a b", "$(id); '"},
               dir.path(),
               {{"KERF", "0,2"}}});
  EXPECT_EQ(result.outcome, Outcome::kExited);
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(result.out, "[][a b][$(id); '][0,2]");
  // pwd -P prints the path with symbolic links resolved, so the expected path is resolved as well.
  EXPECT_EQ(result.err, os::resolve(dir.path()).string() + "\n");
}

TEST_F(Children, AFailedStartIsNotAnExitStatus) {
  // Shells use 127 for a command they cannot find, so the code alone must not be read as a failed
  // start.
  EXPECT_EQ(os::run(shell("exit 127")).outcome, Outcome::kExited);
  EXPECT_EQ(os::run(shell("kill -KILL $$")).outcome, Outcome::kCrashed);
  EXPECT_EQ(os::run({"no-such-program"}).outcome, Outcome::kNotStarted);
  EXPECT_EQ(os::run({write("not-executable", "exit 0")}).outcome, Outcome::kNotStarted);
  EXPECT_EQ(os::run({"sh", {}, dir / "no-such-folder"}).outcome, Outcome::kNotStarted);
  EXPECT_ERROR(os::start_detached({dir / "none"}), SystemError, testing::HasSubstr("none"));
}

TEST_F(Children, FloodingBothOutputsOrIgnoringTheInputDoesNoHarm) {
  const std::string input(4'000'000, 'x');
  // The child writes 3 MB of errors before it reads any of the 4 MB of input. That is more than
  // pipes hold by default, so input and both outputs must be served together or both sides would
  // block.
  const os::RunResult flood = os::run(shell("head -c 3000000 /dev/zero >&2; cat"), {input, kAmpleSeconds});
  EXPECT_TRUE(flood.succeeded());
  EXPECT_TRUE(flood.out == input);
  EXPECT_EQ(flood.err.size(), 3'000'000);

  // The child closes its input at once, so writing to it fails, yet its output must still arrive.
  EXPECT_EQ(os::run(shell("exec <&-; echo deaf"), {input, kAmpleSeconds}).out, "deaf\n");
  EXPECT_EQ(os::run({"cat"}, {input, kAmpleSeconds, 10}).out, "xxxxxxxxxx");
  // Reaching the output cap does not end the run; yes keeps writing until the time limit.
  EXPECT_EQ(os::run({"yes"}, {.time_limit_s = 0.1, .max_output_bytes = 10}).outcome, Outcome::kTimedOut);
  // Both outputs close long before the child ends, so the limit must also cover the wait for its
  // exit.
  EXPECT_EQ(os::run(shell("exec >&- 2>&-; sleep 600"), {input, 0.1}).outcome, Outcome::kTimedOut);
}

TEST_F(Children, AreKilledWithTheProcessesTheyStarted) {
  // The reader ends only when the grandchild's end of the named pipe closes.
  const std::string pipe = (dir / "pipe").string();
  ASSERT_TRUE(os::run({"mkfifo", {pipe}}).succeeded());
  os::Process reader({"cat", {pipe}});
  os::Process parent({"sh", {"-c", R"((echo up; exec sleep 600) >"$0" & wait)", pipe}});
  // Reading "up" proves that the grandchild runs and holds the pipe open, so the kill cannot come
  // too early.
  ASSERT_EQ(reader.read_line(kAmpleSeconds).text, "up");
  parent.kill();
  // An end by signal is reported as the negated signal number, here without any further waiting.
  EXPECT_EQ(parent.wait(0), -SIGKILL);
  EXPECT_EQ(reader.wait(kAmpleSeconds), 0);
}

TEST_F(Children, AreNotWaitedForBeyondTheirOwnEnd) {
  // The background sleep inherits the output pipe, so reading on to end of file would take 600
  // seconds. $! prints its process id, with which the test ends it.
  const os::RunResult result = os::run(shell("sleep 600 & echo $!"), {.time_limit_s = kAmpleSeconds});
  EXPECT_TRUE(result.succeeded());
  ::kill(std::stoi(result.out), SIGKILL);
}

TEST_F(Children, InheritNoOpenFile) {
  // Opened without O_CLOEXEC, this descriptor would pass to a child by default.
  const int file = ::open(write("secret", "").c_str(), O_RDONLY);
  EXPECT_EQ(os::run({"test", {"-e", fmt::format("/dev/fd/{}", file)}}).exit_code, 1);
  ::close(file);
}

TEST_F(Children, ConverseInLines) {
  os::Process child(shell(R"(read job; printf '%s\r\n\nlast' "$job"; read rest; exit 4)"));
  EXPECT_EQ(child.read_line(0.02).status, Status::kTimedOut);
  EXPECT_EQ(child.wait(0.01), std::nullopt);
  ASSERT_TRUE(child.write("fillet\n", kAmpleSeconds));
  EXPECT_EQ(child.read_line(kAmpleSeconds).text, "fillet");
  // An empty line counts as read, which sets it apart from a closed output.
  EXPECT_EQ(child.read_line(kAmpleSeconds).status, Status::kRead);
  child.close_input();
  EXPECT_EQ(child.wait(kAmpleSeconds), 4);
  // The last piece has no line break, yet it is delivered after the child's exit and before
  // kClosed.
  EXPECT_EQ(child.read_line(kAmpleSeconds).text, "last");
  EXPECT_EQ(child.read_line(kAmpleSeconds).status, Status::kClosed);
  EXPECT_FALSE(child.write("late\n", kAmpleSeconds));
}

TEST_F(Children, RunOnWhenDetached) {
  const std::string pipe = (dir / "pipe").string();
  ASSERT_TRUE(os::run({"mkfifo", {pipe}}).succeeded());
  os::start_detached({"sh", {"-c", R"(echo done >"$0")", pipe}});
  EXPECT_EQ(os::run({"cat", {pipe}}, {.time_limit_s = kAmpleSeconds}).out, "done\n");
}

TEST_F(Children, AreLookedForInPathOnly) {
  write("first/tool", "");
  os::make_executable(write("second/tool", ""));
  // The leading colon makes an empty entry, by convention the current folder. first/tool is not
  // executable and is passed over.
  const test::ScopedEnv path("PATH", fmt::format(":{0}/first:{0}/second", dir.path().string()));
  EXPECT_EQ(os::find_program("tool"), dir / "second/tool");
  EXPECT_EQ(os::find_program("sh"), std::nullopt);
}

TEST_F(Children, AWriterKilledAtAnyMomentLeavesAWholeFile) {
  // Length and letter both differ, so a cut or mixed file equals neither version.
  const std::string versions[] = {std::string(300'000, 'a'), std::string(500'000, 'b')};
  const fs::path store = write("stok.json", versions[0]);
  for (int round = 0; round < 30; ++round) {
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      // The forked child loops until it is killed and so never runs the rest of the test.
      for (int turn = 1;; ++turn) os::write_atomic(store, versions[turn % 2], dir / "stok.tmp");
    }
    // The delay grows from 0 to 8.7 ms, so the kills land at different stages of writing.
    std::this_thread::sleep_for(std::chrono::microseconds(300 * round));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    const std::string found = os::read_file(store);
    ASSERT_TRUE(found == versions[0] || found == versions[1]) << found.size();
  }
}

#ifdef __linux__
TEST(FullDisk, IsReportedEvenForBytesThatFitTheBuffer) { EXPECT_THROW(os::write_file("/dev/full", "x"), SystemError); }
#endif

}  // namespace
}  // namespace morvel
