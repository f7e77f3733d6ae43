// The checks and both hand-overs, with shell scripts standing in for the tools of macOS and Windows.
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "updater/guncelle/guncelle.h"

namespace morvel::guncelle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

constexpr int kBitmisSurec = 2'000'000'000;  // Beyond any process number.

// Puts shell scripts ahead of the system's tools on PATH. They log their calls below `KOK`, and
// the tests replace single scripts to provoke a fault.
class Kur : public test::FreshData {
 protected:
  Kur() {
    // The image holds one real bundle, a hidden one and a link named like one. The swap succeeds
    // only if the last two are not counted as applications.
    write("goruntu/Morvel.app/surum", "yeni");
    write("goruntu/.Gizli.app/surum", "gizli");
    fs::create_directory_symlink(dir.path(), goruntu / "Baglanti.app");
    os::make_dirs(dir / "tmp");
    // Logs its first argument, then imitates mounting by copying the image folder, argument 8,
    // into the mount point, argument 7. `-P` keeps the link a link. Detaching only logs.
    arac("hdiutil", R"(echo "$1" >>"$KOK/cagrilar"; [ "$1" = detach ] || cp -RP "$8/." "$7")");
    arac("ditto", R"(cp -R "$1" "$2")");
    // The real tool also prints its details to the error stream. The trailing spaces must not
    // become part of the team.
    arac("codesign", "echo 'TeamIdentifier=AB12CD34EF  ' >&2");
    arac("open", R"(echo "$1" >"$KOK/haber")");
  }

  void arac(const std::string& ad, const std::string& govde) {
    os::make_executable(write("araclar/" + ad, "#!/bin/sh\n" + govde + "\n"));
  }

  // Runs `baslat` and waits for what a detached script then writes into the named pipe.
  std::string haberi_bekle(const std::function<void()>& baslat) {
    // The pipe has to exist before the start, or `open` would create a plain file of that name.
    // Opening a pipe for writing waits for a reader, so the message is not lost if the script is
    // faster than `cat`. The time limit ends the wait when no script reports.
    os::run({"mkfifo", {(dir / "haber").string()}});
    baslat();
    return os::run({"cat", {(dir / "haber").string()}}, {.time_limit_s = 60}).out;
  }

  // Expects the installation to fail with `mesaj` after exactly these hdiutil calls, in this
  // order. The old bundle must stand alone in its folder, with no staged copy beside it, and the
  // temporary folder must be empty.
  void kurulmaz(const testing::Matcher<std::string>& mesaj, std::string_view cagrilar) {
    os::write_file(dir / "cagrilar", "");
    EXPECT_ERROR(kur_mac(goruntu, hedef, "AB12CD34EF", {}, mac), GuncellemeHatasi, mesaj);
    EXPECT_EQ(text::collapse_spaces(os::read_file(dir / "cagrilar")), cagrilar);
    EXPECT_THAT(os::list_dir(hedef.parent_path()), ElementsAre(hedef));
    EXPECT_TRUE(os::list_dir(dir / "tmp").empty());
  }

  // The quote, the dollar sign and the spaces would break or change the path if a script did not
  // quote it fully.
  const fs::path hedef = write("Ali'nin $HOME işi/Morvel 2.app/surum", "eski").parent_path();
  const fs::path goruntu = dir / "goruntu";
  const Ortam mac{.platform = "mac", .paketli = true};
  // The system folders stay on the path because the scripts themselves need `cp`, `cat` and
  // `mkdir`.
  const test::ScopedEnv yol{"PATH", (dir / "araclar").string() + ":/bin:/usr/bin"};
  const test::ScopedEnv kok{"KOK", dir.path().string()};
  const test::ScopedEnv gecici{"TMPDIR", (dir / "tmp").string()};
};

TEST_F(Kur, OnlyAnInstalledApplicationInAWritableFolderUpdatesItself) {
  const Ortam win{.platform = "win", .paketli = true};
  const fs::path ic = write(hedef / "Contents/Yardimci.app/calistir", "");
  // The program lies in a helper bundle inside the application, and the outermost bundle is the
  // one to replace.
  EXPECT_EQ(mac_paket_yolu(ic), hedef);
  EXPECT_TRUE(kurulabilir(ic, mac).olur);
  EXPECT_TRUE(kurulabilir(ic, win).olur);

  EXPECT_THAT(kurulabilir(ic, {.platform = "", .paketli = false}).neden, HasSubstr("yalnız kurulu (paketli)"));
  EXPECT_THAT(kurulabilir(ic, {.platform = "", .paketli = true}).neden, StartsWith("Bu işletim sistemi için"));
  // A folder named just ".app" does not count as a bundle.
  EXPECT_EQ(kurulabilir(write(".app/calistir", ""), mac).neden, "Uygulama paketi (.app) bulunamadı.");
  // macOS may run a freshly downloaded application from a temporary path of this kind, where
  // replacing it would not reach the real one.
  EXPECT_THAT(kurulabilir(write("AppTranslocation/A.app/a", ""), mac).neden, HasSubstr("indirme klasöründen"));
  // A folder that does not exist is reported like one that cannot be written to.
  EXPECT_EQ(kurulabilir(dir / "yok/morvel.exe", win).neden, "Uygulamanın kurulu olduğu klasöre yazma izni yok.");
}

TEST_F(Kur, ReadsATeamOfExactlyTenCharacters) {
  EXPECT_EQ(ekip_kimligi(hedef, mac), "AB12CD34EF");
  EXPECT_EQ(ekip_kimligi(hedef, {.platform = "win"}), std::nullopt);
  // `printf` repeats its format, giving three lines: a text with a space, eleven characters, and
  // ten in lower case. None may be accepted, and the eleven must not be cut down to ten.
  arac("codesign", R"(printf 'TeamIdentifier=%s\n' 'not set' AB12CD34EFG ab12cd34ef)");
  EXPECT_EQ(ekip_kimligi(hedef, mac), std::nullopt);
}

TEST_F(Kur, SwapsTheBundleAndReopensIt) {
  // The target is given with a trailing slash, yet the path handed to `open` has none. The disk is
  // checked as soon as that message arrives, so the script must finish its clean-up before it
  // reopens the application.
  EXPECT_EQ(haberi_bekle([&] { kur_mac(goruntu, hedef / "", "AB12CD34EF", {.pid = kBitmisSurec}, mac); }),
            hedef.string() + "\n");
  EXPECT_EQ(os::read_file(hedef / "surum"), "yeni");
  EXPECT_THAT(os::list_dir(hedef.parent_path()), ElementsAre(hedef));
  EXPECT_EQ(os::read_file(dir / "cagrilar"), "attach\ndetach\n");
}

TEST_F(Kur, TheScriptRollsBackWithoutAStagedCopyAndSparesARunningApplication) {
  // A `sleep` that returns at once lets the wait for a running process expire without delay.
  arac("sleep", ":");
  const fs::path yeni = hedef.parent_path() / ".yeni";
  const fs::path betik = dir / "takas 'bu'.sh";
  // The first round has a finished process but no staged copy, so the swap fails and the old
  // bundle returns. The second has a staged copy but waits for this very test process, gives up
  // and removes the copy. Both times the script deletes itself and does not call `open`.
  for (const int pid : {kBitmisSurec, os::process_id()}) {
    if (pid != kBitmisSurec) write(yeni / "surum", "yeni");
    os::write_file(betik, mac_betik_metni(pid, hedef, yeni, hedef.parent_path() / ".eski", false, betik));
    EXPECT_EQ(os::run({"/bin/sh", {betik.string()}}).exit_code, 1);
    EXPECT_EQ(os::read_file(hedef / "surum"), "eski");
    EXPECT_THAT(os::list_dir(hedef.parent_path()), ElementsAre(hedef));
    EXPECT_FALSE(os::exists(betik) || os::exists(dir / "haber"));
  }
}

TEST_F(Kur, AFailedPreparationClosesTheImageAndLeavesNothing) {
  // Each fault comes earlier in the preparation than the one before.
  arac("ditto", R"(mkdir "$2"; echo ' disk dolu ' >&2; exit 1)");
  // The copy failed after making its folder, which must be gone as well.
  kurulmaz("Yeni sürüm kopyalanamadı: disk dolu", "attach detach");
  arac("codesign", "echo TeamIdentifier=ZZ12CD34EF");
  kurulmaz("Yeni sürüm beklenen yayıncı tarafından imzalanmamış; kurulum yapılmadı.", "attach detach");
  arac("codesign", "exit 1");
  kurulmaz("Yeni sürümün imzası geçersiz; kurulum yapılmadı.", "attach detach");
  // Attaching succeeds but mounts nothing, so no application is found. Detaching fails, which is
  // why it is tried a second time.
  arac("hdiutil", R"(echo "$1" >>"$KOK/cagrilar"; [ "$1" = attach ])");
  kurulmaz("Disk görüntüsünde tek bir uygulama bulunmalı.", "attach detach detach");
  // An image that was never attached is not detached.
  arac("hdiutil", R"(echo "$1" >>"$KOK/cagrilar"; echo bozuk; exit 1)");
  kurulmaz("Disk görüntüsü açılamadı: bozuk", "attach");
  // With no tools on the path the first call cannot start, so the log stays empty.
  const test::ScopedEnv aracsiz("PATH", dir.path().string());
  kurulmaz(StartsWith("hdiutil çalıştırılamadı: "), "");
  EXPECT_ERROR(kur_mac(goruntu, goruntu), GuncellemeHatasi, "Hedef uygulama paketi (.app) bulunamadı.");
}

TEST_F(Kur, TheWindowsScriptQuotesItsPaths) {
  const std::string betik = win_betik_metni(42, R"(C:\%TEMP% & x\kur.exe)", R"(C:\Morvel\m.exe)");
  // Equal counts of both show that each line ends in CR LF.
  EXPECT_EQ(text::count(betik, "\r\n"), 19);
  EXPECT_EQ(text::count(betik, "\n"), 19);
  const std::vector<std::string> satirlar = text::lines(betik);
  // The spaces around the number keep 42 from matching 142 or 420.
  EXPECT_EQ(satirlar[7], R"(tasklist /FI "PID eq 42" /NH 2>nul | findstr /R /C:" 42 " >nul)");
  // A batch file expands percent signs even inside quotes, so they are doubled; the ampersand is
  // literal there.
  EXPECT_THAT(satirlar[15], StartsWith(R"(start "" /wait "C:\%%TEMP%% & x\kur.exe" /VERYSILENT)"));
  EXPECT_EQ(satirlar[17], R"(start "" "C:\Morvel\m.exe")");
  // With `false` the script is one line shorter, and a quote in the application's path raises no
  // error. In the installer's path a quote is refused, since it would end the quoted part early.
  EXPECT_EQ(text::lines(win_betik_metni(42, "kur.exe", "\"", false)).size(), 18);
  EXPECT_ERROR(win_betik_metni(42, "a\" & calc", "m.exe"), GuncellemeHatasi, "Yolda desteklenmeyen karakter var.");
}

TEST_F(Kur, HandsTheWindowsScriptToTheCommandShell) {
  const fs::path setup = write("kur.exe", "");
  EXPECT_ERROR(kur_win(dir.path(), "m.exe"), GuncellemeHatasi, "Kurulum dosyası bulunamadı.");
  // No `cmd.exe` is on the path until the next step, so the start itself fails.
  EXPECT_ERROR(kur_win(setup, "m.exe"), GuncellemeHatasi, StartsWith("Kurulum betiği başlatılamadı: "));
  // The braces send both outputs through one opening of the pipe. With two, the reader could stop
  // after the first.
  arac("cmd.exe", R"({ echo "$1 $2"; cat "$3"; } >"$KOK/haber")");
  EXPECT_EQ(haberi_bekle([&] { kur_win(setup, "m.exe"); }),
            "/d /c\n" + win_betik_metni(os::process_id(), setup, "m.exe"));
}

}  // namespace
}  // namespace morvel::guncelle
