// Numbers, amounts and tables as the quotation writes them: 1.234,50 in Turkish and 1,234.50 in English.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/cell.h"
#include "formats/html/html.h"

namespace morvel::quotedoc {

/// The form of the numbers of one quotation.
enum class SayiBicimi {
  tr,  ///< 1.234,50 and %75.6
  en,  ///< 1,234.50 and 75.6%
};

/// A number with `ondalik` decimals; any other cell as its text.
std::string sayi(const Cell& hucre, int ondalik = 2, SayiBicimi bicim = SayiBicimi::tr);

/// "1.234,50 EUR"
std::string para(double tutar, std::string_view birim, SayiBicimi bicim = SayiBicimi::tr);

/// A share in percent with one decimal: "%75.6" or "75.6%".
std::string yuzde(double pay, SayiBicimi bicim = SayiBicimi::tr);

/// `ondalik` gives the decimals of columns, counted from 0; elsewhere a real has two and a whole number none. Empty
/// rows are left out, and one that begins with "Toplam" or "Total" in any letter case is marked as a total.
html::Markup tablo(const std::vector<std::string_view>& basliklar, std::span<const Row> satirlar,
                   const std::map<std::size_t, int>& ondalik = {}, std::string_view sinif = {},
                   SayiBicimi bicim = SayiBicimi::tr);

}  // namespace morvel::quotedoc
