// The parts of an assembly: its bodies merged into the rows of a parts list, and their numbered balloons.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cad/drawing/kovexdraft/sheet/pafta.h"

namespace morvel::kovexdraft {

struct ParcaGovdesi {
  std::string ad;  ///< The part number.
  std::string ic;  ///< The part name.
  double kg = 0;
  std::optional<Vec3> merkez;  ///< The centre of mass.
  std::string malzeme;
};

/// One distinct part. Its position in the list, counted from 1, is its balloon number.
struct ParcaSatiri {
  std::string ad;
  std::string ic;
  int adet = 0;
  double kg = 0;  ///< Of all its bodies together.
  std::string malzeme;
  Points3 merkezler;
};

/// Merges the bodies whose number and name agree but for white space at their ends. A row takes its texts from its
/// first body, and `malzeme` where that has no material.
std::vector<ParcaSatiri> parca_grupla(std::span<const ParcaGovdesi> govdeler, std::string_view malzeme = {});

/// Draws a balloon for each of the first 80 rows that has a centre, beside the view's right or lower edge, whichever is
/// nearer. Returns their numbers, ascending.
std::vector<int> balonlar(Pafta& pafta, std::span<const ParcaSatiri> parcalar, const GorunusYeri& yer,
                          Gorunus ad = Gorunus::on);

}  // namespace morvel::kovexdraft
