// Formats the cells of the report for the quotation.
#include "documents/quotedoc/bicim.h"

#include "base/number.h"
#include "base/text.h"

namespace morvel::quotedoc {
namespace {

// Turns report cells into the text and table markup of the quotation. The table formatter walks
// each row, settles the decimals of every cell by its column, and sends numeric cells through the
// same number formatting that amounts use. Bools count as numeric, and text passes through as it
// stands. The Turkish or English number form comes in as an argument at every step, so nothing is
// shared between calls.
bool sayisal(const Cell& hucre) { return hucre.is_number() || hucre.is_bool(); }

html::Markup tablo_satiri(const Row& satir, const std::map<std::size_t, int>& ondalik, SayiBicimi bicim) {
  if (satir.empty()) return {};
  html::Markup hucreler;
  for (std::size_t sutun = 0; sutun < satir.size(); ++sutun) {
    const Cell& hucre = satir[sutun];
    // An entry in `ondalik` wins over the cell's own kind: with {{4, 3}} column 4 gets three
    // decimals even for a whole number, while a real in column 3 gets two.
    const int basamak = ondalik.contains(sutun) ? ondalik.at(sutun) : hucre.is_real() ? 2 : 0;
    hucreler += sayisal(hucre) ? html::format("<td class=\"sayi\">{}</td>", sayi(hucre, basamak, bicim))
                               : html::format("<td>{}</td>", hucre);
  }
  const std::string ilk = text::upper(satir.front().text_or_empty());
  const bool toplam = ilk.starts_with("TOPLAM") || ilk.starts_with("TOTAL");
  // The attribute carries its own quotes, so it goes in as raw markup rather than as text.
  return html::format("<tr{}>{}</tr>", html::raw(toplam ? " class=\"toplam\"" : ""), hucreler);
}

}  // namespace

std::string sayi(const Cell& hucre, int ondalik, SayiBicimi bicim) {
  if (!sayisal(hucre)) return hucre.text_or_empty();
  return bicim == SayiBicimi::en ? num::grouped_en(hucre.to_real(), ondalik)
                                 : num::grouped_tr(hucre.to_real(), ondalik);
}

std::string para(double tutar, std::string_view birim, SayiBicimi bicim) {
  return fmt::format("{} {}", sayi(tutar, 2, bicim), birim);
}

// A share has a decimal point in both languages, as the bar's widths have.
std::string yuzde(double pay, SayiBicimi bicim) {
  // `pay` is already in percent, so 75.6 and not 0.756 gives 75.6%.
  return bicim == SayiBicimi::en ? fmt::format("{:.1f}%", pay) : fmt::format("%{:.1f}", pay);
}

html::Markup tablo(const std::vector<std::string_view>& basliklar, std::span<const Row> satirlar,
                   const std::map<std::size_t, int>& ondalik, std::string_view sinif, SayiBicimi bicim) {
  return html::format(
      "<table class=\"{}\"><thead><tr>{}</tr></thead><tbody>{}</tbody></table>", sinif,
      html::each(basliklar, [](std::string_view baslik) { return html::format("<th>{}</th>", baslik); }),
      html::each(satirlar, [&](const Row& satir) { return tablo_satiri(satir, ondalik, bicim); }));
}

}  // namespace morvel::quotedoc
