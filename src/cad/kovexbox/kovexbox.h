// Hollow sections and round tubes for the profile library, computed from their nominal sizes. Lengths are in mm.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/json.h"

namespace morvel::kovexbox {

struct ProfilKaydi {
  std::string ad;  ///< "KUTU 60x40x3", "BORU 48.3x3.2".
  Json olcu;       ///< The nominal size: a box's width as an integer, a tube's diameter as a real.
  double b = 0;    ///< Outside width,
  double h = 0;    ///< and height.
  double alan_mm2 = 0;
  double kg_m = 0;  ///< In steel of kalite::CELIK_YOGUNLUGU: the library is Kovex's, which knows no shop.
  Json sekiller;    ///< The section as a model's sketch shapes, centred on the origin, the outer loop first.
};

struct ProfilAilesi {
  std::string kod;
  std::string ad;
  std::string ad_en;
  int sira = 0;  ///< Its place among the library's families.
  std::vector<ProfilKaydi> profiller;
};

/// The form of the families in the profile library's file.
void to_json(Json& json, const ProfilKaydi& profil);
void to_json(Json& json, const ProfilAilesi& aile);

/// The square and rectangular hollow sections, then the round tubes.
std::vector<ProfilAilesi> aileler();

}  // namespace morvel::kovexbox
