// Sketches to and from DXF files, in millimetres and at full size.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "base/json.h"
#include "base/ordered_map.h"
#include "base/vec.h"
#include "cad/kernel/kovexcore/sketch/eskiz_sekli.h"

namespace morvel::kovexdxf {

/// The most shapes that one file gives.
inline constexpr std::size_t AZAMI_SEKIL = 20000;

struct DxfEskizSonucu {
  kovexcore::EskizSekilleri sekiller;  ///< In file order, rounded to 6 decimals.
  std::optional<Box2> kutu;
  /// By DXF type, the entities left out: texts, dimensions and the like, damaged ones, and those beyond the limits.
  OrderedMap<std::string, int> atlanan;
  double olcek = 1;  ///< Millimetres per drawing unit.
};

/// Writes "sekiller", "kutu" as [x0, y0, x1, y1] or null, "atlanan" and "olcek".
void to_json(Json& json, const DxfEskizSonucu& sonuc);

/// The geometry of the model space, with polylines and blocks taken apart. Splines and elliptical arcs become sketch
/// splines through samples. Of a damaged file, what can be read; throws KovexHata when that is nothing.
DxfEskizSonucu oku(const std::filesystem::path& yol);

/// The box of the shapes; no value when there is none. Infinite lines do not count.
std::optional<Box2> kutu(std::span<const kovexcore::EskizSekli> sekiller);

/// Writes the shapes as true curves, on the layer "KESIM" or, for construction elements, "YAPI". Creates the folder.
/// Returns the number of entities.
std::size_t yaz(const std::filesystem::path& yol, std::span<const kovexcore::EskizSekli> sekiller);

}  // namespace morvel::kovexdxf
