// A data directory and a job folder shared as a file server shares them: a run stopped with a lock, a user who may
// only read the data, and a pipe where a drawing should be.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "base/os/file_lock.h"
#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/places.h"

namespace morvel {
namespace {

using namespace testing;

/// A child process that takes a lock and stops, as a run does on Ctrl-Z; killed when this ends.
class DurmusSahip {
 public:
  explicit DurmusSahip(const fs::path& kilit) : pid_(::fork()) {
    if (pid_ == 0) {
      [&]() noexcept {
        const os::FileLock tutulan(kilit);
        ::raise(SIGSTOP);
        ::_exit(0);
      }();
    }
    int durum = 0;
    ::waitpid(pid_, &durum, WUNTRACED);
    durdu_ = WIFSTOPPED(durum);
  }
  ~DurmusSahip() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  DurmusSahip(const DurmusSahip&) = delete;
  DurmusSahip& operator=(const DurmusSahip&) = delete;

  pid_t pid() const { return pid_; }
  bool durdu() const { return durdu_; }

 private:
  pid_t pid_;
  bool durdu_ = false;
};

class Paylasim : public test::FreshData {
 protected:
  Paylasim() { os::copy(ornek.parent_path() / "veri", data_dir.path()); }

  os::RunResult analiz(const fs::path& liste, std::vector<std::pair<std::string, std::string>> ortam = {},
                       const std::string& kullanici = {}) const {
    os::Command komut{os::sibling_program("morvel"), {"analiz", os::to_text(liste), "-o", os::to_text(cikti)}};
    komut.environment = std::move(ortam);
    if (!kullanici.empty()) {
      // As another user, who may not write the data directory.
      komut.arguments.insert(komut.arguments.begin(), {"--reuid=" + kullanici, "--regid=" + kullanici, "--clear-groups",
                                                       os::to_text(komut.program)});
      komut.program = "setpriv";
    }
    return os::run(komut, {.time_limit_s = 120});
  }

  const fs::path ornek = test::examples_dir() / "sehpa_isi/MS-100_A.xlsx";
  const fs::path cikti = dir / "out";
};

/// Lets others enter the folder and those above it that are ours.
void girilebilir_yap(const fs::path& klasor) {
  for (fs::path yer = klasor; yer != yer.root_path(); yer = yer.parent_path()) {
    struct stat durum {};
    if (::stat(yer.c_str(), &durum) == 0 && durum.st_uid == ::geteuid() && !(durum.st_mode & S_ISVTX))
      ::chmod(yer.c_str(), 0755);
  }
}

TEST_F(Paylasim, ALockThatAStoppedRunHoldsIsNamedAndWaitedForOnlyAsLongAsSet) {
  ASSERT_EQ(analiz(ornek).exit_code, 0);
  const std::string arsiv = os::read_file(data_dir / "projeler.json");
  const DurmusSahip sahip(data_dir / "projeler.json.kilit");
  ASSERT_TRUE(sahip.durdu());

  const os::RunResult sonuc = analiz(ornek, {{"PELMORA_KILIT_SN", "1"}});

  EXPECT_EQ(sonuc.outcome, os::Outcome::kExited);
  EXPECT_EQ(sonuc.exit_code, 1);
  const std::string kilit = os::to_text(data_dir / "projeler.json.kilit");
  EXPECT_THAT(sonuc.err, AllOf(HasSubstr("Kilit bekleniyor: " + kilit + " (tutan süreç " + std::to_string(sahip.pid())),
                               HasSubstr("Analiz arşive yazılamadı: Kilit 1 sn içinde alınamadı: " + kilit)));
  EXPECT_EQ(os::read_file(data_dir / "projeler.json"), arsiv) << "nothing half-written";
  EXPECT_TRUE(os::is_file(cikti / "teklif.html"));

  EXPECT_THAT(analiz(ornek, {{"PELMORA_KILIT_SN", "yarım"}}).err, HasSubstr("PELMORA_KILIT_SN"));
}

TEST_F(Paylasim, AUserWhoMayOnlyReadTheDataDirectoryGetsTheDocumentsAndIsToldWhatWasNotRecorded) {
  ASSERT_EQ(analiz(ornek).exit_code, 0);  // The lock files and the log are there, as in a directory in use.
  os::discard(cikti);
  std::string kullanici;
  if (::geteuid() == 0) {
    // Root may write anything, so the run is another user's, who may enter our folders and write only the output.
    kullanici = "65534";
    for (const fs::path& klasor : {dir.path(), data_dir.path(), data_dir / "log", data_dir / "profiller"})
      girilebilir_yap(klasor);
    for (const fs::path& dosya : os::list_files_below(data_dir.path())) ::chmod(dosya.c_str(), 0644);
    os::make_dirs(cikti);
    ::chmod(cikti.c_str(), 0777);
  } else {
    for (const fs::path& klasor : {data_dir.path(), data_dir / "log"}) ::chmod(klasor.c_str(), 0555);
    ::chmod((data_dir / "log/pelmora.log").c_str(), 0444);
  }

  const os::RunResult sonuc = analiz(ornek, {}, kullanici);

  EXPECT_EQ(sonuc.exit_code, 1) << sonuc.err;
  EXPECT_THAT(sonuc.err,
              AllOf(HasSubstr("Analiz arşive yazılamadı"), HasSubstr("Analiz derleme yazılamadı"),
                    HasSubstr("Günlük tutulamadı: Dosya yazılamadı: " + os::to_text(data_dir / "log/pelmora.log"))));
  for (const char* belge : {"rapor.xlsx", "teklif.html", "is_emirleri.html", "kaynak_takip.xlsx"})
    EXPECT_TRUE(os::is_file(cikti / belge)) << belge;
  for (const fs::path& klasor : {data_dir.path(), data_dir / "log"}) ::chmod(klasor.c_str(), 0755);
}

TEST_F(Paylasim, APipeWhereADrawingOrTheListShouldBeIsNamedAndNotRead) {
  const fs::path is = dir / "is";
  os::copy(ornek.parent_path(), is);
  os::remove(is / "MS-115_A_CON.dxf");
  ASSERT_EQ(::mkfifo((is / "MS-115_A_CON.dxf").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((is / "MS-116_A.pdf").c_str(), 0644), 0);

  const os::RunResult sonuc = analiz(is / "MS-100_A.xlsx");

  EXPECT_EQ(sonuc.outcome, os::Outcome::kExited);
  EXPECT_TRUE(os::is_file(cikti / "rapor.xlsx"));
  EXPECT_EQ(sonuc.exit_code, 3) << "the part without its contour is on no sheet";
  EXPECT_THAT(sonuc.err, HasSubstr("MS-115"));

  ASSERT_EQ(::mkfifo((is / "boru.xlsx").c_str(), 0644), 0);
  const os::RunResult liste = analiz(is / "boru.xlsx");
  EXPECT_EQ(liste.exit_code, 1);
  EXPECT_THAT(liste.err, HasSubstr("Normal bir dosya değil: " + os::to_text(is / "boru.xlsx")));
}

/// A pipe or a folder where the settings or the prices should be is never opened, and is no file of the shop's: the
/// run fails by its name, as for a broken one, and does not quote from the defaults in silence.
TEST_F(Paylasim, ASettingsOrPriceFileThatIsNoFileFailsTheRunByName) {
  for (const std::string_view dosya : {"ayarlar.json", "fiyatlar.json"}) {
    for (const bool boru : {true, false}) {
      os::copy(ornek.parent_path() / "veri", data_dir.path());
      os::remove(data_dir / dosya);
      if (boru) {
        ASSERT_EQ(::mkfifo((data_dir / dosya).c_str(), 0644), 0);
      } else {
        os::make_dirs(data_dir / dosya);
      }
      const os::RunResult sonuc = analiz(ornek);
      EXPECT_EQ(sonuc.outcome, os::Outcome::kExited) << dosya;
      EXPECT_EQ(sonuc.exit_code, 1) << dosya << boru;
      EXPECT_THAT(sonuc.err,
                  HasSubstr(fmt::format("HATA {} normal bir dosya değil, okunmadı, yerine varsayılanlar", dosya)))
          << dosya << boru;
      os::discard(data_dir / dosya);
    }
  }
}

}  // namespace
}  // namespace morvel
