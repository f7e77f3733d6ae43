// Asks the sources of bends in their order of trust.
#include "geometry/bukum/tespit.h"

#include <algorithm>
#include <cmath>

#include "base/cache.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "geometry/bendpdf/bendpdf.h"

namespace morvel::bukum {
namespace {

using namespace bukumkayit;

// Merges what a part's DXF, the views of its drawing and the drawing's text say about bends into
// one BukumBilgisi. bukum_tespit keys a cache by the files' stamps and the size, and on a miss
// kaynaklara_sor passes one record through the steps. Their order matters: the views are searched
// only while the record has no lines, and notes are paired with whatever lines it holds by then.
constexpr std::size_t kSaklananSonuclar = 512;
constexpr double kEksenPayiMm = 1;  // A line whose ends differ by less is upright, or level.

// Nothing here resets `kesin`, so a note or keyword in the text also settles lines that came from
// DXF geometry alone.
void kesinlestir(BukumBilgisi& bilgi, std::string etiket) {
  bilgi.var = true;
  bilgi.kesin = true;
  bilgi.kaynaklar.push_back(std::move(etiket));
}

void dxf_cizgilerini_al(BukumBilgisi& bilgi, const std::filesystem::path& dxf) {
  bilgi.cizgiler = dxf_bukum(dxf).cizgiler;
  if (bilgi.cizgiler.empty()) return;
  bilgi.var = true;
  // One line from a layer is enough to make the whole result certain.
  bilgi.kesin = std::ranges::count(bilgi.cizgiler, CizgiKaynagi::katman, &BukumCizgisi::kaynak) > 0;
  bilgi.kaynaklar.emplace_back(bilgi.kesin ? kDxfKatman : kDxfGeometri);
}

/// Without an outline to extend it to, an upright or level line is taken across the part's rectangle.
void ebada_uzat(BukumCizgisi& cizgi, Vec2 ebat) {
  // With `ebat.y` 300, a line from (100, 40) to (100.4, 90) becomes (100, 0) to (100.4, 300); a
  // slanted line stays as it is.
  if (std::abs(cizgi.x1 - cizgi.x2) < kEksenPayiMm) {
    cizgi.y1 = 0;
    cizgi.y2 = ebat.y;
  } else if (std::abs(cizgi.y1 - cizgi.y2) < kEksenPayiMm) {
    cizgi.x1 = 0;
    cizgi.x2 = ebat.x;
  }
}

GorunusCizgileri pdf_gorunusu(const Parca& parca, std::optional<int> beklenen) {
  const bendpdf::Secenekler secenekler{.beklenen = beklenen.value_or(0)};
  const bendpdf::PdfBukumSonucu sonuc =
      parca.dxf ? bendpdf::pdf_bukum_cizgileri(*parca.pdf, *parca.dxf, secenekler)
                : bendpdf::pdf_bukum_cizgileri_ebat(*parca.pdf, parca.ebat->x, parca.ebat->y, secenekler);
  // A result without a view counts as reliable; only a view marked otherwise lowers it.
  return {sonuc.cizgiler, sonuc.not_, !sonuc.gorunus || sonuc.gorunus->guvenilir};
}

GorunusCizgileri gorunusu_ara(const Parca& parca, const PdfBukumu& metin, const GorunusAramasi& ara) try {
  const auto not_sayisi = static_cast<int>(metin.notlar.size());
  GorunusCizgileri bulunan = ara(parca, not_sayisi > 0 ? std::optional(not_sayisi) : std::nullopt);
  // Returning only the reason drops the lines, so probable centre lines never mark the part as
  // bent.
  if (!bulunan.cizgiler.empty() && metin.notlar.empty() && !metin.kelime) {
    return {.not_ = "ince çizgi var ama çizimde büküm notu/kelimesi yok (eksen kabul edildi)"};
  }
  return bulunan;
} catch (const Error&) {
  // A drawing that cannot be searched still has its notes; a fault of the search's own fails the job.
  return {};
}

void gorunus_cizgilerini_al(BukumBilgisi& bilgi, const Parca& parca, const PdfBukumu& metin,
                            const GorunusCizgileri& bulunan) {
  for (const auto& [x1, y1, x2, y2] : bulunan.cizgiler) {
    BukumCizgisi& cizgi = bilgi.cizgiler.emplace_back(x1, y1, x2, y2, CizgiKaynagi::pdf_vektor);
    if (!parca.dxf) ebada_uzat(cizgi, *parca.ebat);
  }
  if (bulunan.cizgiler.empty()) {
    // The label is added without setting `var` or `kesin`; a search that ended in Error has no
    // reason and adds nothing.
    if (!bulunan.not_.empty()) bilgi.kaynaklar.emplace_back(kPdfVektorYok);
  } else if (parca.dxf) {
    // With a keyword but no notes the lines still count as certain, but under the doubtful label.
    kesinlestir(bilgi, bulunan.guvenilir && !metin.notlar.empty() ? kPdfVektor : kPdfVektorBelirsiz);
  } else {
    kesinlestir(bilgi, bulunan.guvenilir ? kPdfVektorEbat : kPdfVektorBelirsiz);
  }
}

void notlari_al(BukumBilgisi& bilgi, const PdfBukumu& metin) {
  if (metin.notlar.empty()) {
    if (metin.kelime) kesinlestir(bilgi, kPdfKelime);
    return;
  }
  kesinlestir(bilgi, kPdfNot);
  bilgi.notlar = metin.notlar;
  // Pairing is by position: with three lines and two notes, the third line keeps its own values.
  for (std::size_t i = 0; i < std::min(bilgi.cizgiler.size(), bilgi.notlar.size()); ++i) {
    bilgi.cizgiler[i].aci = bilgi.notlar[i].aci;
    bilgi.cizgiler[i].yaricap = bilgi.notlar[i].r;
    bilgi.cizgiler[i].yon = bilgi.notlar[i].yon;
  }
}

}  // namespace

BukumBilgisi kaynaklara_sor(const Parca& parca, const PdfBukumu& metin, const GorunusAramasi& ara) {
  BukumBilgisi bilgi;
  if (parca.dxf) dxf_cizgilerini_al(bilgi, *parca.dxf);
  // pdf_gorunusu and ebada_uzat dereference `pdf` and `ebat` unchecked, relying on this condition.
  if (ara && bilgi.cizgiler.empty() && parca.pdf && (parca.dxf || parca.ebat)) {
    gorunus_cizgilerini_al(bilgi, parca, metin, gorunusu_ara(parca, metin, ara));
  }
  notlari_al(bilgi, metin);
  cizgileri_uzat(bilgi.cizgiler, parca.dxf);
  return bilgi;
}

BukumBilgisi bukum_tespit(const std::optional<std::filesystem::path>& dxf_dosyasi,
                          const std::optional<std::filesystem::path>& drw_pdf, std::optional<Vec2> ebat) {
  using Damga = std::optional<ContentKey>;
  static Cache<std::tuple<Damga, Damga, std::optional<Vec2>>, BukumBilgisi> sonuclar(kSaklananSonuclar);
  const Damga dxf = dxf_dosyasi ? ContentKey::of(*dxf_dosyasi) : std::nullopt;
  const Damga pdf = drw_pdf ? ContentKey::of(*drw_pdf) : std::nullopt;
  return sonuclar.get_or_compute({dxf, pdf, ebat}, [&] {
    // A file without a stamp is passed on as absent, which keeps Parca's rule about paths.
    const Parca parca{dxf ? dxf_dosyasi : std::nullopt, pdf ? drw_pdf : std::nullopt, ebat};
    return kaynaklara_sor(parca, pdf_bukum(parca.pdf), pdf_gorunusu);
  });
}

}  // namespace morvel::bukum
