// What the search for a label's place reads, and the search itself, which etiket_yeri keeps by it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "geometry/cutgeom/etiket.h"

namespace morvel::cutgeom {

/// Everything that the search for a label's place reads, and so what it is kept by. The font reaches it only through
/// the widths of the lines, which are here as measured.
struct EtiketGirdisi {
  std::span<const Vec2> dis;
  std::span<const Points2> delikler;
  std::span<const std::string> satirlar;
  std::vector<double> genislikler;  ///< metin_genisligi of each line.
  std::span<const double> oranlar;
  Engeller engeller;
  double h_azami = 0;
  double h_asgari = 0;
  double pay_mm = 0;
};

/// The search, kept by nobody.
std::optional<EtiketYeri> etiketi_ara(const EtiketGirdisi& girdi);

}  // namespace morvel::cutgeom
