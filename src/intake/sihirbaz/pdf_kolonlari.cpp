// A PDF list has no cells: its columns are bands of the page, parted in the gaps between the header words. The words
// of the rows that begin in a gap tell to which side of it they belong.
#include "intake/sihirbaz/pdf_kolonlari.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <span>

#include "base/number.h"
#include "base/order.h"
#include "base/text.h"

namespace morvel::sihirbaz {
namespace {

constexpr double KELIME_TOLERANSI_PT = 1;  ///< Between a picked position and its header word.
constexpr double ILK_KOLON_PAYI_PT = 4;
constexpr double SONRAKI_KOLON_PAYI_PT = 2;  ///< Where there is no gap to halve.
constexpr double EN_DAR_KOLON_PT = 1;
constexpr double BASLIK_YUKSEKLIGI_PT = 30;  ///< For a header line that does not say where its words end.
/// The lines of one header stand closer than this share of a line's height; a row stands further from it.
constexpr double BASLIK_SATIRI_ARALIGI = 0.5;
constexpr std::size_t TANIMA_KELIMESI_SAYISI = 4;

struct Konum {
  std::string alan;
  double x = 0;
};

bool burada_baslar(const OnizlemeKelimesi& kelime, double x) { return std::abs(kelime.x0 - x) < KELIME_TOLERANSI_PT; }

std::vector<Konum> soldan_saga(const Eslesme& eslesme) {
  std::vector<Konum> konumlar;
  for (const auto& [alan, deger] : eslesme) {
    if (!deger.is_empty()) konumlar.push_back({alan, deger.to_real()});
  }
  order::sort(konumlar, &Konum::x);
  return konumlar;
}

/// The words of the lines between the header and the footer, which show how far each column really reaches.
std::vector<OnizlemeKelimesi> veri_kelimeleri(const PdfOnizleme& onizleme, const OnizlemeSatiri& baslik) {
  std::vector<OnizlemeKelimesi> kelimeler;
  for (const OnizlemeSatiri& satir : onizleme.satirlar) {
    if (satir.top > baslik.top && satir.top < onizleme.altbilgi_ust) {
      kelimeler.insert(kelimeler.end(), satir.kelimeler.begin(), satir.kelimeler.end());
    }
  }
  return kelimeler;
}

/// A word that begins in the gap between two header words stands under the left one, right-aligned, unless it reaches
/// under the right one. The boundary goes midway between the two kinds; the middle of the gap where there are none,
/// or where they overlap.
double araliktaki_sinir(const OnizlemeKelimesi& sol_baslik, const OnizlemeKelimesi& sag_baslik,
                        std::span<const OnizlemeKelimesi> veriler) {
  double sol = sol_baslik.x1, sag = sag_baslik.x0;
  for (const OnizlemeKelimesi& kelime : veriler) {
    if (kelime.x0 <= sol_baslik.x1 || kelime.x0 >= sag_baslik.x0) continue;
    if (kelime.x1 > sag_baslik.x0) {
      sag = std::min(sag, kelime.x0);
    } else {
      sol = std::max(sol, kelime.x1);
    }
  }
  return sol < sag ? (sol + sag) / 2 : (sol_baslik.x1 + sag_baslik.x0) / 2;
}

double sinir(const OnizlemeSatiri& baslik, std::span<const OnizlemeKelimesi> veriler, double x, double sonraki_x) {
  const auto* kelime = order::first_where(baslik.kelimeler, [&](const auto& aday) { return burada_baslar(aday, x); });
  if (!kelime || kelime->x1 >= sonraki_x) return std::max(sonraki_x - SONRAKI_KOLON_PAYI_PT, x + EN_DAR_KOLON_PT);
  const auto* sonraki = order::first_where(baslik.kelimeler, [&](const auto& aday) { return aday.x0 > kelime->x1; });
  // Only a gap that no other header word parts is one column's end and the next one's start.
  const double orta = sonraki && burada_baslar(*sonraki, sonraki_x) ? araliktaki_sinir(*kelime, *sonraki, veriler)
                                                                    : (kelime->x1 + sonraki_x) / 2;
  return std::max(orta, x + EN_DAR_KOLON_PT);
}

Json bantlar(const std::vector<Konum>& konumlar, const OnizlemeSatiri& baslik,
             std::span<const OnizlemeKelimesi> veriler, double genislik) {
  Json kolonlar = Json::object();
  double sol = konumlar.empty() ? 0 : std::max(konumlar.front().x - ILK_KOLON_PAYI_PT, 0.0);
  for (std::size_t i = 0; i < konumlar.size(); ++i) {
    const double sag = i + 1 < konumlar.size() ? sinir(baslik, veriler, konumlar[i].x, konumlar[i + 1].x) : genislik;
    kolonlar[konumlar[i].alan] = {num::round(sol, 1), num::round(sag, 1)};
    sol = sag;
  }
  return kolonlar;
}

Json capalar(const Eslesme& eslesme, const OnizlemeSatiri& baslik) {
  Json sonuc = Json::object();
  for (const char* alan : {"seviye", "birim"}) {
    const Cell x = eslesme.value_or(alan, {});
    if (x.is_empty()) continue;
    for (const OnizlemeKelimesi& kelime : baslik.kelimeler) {
      if (burada_baslar(kelime, x.to_real())) sonuc[kelime.metin] = kelime.x0;
    }
  }
  return sonuc;
}

/// The rows begin where the header's words end; the first often stands only a point or two below them. A header may
/// name its columns over two lines or more, each touching the one above and, unlike a row, holding no number.
double baslik_alti(const PdfOnizleme& onizleme) {
  const OnizlemeSatiri* son = &onizleme.satirlar[onizleme.baslik_satiri];
  if (son->alt <= son->top) return son->top + BASLIK_YUKSEKLIGI_PT;
  for (std::size_t i = onizleme.baslik_satiri + 1; i < onizleme.satirlar.size(); ++i) {
    const OnizlemeSatiri& satir = onizleme.satirlar[i];
    const bool degiyor = satir.top - son->alt < BASLIK_SATIRI_ARALIGI * (son->alt - son->top);
    if (!sayisiz(satir) || satir.alt <= satir.top || !degiyor) break;
    son = &satir;
  }
  return son->alt;
}

Json ilk_kelimeler(const OnizlemeSatiri& baslik) {
  Json metinler = Json::array();
  for (const OnizlemeKelimesi& kelime : baslik.kelimeler) {
    if (metinler.size() < TANIMA_KELIMESI_SAYISI) metinler.push_back(kelime.metin);
  }
  return metinler;
}

}  // namespace

bool duz_sayi(std::string_view metin) { return text::all_digits(text::translate(metin, {{".", ""}, {",", ""}})); }

bool sayisiz(const OnizlemeSatiri& satir) {
  return std::ranges::none_of(satir.kelimeler, [](const OnizlemeKelimesi& kelime) { return duz_sayi(kelime.metin); });
}

Json pdf_kolonlari(const PdfOnizleme& onizleme, const Eslesme& eslesme, const Json& kurallar) {
  if (onizleme.baslik_satiri >= onizleme.satirlar.size()) {
    throw InvalidValue("Başlık satırı önizlemenin dışında: {}", onizleme.baslik_satiri);
  }
  const OnizlemeSatiri& baslik = onizleme.satirlar[onizleme.baslik_satiri];
  return {
      {"tanima", json::if_truthy(kurallar, "tanima").value_or(ilk_kelimeler(baslik))},
      {"baslik_alt", json::if_present(kurallar, "baslik_alt").real_or(baslik_alti(onizleme))},
      {"altbilgi_ust", json::if_present(kurallar, "altbilgi_ust").real_or(onizleme.altbilgi_ust)},
      {"kolonlar", bantlar(soldan_saga(eslesme), baslik, veri_kelimeleri(onizleme, baslik), onizleme.genislik)},
      {"dokuman_kolonlar", json::if_present(kurallar, "dokuman_kolonlar").value_or(json::empty_object())},
      {"kok_baslik", json::if_present(kurallar, "kok_baslik").value_or(json::empty_object())},
      {"capalar", capalar(eslesme, baslik)},
      {"sayi_bicimi", json::if_present(kurallar, "sayi_bicimi").value_or("en")},
  };
}

}  // namespace morvel::sihirbaz
