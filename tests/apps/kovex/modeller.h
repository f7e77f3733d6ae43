// Models that the tests of more than one Kovex command build on.
#pragma once

#include <string_view>

namespace morvel::kovexcore::test_modelleri {

/// FR-03, a frame of round tube 42.4 × 3.2 whose crossbar meets its posts in T-joints: 800 × 600, the crossbar at
/// half its height. The kernel leaves it in two solids, the crossbar cut square where it touches a post along a line.
inline constexpr std::string_view BORU_CERCEVE = R"({"ad": "Boru çerçeve", "no": "FR-03", "ozellikler": [
    {"id": "yol", "tur": "eskiz", "duzlem": {"o": [0, 0, 0], "n": [0, -1, 0], "x": [1, 0, 0]}, "sekiller": [
      {"t": "cizgi", "a": [0, 0], "b": [0, 600]}, {"t": "cizgi", "a": [0, 600], "b": [800, 600]},
      {"t": "cizgi", "a": [800, 600], "b": [800, 0]}, {"t": "cizgi", "a": [0, 300], "b": [800, 300]}]},
    {"id": "i", "tur": "iskelet", "eskiz": "yol", "profil": {"ad": "Boru 42.4x3.2", "sekiller": [
      {"t": "daire", "c": [0, 0], "r": 21.2}, {"t": "daire", "c": [0, 0], "r": 18}]}}]})";

}  // namespace morvel::kovexcore::test_modelleri
