// A worker busy in a loop ends when the program that started it ends, however that ends.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "base/number.h"
#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kovexworker/kovexworker.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::kovexworker {
namespace {

using namespace std::chrono_literals;

/// Whether the process is there and not merely waiting to be reaped.
bool calisiyor(int surec) {
  std::string durum;
  try {
    std::ifstream dosya(fmt::format("/proc/{}/stat", surec));
    durum.assign(std::istreambuf_iterator<char>(dosya), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {  // The reading of a process that has just ended fails.
    return false;
  }
  const std::size_t son = durum.rfind(')');
  return son != durum.npos && son + 2 < durum.size() && durum[son + 2] != 'Z';
}

using Yetim = test::FreshData;

TEST_F(Yetim, AWorkerEndsWithItsParentWhateverSignalEndsIt) {
  struct Bitis {
    const char* ad;
    int sinyal;
    bool gruba;  ///< As Ctrl-C reaches the terminal's process group, of which the worker is no member.
  };
  for (const Bitis bitis : {Bitis{"SIGTERM", SIGTERM, false}, {"SIGINT", SIGINT, true}, {"SIGKILL", SIGKILL, false}}) {
    const fs::path surec_dosyasi = dir / bitis.ad;
    const pid_t ebeveyn = ::fork();
    ASSERT_GE(ebeveyn, 0);
    if (ebeveyn == 0) {
      ::setpgid(0, 0);
      komut_ayarla(os::Command{os::sibling_program("deneme_iscisi")});
      calistir({"don", {}}, kovexbase::kap({}), {{"surec_dosyasi", os::to_text(surec_dosyasi)}});
      ::_exit(0);
    }
    std::optional<int> isci;
    for (auto bitim = std::chrono::steady_clock::now() + 30s; !isci && std::chrono::steady_clock::now() < bitim;) {
      std::this_thread::sleep_for(10ms);
      if (os::is_file(surec_dosyasi)) isci = num::parse_int(os::read_file(surec_dosyasi));
    }
    ASSERT_TRUE(isci) << bitis.ad;
    ::kill(bitis.gruba ? -ebeveyn : ebeveyn, bitis.sinyal);
    ::waitpid(ebeveyn, nullptr, 0);
    const auto bitim = std::chrono::steady_clock::now() + 5s;
    while (calisiyor(*isci) && std::chrono::steady_clock::now() < bitim) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(calisiyor(*isci)) << bitis.ad;
    if (calisiyor(*isci)) ::kill(*isci, SIGKILL);
  }
}

TEST_F(Yetim, AWorkerStartedThroughAShellIsNotTakenForAnOrphan) {
  // The shell stays between us and the worker, and the worker's parent is not the one it was told to watch.
  const std::string isci = os::to_text(os::sibling_program("deneme_iscisi"));
  const os::RunResult sonuc = os::run({"sh", {"-c", "\"$0\"; true", isci}}, {.time_limit_s = 30});
  EXPECT_TRUE(sonuc.succeeded()) << sonuc.exit_code;
  EXPECT_THAT(sonuc.out, testing::HasSubstr("hazir"));
}

}  // namespace
}  // namespace morvel::kovexworker
