// The entry point of every fuzzer: a small mutating driver around `LLVMFuzzerTestOneInput`.
//
//     build/asan/fuzzers/dxffile_fuzz -seconds=600 some.dxf folder/of/seeds
//     build/asan/fuzzers/dxffile_fuzz crash-1234          # replays a saved input once
//
// Each round takes a seed, changes a few bytes, cuts, repeats or splices it, and runs the target on it. An input that
// crashes the process or runs longer than `-timeout` is saved as crash-<pid> or timeout-<pid> before the process dies,
// so that it can be replayed under a debugger. The entry point is libFuzzer's, so the targets also build with it.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/os/files.h"
#include "support/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace morvel::test {
namespace {

struct Settings {
  long runs = -1;  ///< Rounds; -1 runs until `seconds` have passed, 0 only replays the seeds.
  double seconds = 60;
  unsigned timeout_s = 10;
  std::uint64_t seed = 1;
  std::size_t max_length = std::size_t{4} << 20;
  std::vector<std::string> inputs;
};

/// What is being run, for the handlers. Set before each round.
std::string current_input;
const char* current_kind = "crash";

void save_current() {
  char name[64];
  std::snprintf(name, sizeof name, "%s-%d", current_kind, static_cast<int>(getpid()));
  const int file = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0) return;
  for (std::size_t done = 0; done < current_input.size();) {
    const ssize_t written = write(file, current_input.data() + done, current_input.size() - done);
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  close(file);
  const char note[] = "fuzz: input saved\n";
  (void)!write(STDERR_FILENO, note, sizeof note - 1);
}

void on_signal(int signal) {
  if (signal == SIGALRM) current_kind = "timeout";
  save_current();
  std::signal(signal, SIG_DFL);
  std::raise(signal == SIGALRM ? SIGABRT : signal);
}

Settings parse_arguments(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const auto value = [&](std::string_view flag) { return std::string(argument.substr(flag.size())); };
    if (argument.starts_with("-runs=")) {
      settings.runs = std::stol(value("-runs="));
    } else if (argument.starts_with("-seconds=")) {
      settings.seconds = std::stod(value("-seconds="));
    } else if (argument.starts_with("-timeout=")) {
      settings.timeout_s = static_cast<unsigned>(std::stoul(value("-timeout=")));
    } else if (argument.starts_with("-seed=")) {
      settings.seed = std::stoull(value("-seed="));
    } else {
      settings.inputs.emplace_back(argument);
    }
  }
  return settings;
}

std::vector<std::string> read_seeds(const std::vector<std::string>& inputs, std::size_t max_length) {
  std::vector<std::string> seeds;
  for (const std::string& input : inputs) {
    const fs::path path = os::to_path(input);
    for (const fs::path& file : os::is_dir(path) ? os::list_files_below(path) : std::vector{path}) {
      std::string bytes = os::read_file(file);
      if (bytes.size() <= max_length) seeds.push_back(std::move(bytes));
    }
  }
  return seeds;
}

/// Changes that reach the branches of a text format: stray bytes and digits, lost and repeated pieces, cut ends.
class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : random_(seed) {}

  std::string operator()(const std::vector<std::string>& seeds) {
    std::string bytes = seeds.empty() ? std::string() : seeds[below(seeds.size())];
    for (std::size_t steps = 1 + below(6); steps > 0; --steps) change(bytes, seeds);
    return bytes;
  }

 private:
  std::size_t below(std::size_t count) {
    return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }

  void change(std::string& bytes, const std::vector<std::string>& seeds) {
    static constexpr std::string_view kInteresting[] = {
        "0",      "-1", "1e308", "-1e308", "nan", "inf", "2147483648", "99999999999999999999",
        "1e-320", "\n", "<",     ">",      "\"",  "&"};
    const std::size_t at = below(bytes.size() + 1);
    switch (below(7)) {
      case 0:
        if (!bytes.empty()) bytes[below(bytes.size())] = static_cast<char>(below(256));
        break;
      case 1:
        bytes.erase(at, below(64));
        break;
      case 2:
        if (!bytes.empty()) bytes.insert(at, bytes.substr(below(bytes.size()), below(256)));
        break;
      case 3:
        bytes.insert(at, kInteresting[below(std::size(kInteresting))]);
        break;
      case 4:
        bytes.resize(at);
        break;
      case 5:
        if (!seeds.empty()) {
          const std::string& other = seeds[below(seeds.size())];
          bytes.insert(at, other.substr(below(other.size() + 1), below(512)));
        }
        break;
      default:
        if (!bytes.empty()) bytes[below(bytes.size())] = "0123456789.-+eE \n"[below(17)];
    }
  }

  std::mt19937_64 random_;
};

void run_one(std::string input, unsigned timeout_s) {
  current_input = std::move(input);
  alarm(timeout_s);
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(current_input.data()), current_input.size());
  alarm(0);
}

}  // namespace
}  // namespace morvel::test

int main(int argc, char** argv) {
  using namespace morvel::test;
  LLVMFuzzerInitialize(&argc, &argv);
  const Settings settings = parse_arguments(argc, argv);
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM}) std::signal(signal, on_signal);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(save_current);

  const std::vector<std::string> seeds = read_seeds(settings.inputs, settings.max_length);
  for (const std::string& seed : seeds) run_one(seed, settings.timeout_s);
  if (settings.runs == 0) return 0;

  Mutator mutate(settings.seed);
  const double end = morvel::clock::monotonic_seconds() + settings.seconds;
  long round = 0;
  for (; settings.runs < 0 ? morvel::clock::monotonic_seconds() < end : round < settings.runs; ++round) {
    run_one(mutate(seeds), settings.timeout_s);
  }
  std::fprintf(stderr, "fuzz: %ld rounds on %zu seeds, no fault\n", round, seeds.size());
}
