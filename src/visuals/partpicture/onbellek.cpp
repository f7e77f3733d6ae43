// The names of the picture cache.
#include "visuals/partpicture/onbellek.h"

#include <fmt/core.h>

#include "base/cache_file.h"
#include "base/digest.h"
#include "base/os/files.h"
#include "formats/image/image.h"
#include "services/depo/depo.h"

namespace morvel::partpicture {

// Made by the first picture kept: a cache that cannot be made takes none, and serves none.
fs::path onbellek_dizini() { return depo::veri_dizini() / "onbellek" / "gorsel"; }

std::string gorsel_anahtari(const ContentKey& kaynak, std::string_view tur) {
  // The name is this build's, so a picture drawn by another is never taken.
  return digest::cache_name(fmt::format("{}|{}|{}", tur, os::to_text(kaynak.path), kaynak.digest));
}

fs::path onbellek(const fs::path& kaynak, std::string_view tur) {
  const std::string anahtar = gorsel_anahtari(ContentKey::require(os::resolve(kaynak)), tur);
  return onbellek_dizini() / (anahtar + ".png");
}

bool onbellekte(const fs::path& yol) { return cache_file::holds(yol, os::to_text(yol.filename())); }

fs::path kaydet(const image::Image& resim, const fs::path& yol, bool onbellege) {
  if (onbellege) return cache_file::keep(yol, os::to_text(yol.filename()), resim.png());
  if (os::lower_extension(yol) == ".png") {
    os::write_cache_file(yol, resim.png());
  } else {
    resim.save(yol);
  }
  return yol;
}

}  // namespace morvel::partpicture
