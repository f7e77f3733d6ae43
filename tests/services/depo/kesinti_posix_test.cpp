// What is left when a save or the first copy of the data directory is cut short.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <thread>

#include "services/depo/depo.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::depo {
namespace {

using Kesinti = test::FreshData;

TEST_F(Kesinti, AKilledWriterLeavesTheWholeOldOrTheWholeNewStore) {
  // The two stores differ in letter and in length, and are large enough to take some time to
  // write, so a mixed or shortened file would equal neither.
  const Json eski = {{"levhalar", std::string(200'000, 'e')}};
  const Json yeni = {{"levhalar", std::string(300'000, 'y')}};
  stok_kaydet(eski);
  for (int tur = 0; tur < 40; ++tur) {
    const pid_t yazan = fork();
    ASSERT_GE(yazan, 0);
    if (yazan == 0) {
      // The child must never return into the test runner. The loop has no end, and noexcept makes
      // an exception end the process instead of unwinding into the parent's code.
      [&]() noexcept {
        for (bool yenisi = true;; yenisi = !yenisi) stok_kaydet(yenisi ? yeni : eski);
      }();
    }
    // The delay grows by 613 microseconds a round, from 0 to about 24 milliseconds, so the kill
    // falls at different points of the write.
    std::this_thread::sleep_for(std::chrono::microseconds(tur * 613));
    kill(yazan, SIGKILL);
    waitpid(yazan, nullptr, 0);
    const Json kalan = json::parse(os::read_file(data_dir / "stok.json"));
    ASSERT_TRUE(kalan == eski || kalan == yeni);
  }
  // What the killed writers were staging is removed by the next save, under the store's lock.
  stok_kaydet(eski);
  for (const fs::path& dosya : os::list_dir(data_dir.path())) EXPECT_NE(dosya.extension(), ".tmp") << dosya;
}

TEST_F(Kesinti, ProgramsThatChangeOneStoreAtOnceLoseNoChange) {
  constexpr int kProgramlar = 8;
  constexpr int kTurlar = 20;
  const fs::path yol = data_dir / "projeler.json";
  std::vector<pid_t> programlar;
  for (int program = 0; program < kProgramlar; ++program) {
    const pid_t cocuk = fork();
    ASSERT_GE(cocuk, 0);
    if (cocuk == 0) {
      for (int tur = 0; tur < kTurlar; ++tur) {
        // Reading, adding and writing all happen inside degistir. With the read outside it,
        // another program could save in between and its entry would be overwritten.
        degistir(yol, [&] {
          Json liste = okunabilen_json(yol).value_or(Json::array());
          // Each program adds its own run of numbers, program 2 for instance 40 to 59.
          liste.push_back(program * kTurlar + tur);
          yaz_json(yol, liste);
        });
      }
      // _exit skips destructors and exit handlers; a normal return would run the fixture's cleanup
      // in the child while the others still use the directory.
      _exit(0);
    }
    programlar.push_back(cocuk);
  }
  for (const pid_t program : programlar) {
    int durum = 0;
    waitpid(program, &durum, 0);
    EXPECT_EQ(durum, 0);
  }
  EXPECT_EQ(json::parse(os::read_file(yol)).size(), std::size_t{kProgramlar * kTurlar});
  EXPECT_THAT(os::list_dir(data_dir.path()), testing::ElementsAre(yol, data_dir / "projeler.json.kilit"));
}

TEST_F(Kesinti, AFailedCopyOfTheOlderFolderIsMadeAgain) {
  const test::ScopedEnv secim("PELMORA_VERI", std::nullopt);
  const test::ScopedEnv ev("HOME", os::to_text(dir.path()));
  const fs::path dizin = veri_dizini();
  // The call above has made the folder, so it is removed to make the next call a first use.
  os::discard(dizin);
  const fs::path eski = dizin.parent_path() / "Brevit QVT";
  write(eski / "stok.json", "{}");
  // A named pipe is no regular file, so copying the older folder fails on it.
  ASSERT_EQ(mkfifo((eski / "kopyalanamaz").c_str(), 0600), 0);

  EXPECT_THROW(veri_dizini(), SystemError);
  // Only the older folder remains. A half-made copy left under the final name would pass for a
  // finished data directory, and the copy would not be made again.
  EXPECT_EQ(os::list_dir(dizin.parent_path()), std::vector{eski});

  os::remove(eski / "kopyalanamaz");
  EXPECT_TRUE(os::exists(veri_dizini() / "stok.json"));
}

}  // namespace
}  // namespace morvel::depo
