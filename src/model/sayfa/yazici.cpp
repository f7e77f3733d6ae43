// The worksheet writer that the report and the certificate documents share.
#include "model/sayfa/yazici.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/hash.h"
#include "base/number.h"
#include "base/text.h"

namespace morvel::sayfa {
namespace {

constexpr int kBaslikSatiri = 1;
constexpr int kIlkSatir = 2;

// Column widths, in characters.
constexpr std::size_t kSutunPayi = 2;
constexpr std::size_t kEnDarSutun = 8;
constexpr std::size_t kEnGenisSutun = 60;

/// The lengths of a column's cells as the sheet shows them. A number is spelled once for each of its values: a long
/// list repeats a few quantities and weights on every row, and a real is slow to spell.
class Uzunluklar {
 public:
  std::size_t olc(const Cell& hucre) {
    if (const std::string* metin = hucre.if_text()) return text::length(*metin);
    if (!hucre.is_number()) return text::length(hucre.text_or_empty());
    // 12 and 12.0 are spelled apart.
    const std::uint64_t bitler = hucre.is_integer()
                                     ? std::bit_cast<std::uint64_t>(std::get<std::int64_t>(hucre.value()))
                                     : std::bit_cast<std::uint64_t>(std::get<double>(hucre.value()));
    const auto [yer, yeni] = sayilar_.try_emplace({hucre.is_integer(), bitler});
    if (yeni) yer->second = text::length(hucre.to_text());
    return yer->second;
  }

 private:
  std::unordered_map<std::pair<bool, std::uint64_t>, std::size_t, Hash> sayilar_;
};

double sutun_genisligi(const std::string& baslik, std::span<const Row> satirlar, std::size_t sutun) {
  std::size_t en_uzun = text::length(baslik);
  Uzunluklar uzunluklar;
  for (const Row& satir : satirlar) en_uzun = std::max(en_uzun, uzunluklar.olc(cell_at(satir, sutun)));
  return static_cast<double>(std::clamp(en_uzun + kSutunPayi, kEnDarSutun, kEnGenisSutun));
}

/// `Satir` is `const Row` where the rows are copied into the sheet and `Row` where their cells are taken.
template <class Satir>
xlsx::Worksheet& tabloyu_yaz(xlsx::Worksheet& yaprak, std::span<const std::string> basliklar, std::span<Satir> satirlar,
                             const Bicimler& sayi_sutunlari) {
  // Measured before the cells may be taken.
  std::vector<double> genislikler;
  for (std::size_t sutun = 0; sutun < basliklar.size(); ++sutun)
    genislikler.push_back(sutun_genisligi(basliklar[sutun], satirlar, sutun));

  yaprak.set_row(kBaslikSatiri, basliklar,
                 {.font = BASLIK_YAZI,
                  .fill = BASLIK_DOLGU,
                  .alignment = xlsx::Alignment{.vertical = xlsx::Vertical::kCentre, .wrap = true}});
  // The number formats are laid over their columns as the rows are set. The filter spans the table's own columns,
  // not those that a format alone reaches.
  int son_sutun = yaprak.last_column();
  for (const Row& satir : satirlar) son_sutun = std::max(son_sutun, static_cast<int>(satir.size()));
  std::vector<xlsx::Worksheet::ColumnStyle> sutun_bicemleri;
  for (const auto& [sutun, bicim] : sayi_sutunlari)
    sutun_bicemleri.emplace_back(sutun, xlsx::Style{.number_format = bicim});
  yaprak.set_rows(kIlkSatir, satirlar, sutun_bicemleri);

  yaprak.set_frozen_panes(xlsx::Address{kIlkSatir, 1});
  yaprak.set_filter(xlsx::Range{{1, 1}, {yaprak.last_row(), son_sutun}});
  for (std::size_t sutun = 0; sutun < genislikler.size(); ++sutun)
    yaprak.set_column_width(static_cast<int>(sutun) + 1, genislikler[sutun]);
  return yaprak;
}

/// The highlighted rows and the filter, once the main table is there.
xlsx::Worksheet& vurgula(xlsx::Worksheet& yaprak, const Sayfa& sayfa) {
  for (const int sira : sayfa.vurgu)
    yaprak.restyle_range({{kIlkSatir + sira, 1}, {kIlkSatir + sira, yaprak.last_column()}}, {.fill = VURGU_DOLGU});
  if (!sayfa.filtre) yaprak.set_filter(std::nullopt);
  return yaprak;
}

}  // namespace

xlsx::Colour hat_rengi(int hat) { return HAT_RENKLERI[num::mod_int(hat - 1LL, std::ssize(HAT_RENKLERI))]; }

xlsx::Worksheet& yaz(xlsx::Workbook& kitap, std::string ad, std::span<const std::string> basliklar,
                     std::span<const Row> satirlar, const Bicimler& sayi_sutunlari) {
  return tabloyu_yaz(kitap.add_sheet(std::move(ad)), basliklar, satirlar, sayi_sutunlari);
}

xlsx::Worksheet& yaz(xlsx::Workbook& kitap, const Sayfa& sayfa) { return yaz(kitap.add_sheet(sayfa.ad), sayfa); }

xlsx::Worksheet& yaz(xlsx::Worksheet& yaprak, const Sayfa& sayfa) {
  tabloyu_yaz(yaprak, sayfa.basliklar, std::span<const Row>(sayfa.satirlar), sayfa.bicimler);
  return vurgula(yaprak, sayfa);
}

xlsx::Worksheet& tasiyarak_yaz(xlsx::Worksheet& yaprak, Sayfa& sayfa) {
  tabloyu_yaz(yaprak, sayfa.basliklar, std::span<Row>(sayfa.satirlar), sayfa.bicimler);
  return vurgula(yaprak, sayfa);
}

}  // namespace morvel::sayfa
