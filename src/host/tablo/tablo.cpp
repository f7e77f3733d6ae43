// Turns what the workbook and PDF readers give into rows and lines.
#include "host/tablo/tablo.h"

#include <cmath>

#include "base/number.h"
#include "base/order.h"
#include "formats/xlsx/reader.h"

namespace morvel::tablo {
namespace {

/// How far in points a word's top may lie below that of its line's highest word.
constexpr double SATIR_YUKSEKLIGI = 2.5;

/// Beyond 2^53 a real no longer tells which integer was meant.
constexpr double EN_BUYUK_TAM_SAYI = 0x1p53;

/// Some programs store 3 as "3.0", which would be neither a level nor the part number 3.
Satirlar satirlari(const xlsx::Sheet& sayfa) {
  Satirlar satirlar = sayfa.table();
  for (Row& satir : satirlar) {
    for (Cell& hucre : satir) {
      if (!hucre.is_real()) continue;
      const double sayi = *hucre.number();
      if (num::is_whole(sayi) && std::abs(sayi) <= EN_BUYUK_TAM_SAYI) hucre = num::trunc_int64(sayi);
    }
  }
  return satirlar;
}

}  // namespace

Sayfalar sayfalari_oku(const std::filesystem::path& yol, GizliSatirlar* gizli) {
  Sayfalar sayfalar;
  for (const xlsx::Sheet& sayfa : xlsx::read(yol)) {
    sayfalar.set(sayfa.name, satirlari(sayfa));
    if (gizli && !sayfa.hidden_rows.empty()) gizli->set(sayfa.name, sayfa.hidden_rows);
  }
  return sayfalar;
}

Satirlar satirlari_oku(const std::filesystem::path& yol) {
  const std::vector<xlsx::Sheet> sayfalar = xlsx::read(yol);
  return sayfalar.empty() ? Satirlar() : satirlari(sayfalar.front());
}

MetinSatiri metin_satiri(const Row& satir) {
  MetinSatiri metinler;
  for (const Cell& hucre : satir) metinler.push_back(hucre.text_or_empty());
  return metinler;
}

std::vector<MetinSatiri> metin_satirlari(const Satirlar& satirlar, std::size_t adet) {
  std::vector<MetinSatiri> metinler;
  for (std::size_t i = 0; i < std::min(adet, satirlar.size()); ++i) metinler.push_back(metin_satiri(satirlar[i]));
  return metinler;
}

std::vector<PdfSatiri> satirlara_bol(std::vector<pdf::Word> kelimeler) {
  order::sort(kelimeler, &pdf::Word::top);
  std::vector<PdfSatiri> satirlar;
  for (pdf::Word& kelime : kelimeler) {
    if (satirlar.empty() || kelime.top - satirlar.back().front().top > SATIR_YUKSEKLIGI) satirlar.emplace_back();
    satirlar.back().push_back(std::move(kelime));
  }
  for (PdfSatiri& satir : satirlar) order::sort(satir, &pdf::Word::x0);
  return satirlar;
}

}  // namespace morvel::tablo
