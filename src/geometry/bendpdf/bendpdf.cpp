// The two entries, and the disk cache in front of the search.
#include "geometry/bendpdf/bendpdf.h"

#include <fmt/core.h>

#include "base/digest.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/os/files.h"
#include "formats/pdf/pdf.h"
#include "geometry/bendpdf/arama.h"
#include "geometry/bendpdf/kayit.h"
#include "services/depo/depo.h"

namespace morvel::bendpdf {
namespace {

std::string dosya_kimligi(const fs::path& dosya) {
  return fmt::format("{}|{}", os::to_text(os::resolve(dosya)), content_digest(dosya));
}

/// No value where Poppler cannot name itself, and then nothing is kept.
std::optional<fs::path> onbellek_yolu(std::string_view anahtar, std::string_view ek = {}) {
  // Named for this build, whose search made the result, and for the Poppler whose reading it searched.
  const std::optional<std::string> poppler = pdf::poppler_identity();
  if (!poppler) return std::nullopt;
  return os::make_dirs(depo::veri_dizini() / "onbellek") /
         fmt::format("{}{}.json", digest::cache_name(fmt::format("{}|{}", anahtar, *poppler)), ek);
}

/// What the file `yol()` holds, or else the result of `ara()`, which is then stored there.
template <class Yol, class Ara>
PdfBukumSonucu onbellekten(const Secenekler& secenekler, Yol yol, Ara ara) {
  if (secenekler.sayfa_no != 0) return ara();
  std::optional<fs::path> dosya;
  try {
    dosya = yol();
    if (dosya && os::exists(*dosya)) return kayit_oku(os::read_file(*dosya));
  } catch (const std::exception&) {
    dosya.reset();  // The cache is of no use to this call.
  }
  const PdfBukumSonucu sonuc = ara();
  try {
    // Searches run side by side, so a file appears whole or not at all.
    if (dosya) os::write_cache_file(*dosya, kayit_metni(sonuc));
  } catch (const SystemError&) {
    // The next call searches again.
  }
  return sonuc;
}

}  // namespace

PdfBukumSonucu pdf_bukum_cizgileri(const fs::path& drw_pdf, const fs::path& con_dxf, const Secenekler& secenekler) {
  const auto yol = [&] {
    return onbellek_yolu(dosya_kimligi(drw_pdf) + "|" + dosya_kimligi(con_dxf),
                         fmt::format("_n{}", secenekler.beklenen));
  };
  return onbellekten(secenekler, yol, [&]() -> PdfBukumSonucu {
    const partsvg::Konturlar konturlar = partsvg::dxf_konturlari(con_dxf);
    if (konturlar->empty()) return {.not_ = "CON.dxf okunamadı"};
    return hesapla(pdf::read_page(drw_pdf, secenekler.sayfa_no), *konturlar, secenekler.beklenen);
  });
}

PdfBukumSonucu pdf_bukum_cizgileri_ebat(const fs::path& drw_pdf, double en, double boy, const Secenekler& secenekler) {
  const auto yol = [&] {
    return onbellek_yolu(fmt::format("ebat|{}|{:g}x{:g}|{}", dosya_kimligi(drw_pdf), en, boy, secenekler.beklenen));
  };
  return onbellekten(secenekler, yol, [&] {
    const partsvg::Kontur dikdortgen{{{0, 0}, {en, 0}, {en, boy}, {0, boy}, {0, 0}}, true, 2 * (en + boy)};
    return hesapla(pdf::read_page(drw_pdf, secenekler.sayfa_no), {&dikdortgen, 1}, secenekler.beklenen);
  });
}

}  // namespace morvel::bendpdf
