// The names of the picture cache.
#include "visuals/partpicture/onbellek.h"

#include <fmt/core.h>

#include "base/digest.h"
#include "base/os/files.h"
#include "formats/image/image.h"
#include "services/depo/depo.h"

namespace morvel::partpicture {

fs::path onbellek_dizini() { return os::make_dirs(depo::veri_dizini() / "onbellek" / "gorsel"); }

std::string gorsel_anahtari(const ContentKey& kaynak, std::string_view tur) {
  // The name is this build's, so a picture drawn by another is never taken.
  return digest::cache_name(fmt::format("{}|{}|{}", tur, os::to_text(kaynak.path), kaynak.digest));
}

fs::path onbellek(const fs::path& kaynak, std::string_view tur) {
  const std::string anahtar = gorsel_anahtari(ContentKey::require(os::resolve(kaynak)), tur);
  return onbellek_dizini() / (anahtar + ".png");
}

void kaydet(const image::Image& resim, const fs::path& yol) {
  if (os::lower_extension(yol) == ".png") {
    os::write_cache_file(yol, resim.png());
  } else {
    resim.save(yol);
  }
}

}  // namespace morvel::partpicture
