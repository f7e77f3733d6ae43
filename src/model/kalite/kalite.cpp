// Sorts grade texts into families by their names and material numbers, and weighs each family.
#include "model/kalite/kalite.h"

#include <array>
#include <string>
#include <utility>

#include "base/regex.h"
#include "base/text.h"

namespace morvel::kalite {
namespace {

/// The grade in capitals without spaces, as patterns compare it: "en aw 6061" is "ENAW6061".
std::string sade(std::string_view kalite) { return text::replace(text::upper(kalite), " ", ""); }

/// Densities in kg/dm³ of the families whose weight is not that of the shop's steel.
constexpr double kPaslanmazYogunlugu = 7.9;
constexpr double kAluminyumYogunlugu = 2.7;
constexpr double kBakirYogunlugu = 8.9;
constexpr double kPirincYogunlugu = 8.5;
constexpr double kBronzYogunlugu = 8.8;

}  // namespace

KaliteAilesi kalite_ailesi(std::string_view kalite) {
  using enum KaliteAilesi;
  // The first pattern found decides. Material numbers: 1.4xxx stainless, 2.0xxx to 2.1xxx copper alloys, 3.xxxx
  // aluminium.
  static const std::array kAileler{
      std::pair(kAsinma, Regex(R"(HARDOX|KRSW|XAR|RAEX|DILLIDUR|QUARD|ABREX|CREUSABRO|NM\d{3}|AR\d{3}|HB\d{3})")),
      std::pair(kPaslanmaz, Regex(R"(1\.4\d{3}|AISI|^3\d{2}L?$|INOX|X\d+CR)")),
      std::pair(kAluminyum, Regex(R"(^AL|ALMG|EN-?AW|^5\d{3}|^6\d{3}|^3\.\d{4})")),
      std::pair(kBakir,
                Regex(R"(^CU|^CW\d{3}|^2\.[01]\d{3}|^MS\d{2}|BAKIR|PIRINC|PIRINÇ|PİRİNÇ|BRONZ|MESSING|BRASS|COPPER)")),
      std::pair(kYapi, Regex(R"(^S\d{3}|^ST\d{2}|^DC0\d|^DD1\d|^P\d{3}|^E\d{3}|^A36|^SS\d)")),
  };
  const std::string metin = sade(kalite);
  if (metin.empty() || kalite == YAPI_CELIGI) return kYapi;
  for (const auto& [aile, desen] : kAileler) {
    if (desen.contains(metin)) return aile;
  }
  return kDiger;
}

double yogunluk_kg_dm3(std::string_view kalite, double varsayilan) {
  switch (kalite_ailesi(kalite)) {
    case KaliteAilesi::kPaslanmaz:
      return kPaslanmazYogunlugu;
    case KaliteAilesi::kAluminyum:
      return kAluminyumYogunlugu;
    case KaliteAilesi::kBakir: {
      // Brass is copper with zinc (CuZn, CW5xx to CW7xx, 2.03xx), bronze with tin or aluminium.
      static const Regex kPirinc(R"(CUZN|^CW[5-7]\d{2}|^2\.0[2-5]\d{2}|^MS\d{2}|PIRINC|PIRINÇ|PİRİNÇ|MESSING|BRASS)");
      static const Regex kBronz(R"(CUSN|CUAL|^CW[3-4]\d{2}|^2\.1\d{3}|BRONZ)");
      const std::string metin = sade(kalite);
      if (kPirinc.contains(metin)) return kPirincYogunlugu;
      if (kBronz.contains(metin)) return kBronzYogunlugu;
      return kBakirYogunlugu;
    }
    case KaliteAilesi::kYapi:
    case KaliteAilesi::kAsinma:
    case KaliteAilesi::kDiger:
      return varsayilan;
  }
  return varsayilan;
}

bool kalite_uyar(std::string_view belge, std::string_view malzeme) {
  if (belge == YAPI_CELIGI) return kalite_ailesi(malzeme) == KaliteAilesi::kYapi;
  if (malzeme == YAPI_CELIGI) return kalite_ailesi(belge) == KaliteAilesi::kYapi;
  const std::string a = sade(belge), b = sade(malzeme);
  if (a.empty() || b.empty()) return true;
  const std::string& kisa = a.size() <= b.size() ? a : b;
  const std::string& uzun = a.size() <= b.size() ? b : a;
  // "S235" is "S235JR" written short, but "1.43" is no grade that "1.4301" belongs to.
  if (!uzun.starts_with(kisa)) return false;
  return uzun.size() == kisa.size() || !(uzun[kisa.size()] >= '0' && uzun[kisa.size()] <= '9');
}

}  // namespace morvel::kalite
