// Joins loose segments end to end into outlines.
#pragma once

#include <span>
#include <vector>

#include "base/vec.h"

namespace morvel::sheetgeom {

struct Segment {
  Vec2 bas;
  Vec2 son;
};

/// mm: segment ends nearer than this are one point of an outline.
inline constexpr double ZINCIR_TOLERANSI_MM = 0.05;

/// The chains of at least three points, open or closed; a closed one does not repeat its first point. A chain starts
/// with the last free segment and grows at its end only, by the free segment with the nearest end nearer than `tol`
/// (the first of equals), and closes where its start is nearer still.
std::vector<Points2> zincirle(std::span<const Segment> segmentler, double tol = ZINCIR_TOLERANSI_MM);

}  // namespace morvel::sheetgeom
