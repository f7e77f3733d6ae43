// Internal: the order in which the sources of bends are asked, apart from its cache and from the search of a PDF.
#pragma once

#include <array>
#include <functional>

#include "geometry/bukum/bukum.h"

namespace morvel::bukum {

/// What there is to go by. A path is that of an existing file.
struct Parca {
  std::optional<std::filesystem::path> dxf;
  std::optional<std::filesystem::path> pdf;
  std::optional<Vec2> ebat;
};

/// What the search for the flat-pattern view of a drawing found.
struct GorunusCizgileri {
  std::vector<std::array<double, 4>> cizgiler;  ///< x1, y1, x2, y2
  std::string not_;                             ///< Why there are none.
  bool guvenilir = true;
};

/// Searches `parca.pdf` for the outline of `parca.dxf` or, without one, for the rectangle `parca.ebat`.
/// `beklenen` is the number of bend notes, if there are any.
using GorunusAramasi = std::function<GorunusCizgileri(const Parca& parca, std::optional<int> beklenen)>;

/// The result for a part whose drawing has the text `metin`. An empty `ara` leaves the drawing's views out.
BukumBilgisi kaynaklara_sor(const Parca& parca, const PdfBukumu& metin, const GorunusAramasi& ara);

}  // namespace morvel::bukum
