// What the catalogue draws around a part: overall dimensions, and the side view of a bent one.
#pragma once

#include <optional>
#include <span>

#include "base/vec.h"
#include "cutting/cutsheet/parca.h"

namespace morvel::cutsheet {

/// Dimensions the width of a box below it and its height to its right, `uzaklik` mm away.
void olculendir(dxffile::Document& doc, const Box2& kutu, double uzaklik, double yazi_yuksekligi);

/// Draws the folded section, `t` thick, `bosluk` mm to the right of the outline `dis`, and gives the width that this
/// takes. Draws nothing and gives 0 unless every bend has an angle and a radius and all run along the same axis. A
/// bend line without an allowance of its own bends at the job's K factor `k`, none for sheetgeom::otomatik_k.
double yan_gorunus_ciz(dxffile::Document& doc, std::span<const Vec2> dis, std::span<const CizilenBukum> cizgiler,
                       std::optional<double> t, std::optional<double> k, double bosluk = 240);

}  // namespace morvel::cutsheet
