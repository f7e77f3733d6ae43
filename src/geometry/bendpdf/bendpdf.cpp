// The two entries, and the disk cache in front of the search.
#include "geometry/bendpdf/bendpdf.h"

#include <fmt/core.h>

#include "base/digest.h"
#include "base/disk_cache.h"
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

/// The most that the bend lines found in drawings take on disk.
constexpr std::uintmax_t BUKUM_CIZGILERI_BAYT = 16 << 20;

/// The cache's key for a search; no value where Poppler cannot name itself, and then nothing is kept.
std::optional<std::string> onbellek_anahtari(std::string_view anahtar, std::string_view ek = {}) {
  // For the Poppler whose reading was searched; the cache's names are this build's, whose search made the result.
  const std::optional<std::string> poppler = pdf::poppler_identity();
  if (!poppler) return std::nullopt;
  return fmt::format("bukum|{}|{}{}", anahtar, *poppler, ek);
}

/// What the cache holds for `anahtar()`, or else the result of `ara()`, which is then kept there.
template <class Anahtar, class Ara>
PdfBukumSonucu onbellekten(const Secenekler& secenekler, Anahtar anahtar, Ara ara) {
  if (secenekler.sayfa_no != 0) return ara();
  std::optional<std::string> bu;
  std::optional<DiskCache> onbellek;
  try {
    bu = anahtar();
    if (bu) onbellek.emplace(depo::veri_dizini() / "onbellek" / "bukum", BUKUM_CIZGILERI_BAYT);
    if (const std::optional<std::string> kayit = onbellek ? onbellek->find(*bu) : std::nullopt)
      return kayit_oku(*kayit);
  } catch (const std::exception&) {
    onbellek.reset();  // The cache is of no use to this call.
  }
  const PdfBukumSonucu sonuc = ara();
  if (onbellek) onbellek->put(*bu, kayit_metni(sonuc));
  return sonuc;
}

}  // namespace

PdfBukumSonucu pdf_bukum_cizgileri(const fs::path& drw_pdf, const fs::path& con_dxf, const Secenekler& secenekler) {
  const auto anahtar = [&] {
    return onbellek_anahtari(dosya_kimligi(drw_pdf) + "|" + dosya_kimligi(con_dxf),
                             fmt::format("|n{}", secenekler.beklenen));
  };
  return onbellekten(secenekler, anahtar, [&]() -> PdfBukumSonucu {
    const partsvg::Konturlar konturlar = partsvg::dxf_konturlari(con_dxf);
    if (konturlar->empty()) return {.not_ = "CON.dxf okunamadı"};
    return hesapla(pdf::read_page(drw_pdf, secenekler.sayfa_no), *konturlar, secenekler.beklenen);
  });
}

PdfBukumSonucu pdf_bukum_cizgileri_ebat(const fs::path& drw_pdf, double en, double boy, const Secenekler& secenekler) {
  const auto anahtar = [&] {
    return onbellek_anahtari(fmt::format("ebat|{}|{:g}x{:g}|{}", dosya_kimligi(drw_pdf), en, boy, secenekler.beklenen));
  };
  return onbellekten(secenekler, anahtar, [&] {
    const partsvg::Kontur dikdortgen{{{0, 0}, {en, 0}, {en, boy}, {0, boy}, {0, 0}}, true, 2 * (en + boy)};
    return hesapla(pdf::read_page(drw_pdf, secenekler.sayfa_no), {&dikdortgen, 1}, secenekler.beklenen);
  });
}

}  // namespace morvel::bendpdf
