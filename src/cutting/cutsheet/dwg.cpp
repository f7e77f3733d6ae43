// Finds and runs the DWG converter.
#include "cutting/cutsheet/dwg.h"

#include <fmt/format.h>

#include "base/error.h"
#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"

namespace morvel::cutsheet {
namespace {

constexpr std::string_view kIndirmeAdresi = "https://www.opendesign.com/guestfiles/oda_file_converter";
constexpr double kSureSiniriSn = 120;  // For one file.
// Bounds what the run may hand back, as its error text is quoted in the note.
constexpr std::size_t kCiktiSiniriBayt = 500;

// The fixed application paths are tried first, in this order, and the search by program name is
// the fallback. No value means that no converter was found.
std::optional<fs::path> donusturucuyu_bul() {
  for (const char* yol : {"/Applications/ODAFileConverter.app/Contents/MacOS/ODAFileConverter",
                          "/Applications/ODA File Converter.app/Contents/MacOS/ODAFileConverter"}) {
    if (os::exists(yol)) return yol;
  }
  return os::find_program("ODAFileConverter");
}

// A timeout is tested first, as it has no exit code worth showing. A run that succeeded comes here
// only when it left no usable drawing. Spaces are collapsed to keep the message on one line, and
// an empty one leaves no colon behind.
std::string basarisizlik_nedeni(const os::RunResult& sonuc) {
  if (sonuc.outcome == os::Outcome::kTimedOut) return fmt::format("dönüştürücü {:g} saniyede bitmedi", kSureSiniriSn);
  const std::string neden =
      sonuc.succeeded() ? "DWG dosyası oluşmadı" : fmt::format("dönüştürücü hata verdi (kod {})", sonuc.exit_code);
  return text::join_non_empty({neden, text::collapse_spaces(sonuc.err)}, ": ");
}

/// The converter takes folders and a wildcard, so each file goes to it alone and under a name of ours.
fs::path donustur(const fs::path& program, const fs::path& dxf) {
  const os::TempDir girdi("morvel-dxf-");
  const os::TempDir cikti("morvel-dwg-");
  os::copy(dxf, girdi / "cizim.dxf");
  // The converter's arguments go by position and are all text, so these two flags are strings and
  // their order matters.
  constexpr char kAltKlasorsuz[] = "0";
  constexpr char kDenetleyerek[] = "1";
  const auto sonuc =
      os::run({program,
               {os::to_text(girdi.path()), os::to_text(cikti.path()), "ACAD2018", "DWG", kAltKlasorsuz, kDenetleyerek}},
              {.time_limit_s = kSureSiniriSn, .max_output_bytes = kCiktiSiniriBayt});

  // It also ends without an error when it could not read the drawing.
  const fs::path uretilen = cikti / "cizim.dwg";
  // A failed run, a missing file and an empty file all end as empty content, so one test covers
  // them.
  const std::string icerik = sonuc.succeeded() && os::is_file(uretilen) ? os::read_file(uretilen) : "";
  if (icerik.empty()) throw SystemError("{}: {}", os::to_text(dxf.filename()), basarisizlik_nedeni(sonuc));
  // Only the extension changes: "4711-02.dxf" gives "4711-02.dwg" in the same folder.
  const fs::path dwg = fs::path(dxf).replace_extension(".dwg");
  os::write_atomic(dwg, icerik);
  return dwg;
}

}  // namespace

Yazilanlar dwg_donustur(std::span<const fs::path> dosyalar) {
  const auto program = donusturucuyu_bul();
  if (!program) {
    return {.not_ = fmt::format("DWG için ODA File Converter yüklü değil (ücretsiz: {}). DXF dosyaları AutoCAD, "
                                "Inventor ve lazer yazılımlarında doğrudan açılır.",
                                kIndirmeAdresi)};
  }
  // Declared outside the try block, so that copies already made stay listed after a failure: if
  // the second of three files fails, the result holds one path and the note holds the error.
  Yazilanlar sonuc;
  try {
    for (const fs::path& dxf : dosyalar) sonuc.dosyalar.push_back(donustur(*program, dxf));
    sonuc.not_ = fmt::format("{} DWG dosyası üretildi (ODA File Converter)", sonuc.dosyalar.size());
  } catch (const std::exception& hata) {
    sonuc.not_ = fmt::format("DWG dönüşümü başarısız: {}", hata.what());
  }
  return sonuc;
}

}  // namespace morvel::cutsheet
