// The size fields of frame features, each with its own label and range.
#pragma once

#include <string_view>

#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

struct OlcuAlani {
  std::string_view ad;  ///< The label that the user sees.
  double alt = 0;
  double ust = 0;  ///< Always allowed.
  bool alt_dahil = false;
};

/// The field's number, or `varsayilan` when it is absent, null or an empty text. Throws KovexHata, naming the field,
/// for anything that is no number or out of range.
double aralik(Deger deger, const OlcuAlani& alan, double varsayilan = 0);

}  // namespace morvel::kovexcore
