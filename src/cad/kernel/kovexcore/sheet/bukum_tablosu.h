// Workshop values for air bending, offered to the user as a starting point.
#pragma once

#include <optional>
#include <string_view>

#include "base/cell.h"
#include "base/json.h"

namespace morvel::kovexcore {

inline constexpr std::string_view BUKUM_VARSAYILAN_GRUP = "yapi";

/// The caution that goes with every suggestion.
inline constexpr std::string_view BUKUM_NOT =
    "Genel atölye kabulleri (hava bükümü); öneridir. Makineye, kalıba, malzeme sertliğine ve hadde yönüne göre "
    "değişir: deneme bükümüyle doğrulayın.";

struct BukumOnerisi {
  double k = 0;      ///< The K factor.
  double r_min = 0;  ///< The smallest inside radius in mm.
  std::string_view grup;
  std::string_view ad;
  bool varsayilan = false;  ///< The group asked for is unknown, and the default one stood in for it.
};

/// Also writes BUKUM_NOT under "not".
void to_json(Json& json, const BukumOnerisi& oneri);

/// The suggestion for "yapi", "paslanmaz", "aluminyum" or "galvaniz" at a thickness in mm. Throws KovexHata unless the
/// thickness is a positive number, or a text that holds one.
BukumOnerisi bukum_onerisi(std::optional<std::string_view> malzeme_grubu, const Cell& kalinlik);

}  // namespace morvel::kovexcore
