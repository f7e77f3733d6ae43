// Numbers as customers write them, in cells and inside descriptions.
#include <fmt/core.h>

#include "base/number.h"
#include "base/text.h"
#include "intake/profil/profil.h"

namespace morvel::profil {

std::optional<double> sayi(const Cell& metin, std::string_view bicim) {
  const std::string* yazilan = metin.if_text();
  if (!yazilan) return metin.try_real();
  if (bicim == "de") return num::parse_finite(text::replace(text::replace(*yazilan, ".", ""), ",", "."));
  return num::parse_finite(text::replace(*yazilan, ",", ""));
}

HucreSayisi hucre_sayisi(const Cell& hucre, std::string_view bicim) {
  const std::string* yazilan = hucre.if_text();
  if (!yazilan) return {hucre.try_real()};
  const std::string metin = text::trim(*yazilan);
  static const Regex SAYI_GIBI(R"([-+]?[\d.,]*\d(?:[eE][-+]?\d+)?)");
  if (!SAYI_GIBI.full_match(metin)) return {};
  const char ondalik = bicim == "de" ? ',' : '.';
  const char ayirac = bicim == "de" ? '.' : ',';
  const auto ret = [&](std::string_view neden) {
    return HucreSayisi{std::nullopt, fmt::format("'{}' okunmadı: {}; bu listede ondalık işareti '{}', binlik ayıracı "
                                                 "'{}'",
                                                 metin, neden, ondalik, ayirac)};
  };
  if (text::count(metin, std::string(1, ondalik)) > 1) return ret("iki ondalık işareti var");
  const std::size_t ondalik_yeri = metin.find(ondalik);
  const std::string_view tam = std::string_view(metin).substr(0, ondalik_yeri);
  if (ondalik_yeri != std::string::npos && metin.find(ayirac, ondalik_yeri) != std::string::npos)
    return ret(fmt::format("ondalık kısmında '{}' var", ayirac));
  if (tam.find(ayirac) != std::string_view::npos) {
    // Groups of three after a leading group of one to three digits that is not a bare zero.
    static const Regex GRUPLU_NOKTA(R"([-+]?(?!0\.)\d{1,3}(?:\.\d{3})+)");
    static const Regex GRUPLU_VIRGUL(R"([-+]?(?!0,)\d{1,3}(?:,\d{3})+)");
    if (!(ayirac == '.' ? GRUPLU_NOKTA : GRUPLU_VIRGUL).full_match(tam))
      return ret(fmt::format("'{}' burada binlikleri ayıramaz", ayirac));
  }
  const std::string okunur =
      text::replace(text::replace(metin, std::string(1, ayirac), ""), std::string(1, ondalik), ".");
  return {num::parse_finite(okunur)};
}

std::optional<double> olcu_sayisi(std::string_view metin, std::string_view bicim) {
  // A lone sign of the other style groups thousands only before exactly three digits, and never after a bare zero;
  // else it is the decimal sign.
  static const Regex ONDALIK_NOKTA(R"(0\.\d+|[^.,]*\.(?!\d{3}(?!\d))[^.,]*)");
  static const Regex ONDALIK_VIRGUL(R"(0,\d+|[^.,]*,(?!\d{3}(?!\d))[^.,]*)");
  const std::string_view yazilan = text::trim_view(metin);
  if (bicim == "de") return sayi(metin, ONDALIK_NOKTA.full_match(yazilan) ? "en" : "de");
  return sayi(metin, ONDALIK_VIRGUL.full_match(yazilan) ? "de" : "en");
}

std::string yakalanan(const Regex& desen, const Match& eslesme, std::string_view grup) {
  return desen.has_group(grup) ? eslesme[grup] : std::string();
}

}  // namespace morvel::profil
