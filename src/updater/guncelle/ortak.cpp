// Bundle paths, and starting the installer scripts.
#include "updater/guncelle/ortak.h"

#include "updater/guncelle/guncelle.h"

namespace morvel::guncelle {

// "/A/Foo.app/" has an empty file name, and its parent path is "/A/Foo.app".
fs::path ayracsiz(const fs::path& yol) { return yol.has_filename() ? yol : yol.parent_path(); }

bool paket_mi(const fs::path& yol) { return yol.extension() == ".app" && os::is_dir(yol); }

fs::path betik_klasoru() { return os::TempDir("brevit-guncelle-").release(); }

// Turns a failed start into the updater's own error type, with the system's error nested as the
// cause.
void betigi_baslat(const os::Command& komut) {
  try {
    os::start_detached(komut);
  } catch (const SystemError& hata) {
    std::throw_with_nested(GuncellemeHatasi("Kurulum betiği başlatılamadı: {}", hata.what()));
  }
}

}  // namespace morvel::guncelle
