// Numbers as customers write them, in cells and inside descriptions.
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
