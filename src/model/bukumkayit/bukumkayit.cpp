// The bend count and the summary of a bend result.
#include "model/bukumkayit/bukumkayit.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>

#include "base/text.h"

namespace morvel {
namespace {

constexpr std::size_t kOzettekiNotlar = 6;

std::string not_metni(const BukumNotu& notu) {
  return text::join_non_empty({fmt::format("R{:g} {:g}°", notu.r, notu.aci), notu.yon}, " ");
}

}  // namespace

const BukumNotu* BukumBilgisi::ortak_not() const {
  const bool ayni = !notlar.empty() && std::ranges::count(notlar, notlar.front()) == std::ssize(notlar);
  return ayni ? &notlar.front() : nullptr;
}

int BukumBilgisi::sayi() const {
  // A drawing often repeats one note in several views, so equal notes do not outvote the lines.
  if (!cizgiler.empty() && ortak_not()) return static_cast<int>(cizgiler.size());
  if (const std::size_t bulunan = std::max(cizgiler.size(), notlar.size())) return static_cast<int>(bulunan);
  if (tahmini_sayi != 0) return tahmini_sayi;
  return var ? 1 : 0;
}

std::string BukumBilgisi::ozet() const {
  if (!var) return {};
  const auto ilk_notlar = std::span(notlar).first(std::min(notlar.size(), kOzettekiNotlar));
  return text::join_non_empty({fmt::format("{} büküm", sayi()), text::join(ilk_notlar, ", ", not_metni),
                               kesin ? "" : "olası (geometriden)", cizgiler.empty() ? "çizgi konumu yok" : ""},
                              " · ");
}

std::string_view bukumkayit::kaynak_adi(CizgiKaynagi kaynak) {
  static constexpr std::array kAdlar{"katman", "geometri", "pdf-vektor", "step"};
  return kAdlar.at(static_cast<std::size_t>(kaynak));
}

}  // namespace morvel
