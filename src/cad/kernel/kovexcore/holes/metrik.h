// The twelve metric sizes that holes and fasteners come in. Lengths are in mm.
#pragma once

#include <string_view>

#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

struct MetrikBoyut {
  std::string_view ad;  ///< The canonical text, by which records and the other tables name the size.
  double d = 0;         ///< The nominal diameter.
  double hatve = 0;     ///< The coarse pitch.
  double kilavuz = 0;   ///< The tap drill.
  double gecis = 0;     ///< The clearance hole, in the medium series of ISO 273.
};

inline constexpr MetrikBoyut METRIK_DIS[] = {
    {"M3", 3, 0.5, 2.5, 3.4},      {"M4", 4, 0.7, 3.3, 4.5},     {"M5", 5, 0.8, 4.2, 5.5},
    {"M6", 6, 1.0, 5.0, 6.6},      {"M8", 8, 1.25, 6.8, 9.0},    {"M10", 10, 1.5, 8.5, 11.0},
    {"M12", 12, 1.75, 10.2, 13.5}, {"M14", 14, 2.0, 12.0, 15.5}, {"M16", 16, 2.0, 14.0, 17.5},
    {"M20", 20, 2.5, 17.5, 22.0},  {"M24", 24, 3.0, 21.0, 26.0}, {"M30", 30, 3.5, 26.5, 33.0},
};

/// The size as a user may type it: "M8", "m 8", "8" or the integer 8, but not the real 8.0. Anything else is a
/// KovexHata whose message opens with the label `ne`.
const MetrikBoyut& metrik_boyut(Deger deger, std::string_view ne = "Diş boyutu");

/// The size with that canonical text. Throws InvalidValue if there is none.
const MetrikBoyut& metrik_dis(std::string_view ad);

}  // namespace morvel::kovexcore
