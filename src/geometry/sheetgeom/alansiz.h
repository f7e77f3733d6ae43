// Faces of no area, which some exporters leave in a closed shell along a bend's tangent line: each bounded by edges
// that run along one line once each way, so that the shell still closes through them.
#pragma once

#include <span>
#include <unordered_map>
#include <unordered_set>

#include "geometry/sheetgeom/yuzler.h"

namespace morvel::sheetgeom {

/// The faces of a solid that enclose nothing, and the edges that are one across them.
struct AlansizYuzler {
  std::unordered_set<VarlikNo> yuzler;
  /// An edge that lay on the rim of such a face, to the one edge that stands for all that lay along it.
  std::unordered_map<VarlikNo, VarlikNo> esler;

  /// The faces' records with every such edge under the number of the one that stands for it, so that the faces on
  /// either side of a face of no area meet across it, as they would without it.
  void birlestir(Yuzler& okunan) const;
};

/// A face of no area is one whose loops run back along themselves: each of its edges beside another of them that runs
/// the same points the other way, within the file's tolerance, but for edges that are points within it (the ends of
/// a sliver narrower than the tolerance). It encloses nothing whatever its surface, so it holds
/// no steel, bounds no outline and is no wall of the sheet. A single edge turning back on itself is left to the shell's
/// check, which calls it damage.
AlansizYuzler alansiz_yuzler(const Okuyucu& ok, std::span<const VarlikNo> yuz_idler);

}  // namespace morvel::sheetgeom
