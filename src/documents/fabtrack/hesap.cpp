// Has LibreOffice compute a workbook and export each sheet as CSV, and reads the results back.
#include "base/encoding.h"
#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"
#include "documents/fabtrack/fabtrack.h"
#include "formats/xlsx/address.h"

namespace morvel::fabtrack {
namespace {

constexpr double kSureSiniriSn = 120;
/// Commas (44), double quotes (34) and UTF-8 (76); the last option, -1, asks for a file for each sheet.
constexpr char kDonusumHedefi[] = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1";

std::optional<fs::path> ofis_programi() {
  if (auto program = os::find_program("soffice")) return program;
  const fs::path mac_paketi = "/Applications/LibreOffice.app";
  if (os::is_dir(mac_paketi)) return mac_paketi / "Contents/MacOS/soffice";
  return std::nullopt;
}

/// LibreOffice names each CSV file after its sheet. Where the locale has no UTF-8 (none set at all, as under a service
/// manager or in a bare system), it cannot write a name such as "ÜRETİM DURUMU", leaves that sheet out and still ends
/// well. Such a locale is replaced for the child; any UTF-8 one is left as it is.
std::vector<std::pair<std::string, std::string>> utf8_yerel() {
  for (const char* degisken : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const std::string deger = text::lower(os::env(degisken).value_or(""));
    if (deger.empty()) continue;
    if (deger.find("utf-8") != std::string::npos || deger.find("utf8") != std::string::npos) return {};
    break;
  }
  return {{"LC_ALL", "C.UTF-8"}};
}

/// The files are called "workbook-sheet.csv", and either name may have hyphens of its own.
std::string sayfa_adi(const fs::path& csv, const fs::path& kitap) {
  const std::string govde = os::to_text(csv.stem());
  const std::string onek = os::to_text(kitap.stem()) + "-";
  if (govde.starts_with(onek)) return govde.substr(onek.size());
  const auto parcalar = text::split_first(govde, "-");
  return parcalar ? parcalar->second : govde;
}

void hucreleri_ekle(HesaplananHucreler& hucreler, const std::string& sayfa, const fs::path& csv) {
  int satir = 0;
  for (const auto& kayit : text::csv_parse(text::decode(os::read_file(csv), text::Charset::kUtf8))) {
    ++satir;
    int sutun = 0;
    for (const std::string& alan : kayit) {
      ++sutun;
      if (!alan.empty()) hucreler.set(sayfa + "!" + xlsx::to_string(xlsx::Address{satir, sutun}), alan);
    }
  }
}

}  // namespace

std::optional<HesaplananHucreler> libreoffice_hesapla(const fs::path& xlsx) {
  const auto program = ofis_programi();
  if (!program) return std::nullopt;

  const os::TempDir klasor;
  // An absolute path cannot be taken for an option.
  const os::Command komut{*program,
                          {"--headless", "--convert-to", kDonusumHedefi, "--outdir", os::to_text(klasor.path()),
                           os::to_text(fs::absolute(xlsx))},
                          {},
                          utf8_yerel()};
  if (!os::run(komut, {.time_limit_s = kSureSiniriSn}).succeeded()) return std::nullopt;

  HesaplananHucreler hucreler;
  for (const fs::path& dosya : os::list_dir(klasor.path()))
    if (dosya.extension() == ".csv") hucreleri_ekle(hucreler, sayfa_adi(dosya, xlsx), dosya);
  return hucreler;
}

}  // namespace morvel::fabtrack
