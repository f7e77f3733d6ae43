// What the updater finds out about this installation, and whether it can replace itself.
#include "base/os/system.h"
#include "base/regex.h"
#include "base/text.h"
#include "updater/guncelle/guncelle.h"
#include "updater/guncelle/ortak.h"

namespace morvel::guncelle {
namespace {

constexpr double kImzaOkumaSuresiS = 60;

Kurulabilirlik ret(std::string neden) { return {false, std::move(neden)}; }

Kurulabilirlik mac_kurulabilir(const fs::path& uygulama) {
  const std::optional<fs::path> paket = mac_paket_yolu(uygulama);
  if (!paket) return ret("Uygulama paketi (.app) bulunamadı.");
  const std::string yol = os::to_text(*paket);
  // macOS runs a quarantined application from a temporary read-only path with this folder in it,
  // so a swap there would not reach the real bundle. This test and the next come before the write
  // check to give the user a more useful reason.
  if (text::contains(yol, "/AppTranslocation/")) {
    return ret("Uygulama indirme klasöründen çalışıyor; önce Uygulamalar klasörüne taşıyın.");
  }
  if (yol.starts_with("/Volumes/")) {
    return ret("Uygulama bir disk görüntüsünden (DMG) çalışıyor; önce Uygulamalar klasörüne taşıyın.");
  }
  // The folder around the bundle must be writable, since the swap creates and renames entries
  // beside it.
  if (!os::is_writable_dir(paket->parent_path() / ".")) return ret("Uygulamanın bulunduğu klasöre yazma izni yok.");
  return {true, ""};
}

Kurulabilirlik win_kurulabilir(const fs::path& uygulama) {
  if (!os::is_writable_dir(ayracsiz(uygulama).parent_path() / ".")) {
    return ret("Uygulamanın kurulu olduğu klasöre yazma izni yok.");
  }
  return {true, ""};
}

}  // namespace

const std::string_view IZINLI_ONEK = MORVEL_UPDATE_PREFIX;

std::string platform_adi() {
  if (os::kPlatform == os::Platform::kMacOs) return std::string(kMac);
  if (os::kPlatform == os::Platform::kWindows) return std::string(kWin);
  return "";
}

fs::path yetkili_listesi() {
  const fs::path liste = os::resource("arayuz/lib/cacert.pem");
  return os::is_file(liste) ? liste : fs::path();
}

// Looks at the build and the platform before any path. Past the empty check, every platform other
// than "mac" gets the Windows test.
Kurulabilirlik kurulabilir(const fs::path& uygulama_yolu, const Ortam& ortam) {
  if (!ortam.paketli) return ret("Program içi güncelleme yalnız kurulu (paketli) uygulamada çalışır.");
  if (ortam.platform.empty()) return ret("Bu işletim sistemi için program içi güncelleme yok.");
  const fs::path uygulama = uygulama_yolu.empty() ? os::program_path() : uygulama_yolu;
  return ortam.platform == kMac ? mac_kurulabilir(uygulama) : win_kurulabilir(uygulama);
}

// Grows the path from its root and stops at the first bundle, so "/A/Foo.app/Contents/Helper.app"
// gives "/A/Foo.app". The bundle must exist on disk, because `paket_mi` looks for a real folder.
std::optional<fs::path> mac_paket_yolu(const fs::path& yol) {
  fs::path bas;
  for (const fs::path& ad : yol) {
    bas /= ad;
    if (paket_mi(bas)) return bas;
  }
  return std::nullopt;
}

std::optional<std::string> ekip_kimligi(const fs::path& uygulama_yolu, const Ortam& ortam) {
  if (ortam.platform != kMac) return std::nullopt;
  // When no bundle is found around it, the path itself is handed to the tool.
  const fs::path paket = mac_paket_yolu(uygulama_yolu).value_or(uygulama_yolu);
  const os::RunResult sonuc =
      os::run({"codesign", {"-dv", "--verbose=2", os::to_text(paket)}}, {.time_limit_s = kImzaOkumaSuresiS});
  if (sonuc.outcome == os::Outcome::kNotStarted || sonuc.outcome == os::Outcome::kTimedOut) return std::nullopt;

  // The line must hold exactly ten capitals or digits, so the "not set" that the tool prints for a
  // signature without a team gives no value.
  static const Regex kEkipSatiri(R"(^TeamIdentifier=([A-Z0-9]{10})\s*$)", Regex::kMultiline);
  // `codesign` writes these details to the error stream; both streams are searched, with a line
  // break between them so that `^` also matches where the second begins.
  const Match satir = kEkipSatiri.search(sonuc.err + '\n' + sonuc.out);
  if (!satir) return std::nullopt;
  return satir[1];
}

}  // namespace morvel::guncelle
