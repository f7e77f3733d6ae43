// Part number and revision out of the product name that a CAD program wrote.
#include "base/regex.h"
#include "base/text.h"
#include "intake/step/step.h"

namespace morvel::step {

std::string ad_temizle(std::string_view ad) {
  // The two free characters admit "Varsayılan" however its dotless i was mangled.
  static const Regex KONFIG_EKI(R"([_\s](?:Varsay.{0,2}lan|Default|Standard|Standart)\s*$)", Regex::kIgnoreCase);
  std::string temiz = text::trim(KONFIG_EKI.replace(ad, ""));
  return temiz.empty() ? text::trim(ad) : temiz;
}

std::optional<ParcaNo> revizyonlu_ad(std::string_view ad) {
  // The shortest part number, an optional document tag, and two digits that are not the start of a longer figure,
  // nor followed by a numbered segment of their own number: "DP-21-P01" is a part of DP-21, not revision 21 of DP.
  static const Regex AD(
      R"(^\s*([A-Za-z0-9][A-Za-z0-9.\-]*?)(?:ugm\d*|_MODEL|_MOD)?[~_\-](\d{2})(?![0-9])(?![\-.][0-9]))"
      R"((?![~_\-][A-Za-z]+[0-9]))",
      Regex::kIgnoreCase);
  const Match eslesme = AD.match(ad);
  if (!eslesme) return std::nullopt;
  return ParcaNo{eslesme[1], eslesme[2]};
}

ParcaNo parca_no(std::string_view ad) {
  static const Regex ILK_SOZCUK(R"([^~_\s]+)");
  const std::string temiz = ad_temizle(ad);
  if (auto revizyonlu = revizyonlu_ad(temiz)) return *std::move(revizyonlu);
  const Match sozcuk = ILK_SOZCUK.match(temiz);
  return {sozcuk ? sozcuk[0] : temiz, ""};
}

}  // namespace morvel::step
