// The wizard's view of a file's beginning, with a guess at its header and footer.
#include <algorithm>
#include <cmath>
#include <span>

#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/text.h"
#include "intake/sihirbaz/pdf_kolonlari.h"
#include "intake/sihirbaz/sihirbaz.h"
#include "intake/tablo/tablo.h"

namespace morvel::sihirbaz {
namespace {

constexpr std::size_t BASLIK_ADAYI_SAYISI = 10;
constexpr double ONDA = 10;
constexpr std::size_t PDF_SATIR_SAYISI = 80;

// A PDF's header is the wordiest line high on the page; its footer is a title block, a wordy line low on it.
// The zones are shares of the page height.
constexpr double BASLIK_BOLGESI_SONU = 0.3;
constexpr double ALTBILGI_BOLGESI_BASI = 0.88;
constexpr std::size_t ALTBILGI_KELIME_SAYISI = 12;
constexpr double ALTBILGI_PAYI_PT = 2;
constexpr double VARSAYILAN_ALTBILGI_PT = 30;

/// The number of cells that hold something other than a plain number.
std::ptrdiff_t baslik_puani(const std::vector<std::string>& satir) {
  return std::ranges::count_if(satir, [](const std::string& hucre) { return !hucre.empty() && !duz_sayi(hucre); });
}

ExcelOnizleme excel_onizle(const fs::path& yol, std::size_t satir_sayisi) {
  const tablo::Satirlar ham = tablo::satirlari_oku(yol);
  ExcelOnizleme onizleme{.satirlar = tablo::metin_satirlari(ham, satir_sayisi), .toplam_satir = ham.size()};
  for (const auto& satir : onizleme.satirlar) onizleme.sutun_sayisi = std::max(onizleme.sutun_sayisi, satir.size());

  const auto adaylar = std::span(onizleme.satirlar).first(std::min(onizleme.satirlar.size(), BASLIK_ADAYI_SAYISI));
  if (const auto* baslik = order::first_max(adaylar, baslik_puani)) {
    onizleme.baslik_satiri = static_cast<std::size_t>(baslik - adaylar.data());
  }
  return onizleme;
}

std::vector<OnizlemeSatiri> pdf_satirlari(const pdf::Page& sayfa) {
  std::vector<OnizlemeSatiri> satirlar;
  for (const tablo::PdfSatiri& ham : tablo::satirlara_bol(sayfa.words(tablo::KELIME_ARALIGI))) {
    OnizlemeSatiri& satir = satirlar.emplace_back();
    satir.top = num::round(ham.front().top, 1);
    for (const pdf::Word& kelime : ham) {
      satir.kelimeler.push_back({kelime.text, num::round(kelime.x0, 1), num::round(kelime.x1, 1)});
      satir.alt = std::max(satir.alt, kelime.bottom);
    }
    // Rounded down, so that no row that begins right under the line is taken for part of it.
    satir.alt = std::floor(satir.alt * ONDA) / ONDA;
  }
  return satirlar;
}

/// The line that names the columns holds no number, as every row holds its quantity, and a title often a total.
/// A page whose high lines all hold one falls back to the wordiest.
std::size_t pdf_baslik_satiri(const std::vector<OnizlemeSatiri>& satirlar, double yukseklik) {
  const bool sayisiz_var = std::ranges::any_of(satirlar, [&](const OnizlemeSatiri& satir) {
    return satir.top < BASLIK_BOLGESI_SONU * yukseklik && sayisiz(satir);
  });
  const auto* baslik = order::first_max(satirlar, [&](const OnizlemeSatiri& satir) {
    const bool aday = satir.top < BASLIK_BOLGESI_SONU * yukseklik && (!sayisiz_var || sayisiz(satir));
    return aday ? satir.kelimeler.size() : 0;
  });
  return baslik ? static_cast<std::size_t>(baslik - satirlar.data()) : 0;
}

double pdf_altbilgi_ustu(const std::vector<OnizlemeSatiri>& satirlar, double yukseklik) {
  const auto* antet = order::first_where(satirlar, [&](const OnizlemeSatiri& satir) {
    return satir.top > ALTBILGI_BOLGESI_BASI * yukseklik && satir.kelimeler.size() >= ALTBILGI_KELIME_SAYISI;
  });
  return num::round(antet ? antet->top - ALTBILGI_PAYI_PT : yukseklik - VARSAYILAN_ALTBILGI_PT, 1);
}

PdfOnizleme pdf_onizle(const fs::path& yol) {
  const pdf::Document belge = pdf::read(yol, {.max_pages = 1, .content = pdf::Content::kText});
  if (belge.pages.empty()) throw InvalidValue("PDF dosyasında sayfa yok");
  const pdf::Page& sayfa = belge.pages.front();

  PdfOnizleme onizleme{.satirlar = pdf_satirlari(sayfa),
                       .genislik = sayfa.width,
                       .yukseklik = sayfa.height,
                       .sayfa_sayisi = belge.page_count};
  onizleme.baslik_satiri = pdf_baslik_satiri(onizleme.satirlar, sayfa.height);
  onizleme.altbilgi_ust = pdf_altbilgi_ustu(onizleme.satirlar, sayfa.height);
  onizleme.satirlar.resize(std::min(onizleme.satirlar.size(), PDF_SATIR_SAYISI));
  return onizleme;
}

}  // namespace

Onizleme onizle(const fs::path& yol, std::size_t satir_sayisi) {
  const std::string yazilan = os::to_text(yol.extension());
  const std::string uzanti = text::lower(yazilan);
  if (text::is_one_of(uzanti, {".xlsx", ".xlsm", ".xls"})) return excel_onizle(yol, satir_sayisi);
  if (uzanti == ".pdf") return pdf_onizle(yol);
  throw InvalidValue("Desteklenmeyen dosya türü: {}", yazilan);
}

}  // namespace morvel::sihirbaz
