// The hand-over on macOS. The new bundle is staged beside the installed one, so that the swap is two renames.
#include <exception>
#include <vector>

#include "base/encoding.h"
#include "base/os/system.h"
#include "base/text.h"
#include "updater/guncelle/guncelle.h"
#include "updater/guncelle/ortak.h"

namespace morvel::guncelle {
namespace {

constexpr int kAracSuresiS = 300;
constexpr int kKopyalamaSuresiS = 600;
constexpr int kAyirmaSuresiS = 120;
constexpr std::size_t kAlintiUzunlugu = 200;  // Characters of a tool's output that a message quotes.

// `kill -0` sends no signal and only asks whether the process exists. If it is still there after
// the wait, the staged bundle is deleted and the installed one stays untouched; nothing is
// reopened, since the application is still running. `ESKI` is removed before the first `mv`,
// because moving onto an existing folder would put the bundle inside it. If the second `mv` fails,
// the old bundle is moved back and the staged one deleted. `text::fill` replaces the names in
// braces.
constexpr std::string_view kTakasBetigi = R"sh(#!/bin/sh
PID={pid}
HEDEF={hedef}
YENI={yeni}
ESKI={eski}
i=0
while kill -0 "$PID" 2>/dev/null && [ "$i" -lt {bekleme} ]; do
  sleep 1
  i=$((i+1))
done
if kill -0 "$PID" 2>/dev/null; then
  rm -rf "$YENI"
  {kendini_sil}
  exit 1
fi
rm -rf "$ESKI"
if mv "$HEDEF" "$ESKI"; then
  if mv "$YENI" "$HEDEF"; then
    rm -rf "$ESKI"
  else
    mv "$ESKI" "$HEDEF"
    rm -rf "$YENI"
    {yeniden_ac}
    {kendini_sil}
    exit 1
  fi
else
  rm -rf "$YENI"
  {yeniden_ac}
  {kendini_sil}
  exit 1
fi
{yeniden_ac}
{kendini_sil}
exit 0
)sh";

// Quoting keeps a path with spaces or quotes a single word in the script.
std::string tirnakli(const fs::path& yol) { return text::shell_quote(os::to_text(yol)); }

std::string alinti(std::string_view cikti) { return text::left(text::trim(cikti), kAlintiUzunlugu); }

// A run that finishes is returned whatever its exit status.
os::RunResult calistir(const os::Command& komut, int zaman_asimi_s = kAracSuresiS) {
  os::RunResult sonuc = os::run(komut, {.time_limit_s = zaman_asimi_s});
  const std::string program = os::to_text(komut.program);
  if (sonuc.outcome == os::Outcome::kNotStarted) throw GuncellemeHatasi("{} çalıştırılamadı: {}", program, sonuc.err);
  if (sonuc.outcome == os::Outcome::kTimedOut) {
    throw GuncellemeHatasi("{} çalıştırılamadı: {} saniyede bitmedi", program, zaman_asimi_s);
  }
  return sonuc;
}

// Mounts on a folder chosen by the caller, so the mount point need not be read from the tool's
// output.
void bagla(const fs::path& dmg, const fs::path& nokta) {
  const os::RunResult sonuc = calistir({"hdiutil",
                                        {"attach", "-nobrowse", "-readonly", "-noverify", "-noautoopen", "-mountpoint",
                                         os::to_text(nokta), os::to_text(dmg)}});
  if (!sonuc.succeeded()) {
    throw GuncellemeHatasi("Disk görüntüsü açılamadı: {}", alinti(sonuc.err.empty() ? sonuc.out : sonuc.err));
  }
}

// When the tool cannot even be run the folder stays, since the image is still mounted on it.
void ayir(const fs::path& nokta) {
  // A plain detach fails while something still uses the volume; the forced one is the second
  // attempt. If `calistir` throws, the `discard` below is not reached.
  if (!calistir({"hdiutil", {"detach", os::to_text(nokta)}}, kAyirmaSuresiS).succeeded()) {
    calistir({"hdiutil", {"detach", "-force", os::to_text(nokta)}}, kAyirmaSuresiS);
  }
  os::discard(nokta);
}

// Links and hidden entries do not count as candidates. None left, or two or more, is refused
// instead of guessing which to install.
fs::path tek_paket(const fs::path& nokta) {
  std::vector<fs::path> adaylar = os::list_dir(nokta);
  std::erase_if(adaylar, [](const fs::path& aday) {
    std::error_code yok_say;
    return !paket_mi(aday) || fs::is_symlink(aday, yok_say) || os::to_text(aday.filename()).starts_with('.');
  });
  if (adaylar.size() != 1) throw GuncellemeHatasi("Disk görüntüsünde tek bir uygulama bulunmalı.");
  return adaylar.front();
}

// Two separate questions: whether the seal is intact, and whose it is. A bundle properly signed by
// another team passes the first check and fails the second. A missing team never equals the
// expected one, so it is refused as well.
void imzayi_denetle(const fs::path& paket, std::string_view beklenen_ekip, const Ortam& ortam) {
  if (!calistir({"codesign", {"--verify", "--deep", "--strict", os::to_text(paket)}}).succeeded()) {
    throw GuncellemeHatasi("Yeni sürümün imzası geçersiz; kurulum yapılmadı.");
  }
  if (ekip_kimligi(paket, ortam) != beklenen_ekip) {
    throw GuncellemeHatasi("Yeni sürüm beklenen yayıncı tarafından imzalanmamış; kurulum yapılmadı.");
  }
}

void kopyala(const fs::path& paket, const fs::path& yeni) {
  // `ditto` merges into an existing folder, so leftovers of an earlier attempt would mix with the
  // new version.
  os::discard(yeni);
  const os::RunResult sonuc = calistir({"ditto", {os::to_text(paket), os::to_text(yeni)}}, kKopyalamaSuresiS);
  if (!sonuc.succeeded()) throw GuncellemeHatasi("Yeni sürüm kopyalanamadı: {}", alinti(sonuc.err));
}

// Copies the image's bundle to `yeni`, and closes the image whatever happens.
void hazirla(const fs::path& dmg, const fs::path& yeni, std::string_view beklenen_ekip, const Ortam& ortam) {
  os::TempDir klasor("brevit-dmg-");
  bagla(dmg, klasor.path());
  // Until the mount succeeds, the temporary folder belongs to `klasor`. From here on the image is
  // mounted on it, so `ayir` takes over and removes it only after detaching.
  const fs::path nokta = klasor.release();
  try {
    const fs::path paket = tek_paket(nokta);
    // Checked on the read-only image, before anything is copied beside the installed application.
    if (!beklenen_ekip.empty()) imzayi_denetle(paket, beklenen_ekip, ortam);
    kopyala(paket, yeni);
  } catch (...) {
    ayir(nokta);
    throw;
  }
  ayir(nokta);
}

// For "/Applications/Foo.app" and ".yeni" this gives "/Applications/.Foo.yeni": hidden, and in the
// same folder, so the script's `mv` stays a rename within one volume.
fs::path gizli_komsu(const fs::path& hedef, std::string_view uzanti) {
  return hedef.parent_path() / os::to_path(fmt::format(".{}{}", os::to_text(hedef.stem()), uzanti));
}

}  // namespace

std::string mac_betik_metni(int pid, const fs::path& hedef, const fs::path& yeni, const fs::path& eski, bool yeniden_ac,
                            const fs::path& betik_yolu) {
  // The shell's no-op command, which fills the place of a step that is not wanted.
  constexpr char kBosKomut[] = ":";
  return text::fill(kTakasBetigi, {{"pid", std::to_string(pid)},
                                   {"hedef", tirnakli(hedef)},
                                   {"yeni", tirnakli(yeni)},
                                   {"eski", tirnakli(eski)},
                                   {"bekleme", std::to_string(KAPANIS_BEKLEME)},
                                   {"yeniden_ac", yeniden_ac ? "open " + tirnakli(hedef) : kBosKomut},
                                   {"kendini_sil", betik_yolu.empty() ? kBosKomut : "rm -f " + tirnakli(betik_yolu)}});
}

void kur_mac(const fs::path& dmg_yolu, const fs::path& uygulama_yolu, std::string_view beklenen_ekip,
             const Devir& devir, const Ortam& ortam) {
  // With a closing slash the path would have an empty file name, and both the ".app" test and the
  // hidden names depend on it.
  const fs::path hedef = ayracsiz(uygulama_yolu);
  if (!paket_mi(hedef)) throw GuncellemeHatasi("Hedef uygulama paketi (.app) bulunamadı.");
  const fs::path yeni = gizli_komsu(hedef, ".yeni");
  const fs::path eski = gizli_komsu(hedef, ".eski");

  try {
    hazirla(dmg_yolu, yeni, beklenen_ekip, ortam);
    const fs::path betik = betik_klasoru() / "takas.sh";
    const int pid = devir.pid.value_or(os::process_id());
    os::write_file(betik, mac_betik_metni(pid, hedef, yeni, eski, devir.yeniden_ac, betik));
    os::make_executable(betik);
    // Comes last because `yeni` belongs to the script once it runs. A failure before or in this
    // call lands in the handler, which removes the staged copy.
    betigi_baslat({"/bin/sh", {os::to_text(betik)}});
  } catch (...) {
    os::discard(yeni);  // No script will come for it.
    throw;
  }
}

}  // namespace morvel::guncelle
