// Which structural steel may stand in for another: one at least as strong and as tough as the grade asked for.
#include <algorithm>
#include <optional>

#include "base/regex.h"
#include "base/text.h"
#include "model/kalite/adlar.h"
#include "model/kalite/dayanim.h"
#include "model/kalite/kalite.h"

namespace morvel::kalite {
namespace {

/// What a structural grade guarantees: its least yield strength in MPa, and the rank of its impact test (the
/// temperature and energy that its quality letters name), the lowest first.
struct Dayanim {
  int akma_mpa = 0;
  int tokluk = 0;
};

/// A grade written without its quality letters ("S235") is the lowest quality of its strength.
constexpr int EN_DUSUK_TOKLUK = 1;

/// The quality letters of EN 10025 and their impact tests: JR at +20 °C, J0 at 0 °C, J2 and K2 at −20 °C (K2 with more
/// energy), N and M at −20 °C with 40 J, NL and ML at −50 °C.
struct Tokluk {
  std::string_view harfler;
  int sira;
};
constexpr Tokluk TOKLUKLAR[] = {{"JR", 1}, {"J0", 2}, {"J2", 3}, {"K2", 4}, {"NL", 5}, {"ML", 5}, {"N", 4}, {"M", 4}};

/// The old DIN names of the structural steels, by the strength of the grade that replaced each.
struct EskiAd {
  std::string_view ad;
  int akma_mpa;
};
constexpr EskiAd ESKI_ADLAR[] = {{"ST37", 235}, {"ST44", 275}, {"ST52", 355}};

std::optional<Dayanim> dayanimi(std::string_view kalite) {
  const std::string kimlik = kalite_kimligi(kalite);
  // S (structural), P (pressure vessels) and E (engineering) steels name their least yield strength.
  static const Regex kAdli(R"(^[SPE](?P<akma>\d{3})(?P<harfler>[A-Z0-9]*))");
  if (const Match adli = kAdli.match(kimlik)) {
    Dayanim dayanim{.akma_mpa = std::stoi(adli["akma"]), .tokluk = EN_DUSUK_TOKLUK};
    for (const Tokluk& tokluk : TOKLUKLAR) {
      if (adli["harfler"].starts_with(tokluk.harfler)) {
        dayanim.tokluk = tokluk.sira;
        break;
      }
    }
    return dayanim;
  }
  for (const EskiAd& eski : ESKI_ADLAR) {
    if (kimlik.starts_with(eski.ad)) return Dayanim{.akma_mpa = eski.akma_mpa, .tokluk = EN_DUSUK_TOKLUK};
  }
  return std::nullopt;
}

/// The commonest structural steel, which a sheet of no stated grade is taken for.
constexpr std::string_view GENEL_YAPI_CELIGI = "S235JR";

}  // namespace

bool kalite_karsilar(std::string_view stok, std::string_view istenen) {
  if (ayni_kalite(stok, istenen)) return true;
  const bool stok_adsiz = sade(stok).empty();
  if (sade(istenen).empty()) return stok_adsiz || kalite_ailesi(stok) == KaliteAilesi::kYapi;
  if (kalite_ailesi(istenen) != KaliteAilesi::kYapi || !(stok_adsiz || kalite_ailesi(stok) == KaliteAilesi::kYapi))
    return false;
  const std::optional<Dayanim> var = dayanimi(stok_adsiz ? GENEL_YAPI_CELIGI : stok);
  const std::optional<Dayanim> gereken = dayanimi(istenen);
  return var && gereken && var->akma_mpa >= gereken->akma_mpa && var->tokluk >= gereken->tokluk;
}

std::optional<std::string> en_yuksek_kalite(std::span<const std::string> kaliteler) {
  for (const std::string& aday : kaliteler) {
    if (std::ranges::all_of(kaliteler, [&](const std::string& diger) { return kalite_karsilar(aday, diger); }))
      return aday;
  }
  return std::nullopt;
}

}  // namespace morvel::kalite
