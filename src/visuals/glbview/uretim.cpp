// The cache around the converter. On Windows the kernel can open no path beyond ASCII, so it works on a copy with a
// plain name in a plain folder.
#include "visuals/glbview/uretim.h"

#include <algorithm>

#include "base/cache_file.h"
#include "base/digest.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "base/text.h"
#include "formats/glb/glb.h"
#include "services/depo/depo.h"
#include "visuals/glbview/donusturucu.h"

namespace morvel::glbview {
namespace {

fs::path onbellek_dizini() { return depo::veri_dizini() / "onbellek" / "glb"; }

fs::path onbellek_yolu(const fs::path& stp, double tol_mm, double tol_aci) {
  return onbellek_girdisi(
      fmt::format("{}|{}|{}", surum_metni(os::resolve(stp)), num::shortest(tol_mm), num::shortest(tol_aci)));
}

/// A private folder for one conversion, in the first place that is all ASCII and can be written. The folders that
/// killed conversions left there, each with a copy of its model, go first.
os::CacheWorkDir calisma_dizini() {
  const fs::path onbellekteki = onbellek_dizini() / "is";
  std::vector<fs::path> adaylar{onbellekteki, os::temp_dir() / "brevit-glb"};
  if constexpr (os::kPlatform == os::Platform::kWindows) {
    adaylar.insert(adaylar.begin(), {os::to_path(os::env("PROGRAMDATA").value_or("C:\\ProgramData")) / "Brevit" / "tmp",
                                     os::to_path(os::env("SystemDrive").value_or("C:") + "\\") / "BrevitTmp"});
  }
  for (const fs::path& aday : adaylar) {
    try {
      if (!text::is_ascii(os::to_text(aday))) continue;
      os::make_dirs(aday);
      os::sweep_cache(aday);
      return os::CacheWorkDir("glb", aday);
    } catch (const SystemError&) {
      // The next one may serve.
    }
  }
  return os::CacheWorkDir("glb", os::make_dirs(onbellekteki));
}

}  // namespace

std::string surum_metni(const fs::path& kaynak) {
  return fmt::format("{}|{}", os::to_text(kaynak), content_digest(kaynak));
}

fs::path onbellek_girdisi(std::string_view anahtar) {
  return os::make_dirs(onbellek_dizini()) / (digest::cache_name(anahtar) + ".glb");
}

bool dolu_mu(const fs::path& dosya) {
  const std::optional<FileStamp> damga = FileStamp::of(dosya);
  return damga && damga->size > 0;
}

bool onbellekte(const fs::path& glb) { return cache_file::holds(glb, os::to_text(glb.filename())); }

fs::path glb_uret(const fs::path& stp, double tol_mm, double tol_aci) {
  const fs::path hedef = onbellek_yolu(stp, tol_mm, tol_aci);
  if (onbellekte(hedef)) return hedef;

  const os::CacheWorkDir calisma = calisma_dizini();
  const fs::path cikti = calisma / hedef.filename();
  const fs::path kopya = fs::path(cikti).replace_extension(".stp");
  os::copy(stp, kopya);
  const int kod = static_cast<int>(donustur(kopya, cikti, tol_mm, tol_aci));
  if (!dolu_mu(cikti)) {
    GUNLUK.error("GLB dönüşümü çıktı vermedi: kod {}, kaynak {}, çalışma dizini {}", kod, os::to_text(stp),
                 os::to_text(calisma.path()));
    throw InvalidValue(
        "STEP dosyası 3B modele çevrilemedi (CAD çekirdeği kodu {}). Dosya bozuk ya da desteklenmeyen bir STEP "
        "biçiminde olabilir: {}",
        kod, os::to_text(stp.filename()));
  }
  // The work folder may lie on another volume; the entry is sealed under its name, so that a damaged one is made again.
  return cache_file::keep(hedef, os::to_text(hedef.filename()), os::read_file(cikti));
}

std::vector<std::string> glb_dugumleri(const fs::path& glb) { return glb::mesh_node_names(os::read_file(glb)); }

}  // namespace morvel::glbview
