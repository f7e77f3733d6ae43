// Finding a report sheet, and rounding the numbers of its rows.
#include "model/sayfa/sayfa.h"

#include "base/error.h"
#include "base/number.h"
#include "base/order.h"
#include "base/text.h"

namespace morvel::sayfa {

const Sayfa* bul(std::span<const Sayfa> sayfalar, std::initializer_list<std::string_view> adlar) {
  return order::first_where(sayfalar, [&](const Sayfa& sayfa) { return text::is_one_of(sayfa.ad, adlar); });
}

Cell r(const Cell& deger, int basamak) {
  if (deger.is_text()) throw InvalidValue("Sayı değil: {}", text::quoted(deger.to_text()));
  return deger.is_real() ? Cell(num::round(deger.to_real(), basamak)) : deger;
}

}  // namespace morvel::sayfa
