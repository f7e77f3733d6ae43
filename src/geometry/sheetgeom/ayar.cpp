// Where the K factor of the bend allowance comes from.
#include <nlohmann/json.hpp>

#include "base/error.h"
#include "base/json.h"
#include "base/os/system.h"
#include "base/typed_number.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "services/depo/depo.h"

namespace morvel::sheetgeom {
namespace {

std::optional<double> ayarin(const Json& hammadde_ayari) {
  const Json& k = json::get(hammadde_ayari, "bukum_k");
  // A factor stored as text is parsed as a typed number; any other kind of value goes to try_real.
  return k.is_string() ? num::parse_typed(json::as_text(k)) : json::try_real(k);
}

}  // namespace

std::optional<double> ayar_k(const Json& hammadde_ayari) {
  const std::optional<std::string> degisken = os::env("PELMORA_BUKUM_K");
  // The variable replaces the setting outright: one that is set but does not parse gives no
  // factor, and the setting is not tried.
  const std::optional<double> k = degisken ? num::parse_typed(*degisken) : ayarin(hammadde_ayari);
  // Both sources meet the same limit, and a factor outside it is dropped, not clamped.
  return k && !depo::sinir_disi(depo::sinir("hammadde_ayarlari.bukum_k"), *k) ? k : std::nullopt;
}

}  // namespace morvel::sheetgeom
