// Finding and preparing the data directory, and the log file in it.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

#include "base/cache_file.h"
#include "base/json.h"
#include "base/log.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "services/depo/depo.h"

namespace morvel::depo {
namespace {

/// Newest first.
constexpr std::array<std::string_view, 2> ESKI_UYGULAMA_ADLARI = {"Brevit QVT", "Pelmora"};

constexpr std::size_t GUNLUK_AZAMI_BAYT = 1'000'000;
constexpr std::size_t GUNLUK_YEDEK_SAYISI = 3;

/// The cache's size where the settings do not give it, in MB.
constexpr double VARSAYILAN_ONBELLEK_MB = 1024;
/// What a run under way may hold of the cache: what it used in its last ten minutes, as long as the bridge may take.
constexpr std::chrono::seconds KULLANIMDA{600};

constexpr Logger GUNLUK(GUNLUK_ADI);

fs::path platform_dizini() {
  if (os::kPlatform == os::Platform::kMacOs) return os::home_dir() / "Library" / "Application Support" / UYGULAMA_ADI;
  if (os::kPlatform == os::Platform::kWindows) {
    const auto appdata = os::env("APPDATA");
    return (appdata ? os::to_path(*appdata) : os::home_dir()) / UYGULAMA_ADI;
  }
  return os::home_dir() / ".local" / "share" / "pelmora";
}

/// The copy gets its name only when it is whole, so one that was interrupted is made again by the next call.
void eski_dizinden_kopyala(const fs::path& dizin) {
  for (const std::string_view ad : ESKI_UYGULAMA_ADLARI) {
    const fs::path eski = dizin.parent_path() / ad;
    if (!os::is_dir(eski)) continue;
    const os::TempDir gecici("morvel-kopya-", dizin.parent_path());
    os::copy(eski, gecici / "veri");
    if (!os::exists(dizin)) os::rename(gecici / "veri", dizin);  // Another process may have been quicker.
    return;
  }
}

}  // namespace

fs::path veri_dizini_yolu() {
  const std::string secilen = os::env("PELMORA_VERI").value_or("");
  return secilen.empty() ? platform_dizini() : os::to_path(secilen);
}

fs::path veri_dizini() {
  const fs::path dizin = veri_dizini_yolu();
  if (os::env("PELMORA_VERI").value_or("").empty() && !os::exists(dizin)) eski_dizinden_kopyala(dizin);
  for (const char* klasor : {"profiller", "log"}) {
    try {
      os::make_dirs(dizin / klasor);
    } catch (const SystemError&) {
      if (!os::is_dir(dizin)) throw;  // A folder that may only be read is read as it is; one that is not there fails.
    }
  }
  return dizin;
}

void onbellegi_supur() { os::sweep_cache(veri_dizini() / "onbellek"); }

void onbellegi_sinirla(const Json& ayarlar) {
  const double mb = json::if_truthy(ayarlar, "onbellek_mb").real_or(VARSAYILAN_ONBELLEK_MB);
  const auto bayt = static_cast<std::uintmax_t>(std::max(mb, 0.0) * (1 << 20));
  const cache_file::Bounded sonuc = cache_file::bound(veri_dizini() / "onbellek", bayt, KULLANIMDA);
  if (sonuc.removed > 0)
    GUNLUK.info("Önbellekten en uzun süredir kullanılmayan {} girdi silindi, {:.0f} MB kaldı", sonuc.removed,
                static_cast<double>(sonuc.held_bytes) / (1 << 20));
}

fs::path gunluk_kur(LogLevel seviye) {
  const fs::path yol = veri_dizini() / "log" / "pelmora.log";
  if (logging::attach_rotating_file(yol, GUNLUK_AZAMI_BAYT, GUNLUK_YEDEK_SAYISI)) logging::set_level(seviye);
  return yol;
}

}  // namespace morvel::depo
