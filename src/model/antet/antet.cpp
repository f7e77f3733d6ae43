// Reads the letterhead from the settings and the front end's resources.
#include "model/antet/antet.h"

#include "base/encoding.h"
#include "base/os/files.h"
#include "base/os/system.h"

namespace morvel::antet {

Firma firma_oku(const Json& blok) {
  // A value that counts as false reads like a missing one, as empty text.
  const auto metin = [&](std::string_view anahtar) { return json::if_truthy(blok, anahtar).text_or(""); };
  return {.ad = metin("ad"), .logo = metin("logo"), .adres = metin("adres"), .iletisim = metin("iletisim")};
}

// Filled by position: the first three fields are all strings, so swapping two would still compile.
KokBilgisi kok_bilgisi(const Kalem& kok) { return {kok.objekt_id, kok.rev, kok.ad, kok.etkin_miktar}; }

std::optional<std::string> urun_logosu() {
  const fs::path dosya = os::resource("arayuz/marka/logo_cikti.png");
  if (!os::exists(dosya)) return std::nullopt;
  // The media type is fixed, so the resource must stay a PNG; base64 makes 40,000 characters of
  // 30,000 bytes.
  return "data:image/png;base64," + text::base64_encode(os::read_file(dosya));
}

}  // namespace morvel::antet
