// The CAD bridge as the STEP reader uses it: which files need it, and the bridge's run on one file, kept in a cache
// folder of the data directory that changes when the file or the build does.
#include "okuyucu/stepparca/kopru.h"

#include <fmt/core.h>

#include <chrono>

#include "base/cache_file.h"
#include "base/digest.h"
#include "base/file_stamp.h"
#include "base/number.h"
#include "base/os/file_lock.h"
#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"
#include "intake/step/step.h"
#include "services/depo/depo.h"

namespace morvel::stepparca {
namespace {

/// A K factor that is none, for the bridge to unfold by the thickness and radius of each bend (sheetgeom::otomatik_k).
constexpr std::string_view OTOMATIK_K = "oto";

/// The bridge builds every solid of an assembly, which takes a while for a large one.
constexpr double KOPRU_SURESI_S = 600;

std::string yarim_kalma_nedeni(const os::RunResult& sonuc) {
  if (sonuc.outcome == os::Outcome::kTimedOut) {
    return fmt::format("CAD köprüsü {:.0f} saniyede bitmedi ve durduruldu", KOPRU_SURESI_S);
  }
  if (sonuc.outcome == os::Outcome::kCrashed) return fmt::format("CAD köprüsü çöktü (sinyal {})", -sonuc.exit_code);
  return "CAD köprüsü başlatılamadı";
}

/// The file in a staging folder that its run holds locked while it lives.
constexpr std::string_view HAZIRLIK_KILIDI = ".kilit";
/// A staging folder is made a moment before its lock, so one younger than this is left alone, in seconds.
constexpr double YENI_HAZIRLIK_S = 60;

bool yeni_mi(const fs::path& klasor) {
  std::error_code hata;
  const auto degisim = fs::last_write_time(klasor, hata);
  return !hata && fs::file_time_type::clock::now() - degisim < std::chrono::duration<double>(YENI_HAZIRLIK_S);
}

/// Whether a live run holds the staging folder: then its lock cannot be had at once.
bool tutuluyor(const fs::path& klasor) {
  try {
    const os::FileLock bos(klasor / HAZIRLIK_KILIDI, 0);
    return false;
  } catch (const SystemError&) {
    return true;  // Held, or not ours to take: left alone either way.
  }
}

}  // namespace

void kalan_hazirliklari_sil(const fs::path& klasor) {
  if (!os::is_dir(klasor)) return;
  for (const fs::path& girdi : os::list_dir(klasor)) {
    if (!os::to_text(girdi.filename()).starts_with(HAZIRLIK_ONEKI) || !os::is_dir(girdi)) continue;
    if (!yeni_mi(girdi) && !tutuluyor(girdi)) os::discard(girdi);
  }
}

fs::path yan_dosya(const fs::path& step) {
  fs::path yan = step;
  return yan.replace_extension(".morvel.json");
}

namespace {

std::string onbellek_anahtari(const fs::path& step, std::string_view tur, std::string_view ozet) {
  // The file's name is in the key too: the bridge names what it writes after it, and the root is numbered by it.
  return fmt::format("{}|{}|{}", tur, os::to_text(step.filename()), ozet);
}

fs::path onbellek_klasoru() { return depo::veri_dizini() / "onbellek" / "step"; }

}  // namespace

fs::path onbellek(const fs::path& step, std::string_view tur) {
  return onbellek_klasoru() / digest::cache_name(onbellek_anahtari(step, tur, content_digest(step)));
}

std::string koprunun_nedeni(const fs::path& step) {
  if (std::string eksik = step::yapi_eksik(step); !eksik.empty()) return eksik;
  if (step::katilar_adsiz(step)) return "katıların adı yok";
  if (!step::uzunluklar_mm(step)) return "uzunluklar mm değil";
  return "";
}

std::optional<fs::path> hazir_step(const fs::path& klasor) {
  if (!os::exists(klasor)) return std::nullopt;
  for (const fs::path& dosya : os::list_dir(klasor)) {
    if (os::lower_extension(dosya) == ".step" && os::exists(yan_dosya(dosya))) return dosya;
  }
  return std::nullopt;
}

namespace {

/// What the bridge's run says where it did not prepare the file: empty where it did.
std::optional<KopruHatasi> kopru_hatasi(const os::RunResult& sonuc, const fs::path& cikti, const fs::path& kopya,
                                        const fs::path& step) {
  if (sonuc.succeeded() && hazir_step(cikti)) return std::nullopt;
  if (sonuc.outcome != os::Outcome::kExited) return KopruHatasi{yarim_kalma_nedeni(sonuc), true};
  std::string metin = text::collapse_spaces(text::trim(sonuc.err.empty() ? sonuc.out : sonuc.err));
  // The bridge read the copy, and names it where it names the file: the user knows the file by its own path.
  metin = text::replace(metin, os::to_text(fs::absolute(kopya)), os::to_text(fs::absolute(step)));
  if (metin.empty()) metin = fmt::format("çıkış kodu {}", sonuc.exit_code);
  return KopruHatasi{std::move(metin)};
}

/// Moves a prepared folder into the cache under its key, sealed; false where the cache cannot take it.
bool onbellege_al(const fs::path& hazir, const fs::path& klasor, std::string_view anahtar) {
  try {
    // Copied aside in the cache first, so that the cache's folder appears whole or not at all.
    const os::TempDir gecici(HAZIRLIK_ONEKI, os::make_dirs(klasor.parent_path()));
    const os::FileLock hazirlik(gecici / HAZIRLIK_KILIDI, 0);
    os::copy(hazir, gecici / "hazir");
    os::discard(klasor);
    os::rename(gecici / "hazir", klasor);
    return cache_file::sealed(klasor, anahtar);
  } catch (const SystemError& neden) {
    cache_file::note_unwritable(klasor, neden.what());
    return false;
  }
}

}  // namespace

std::optional<fs::path> kopruden_gecir(const fs::path& step, std::optional<double> k, KopruHatasi& hata) {
  // The bridge unfolds at the K factor it is handed, so what it prepared at one is not what another job asks for.
  const std::string k_metni = k ? num::shortest(*k) : std::string(OTOMATIK_K);
  // The bridge reads a copy of the bytes that name its folder: a file saved again while the bridge starts is another
  // file, whose reading must never be kept for these bytes.
  const ContentRead okunan = read_content(step);
  const std::string anahtar = onbellek_anahtari(step, fmt::format("kopru|k {}", k_metni), okunan.digest);
  const fs::path klasor = onbellek_klasoru() / digest::cache_name(anahtar);
  kalan_hazirliklari_sil(klasor.parent_path());
  if (cache_file::sealed(klasor, anahtar)) {
    if (auto dosya = hazir_step(klasor)) return dosya;
  }
  // Where the cache could not take an earlier run of this process, its folder is this process's own.
  const fs::path kendi = cache_file::own_folder() / digest::cache_name(anahtar);
  if (cache_file::sealed(kendi, anahtar)) return hazir_step(kendi);

  // Prepared outside the cache, which may be full or only readable, and then taken into it.
  const os::TempDir gecici(HAZIRLIK_ONEKI, cache_file::own_folder());
  const fs::path kopya = os::make_dirs(gecici / "kaynak") / step.filename();
  os::write_file(kopya, okunan.bytes);
  const fs::path cikti = gecici / "hazir";
  const os::RunResult sonuc =
      os::run({.program = os::sibling_program("kovex"),
               .arguments = {"kopru", os::to_text(fs::absolute(kopya)), "-o", os::to_text(cikti)},
               .environment = {{"PELMORA_BUKUM_K", k_metni}}},
              {.time_limit_s = KOPRU_SURESI_S, .max_output_bytes = 1 << 20});
  if (std::optional<KopruHatasi> neden = kopru_hatasi(sonuc, cikti, kopya, step)) {
    hata = *std::move(neden);
    return std::nullopt;
  }
  cache_file::seal_folder(cikti, anahtar);
  if (onbellege_al(cikti, klasor, anahtar)) return hazir_step(klasor);
  os::rename(cikti, kendi);
  return hazir_step(kendi);
}

}  // namespace morvel::stepparca
