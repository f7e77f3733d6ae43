// The incoming-projects folder of the production product, and the package file in it.
#include <nlohmann/json.hpp>

#include <fmt/core.h>

#include "base/clock.h"
#include "base/os/files.h"
#include "base/os/plain_name.h"
#include "base/os/system.h"
#include "base/text.h"
#include "projects/selvopack/dosya.h"
#include "projects/selvopack/selvopack.h"

namespace morvel::selvopack {
namespace {

fs::path varsayilan_dizin() {
  const fs::path ev = os::home_dir();
  switch (os::kPlatform) {
    case os::Platform::kMacOs:
      return ev / "Library" / "Application Support" / "Brevit" / "selvo-gelen";
    case os::Platform::kWindows: {
      const std::optional<std::string> app_data = os::env("APPDATA");
      return (app_data ? os::to_path(*app_data) : ev) / "Brevit" / "selvo-gelen";
    }
    case os::Platform::kOther:
      break;
  }
  return ev / ".config" / "Brevit" / "selvo-gelen";
}

/// The part of the file name that a text gives: a Turkish name is written in Turkish capitals ("ÜRETİM-DURUMU"), which
/// the code's own upper case leaves as they are.
std::string metin_ya_da(const Json& proje, std::string_view alan, std::string_view bos) {
  const std::string k = kod(text::upper_turkish(json::if_truthy(proje, alan).text_or("")));
  return k.empty() ? std::string(bos) : k;
}

}  // namespace

fs::path gelen_dizini() {
  const std::optional<std::string> ortam = os::env("BREVIT_SELVO_GELEN");
  return os::make_dirs(ortam && !ortam->empty() ? os::to_path(*ortam) : varsayilan_dizin());
}

fs::path paket_dosyasi_yaz(const Json& govde, const fs::path& dizin,
                           const std::function<void(const json::Sink&)>& yaz) {
  const fs::path klasor = dizin.empty() ? gelen_dizini() : os::make_dirs(dizin);
  const Json& proje = json::at(govde, "proje");
  json::at(proje, "kod");
  const std::string kod = metin_ya_da(proje, "kod", "BOM");
  const std::string ek = fmt::format("_{}_{}", metin_ya_da(proje, "rev", "-"), clock::now().format("%Y%m%d-%H%M%S"));
  const fs::path hedef = klasor / os::to_path(os::fit_name(kod, ek + ".selvo"));
  const fs::path gecici = klasor / os::to_path(os::fit_name(kod, ek + ".tmp"));
  // A package of a large list is tens of megabytes of text: it goes to the file as it is written.
  os::OutputFile dosya(gecici);
  yaz([&dosya](std::string_view parca) { dosya.write(parca); });
  dosya.close();
  os::rename(gecici, hedef);
  return hedef;
}

fs::path paket_yaz(const Json& paket, const fs::path& dizin) {
  return paket_dosyasi_yaz(
      paket, dizin, [&paket](const json::Sink& yaz) { json::write(paket, {.layout = json::Layout::kIndent1}, yaz); });
}

}  // namespace morvel::selvopack
