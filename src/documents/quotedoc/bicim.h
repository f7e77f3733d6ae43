// Numbers, amounts and tables as the quotation writes them: 1.234,50 in both of its languages.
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

/// A number with `ondalik` decimals; any other cell as its text.
std::string sayi(const Cell& hucre, int ondalik = 2);

/// "1.234,50 EUR"
std::string para(double tutar, std::string_view birim);

/// `ondalik` gives the decimals of columns, counted from 0; elsewhere a real has two and a whole number none. Empty
/// rows are left out, and one that begins with "Toplam" in any letter case is marked as a total.
html::Markup tablo(const std::vector<std::string_view>& basliklar, std::span<const Row> satirlar,
                   const std::map<std::size_t, int>& ondalik = {}, std::string_view sinif = {});

}  // namespace morvel::quotedoc
