// What makes two plane faces of a solid the two skins of a plate, on every road that looks for one: the faces of a
// STEP text (sheetgeom) and the kernel's reading in the bridge. Both hold a solid to the same figures, so that one
// solid is a candidate plate on both or on neither.
#pragma once

namespace morvel::sheetgeom {

/// The thinnest and the thickest plate, in mm. Faces nearer than the thinnest are pieces of one side.
inline constexpr double LEVHA_EN_INCE_MM = 0.3;
inline constexpr double LEVHA_EN_KALIN_MM = 150;

/// The share of the base face's area that a face must have to be the plate's other skin.
inline constexpr double KARSI_ALAN_ORANI = 0.4;

/// The cosine of the largest angle between a plate's two skins: a rolled plate's are parallel within a degree or
/// two, and this is 2°.
inline constexpr double KARSI_YUZ_COS = 0.99939;

/// Whether two plane faces face away from each other as the two skins of a plate do, by the dot product of their
/// outward unit normals.
constexpr bool karsi_yuzler_mi(double normallerin_carpimi) { return normallerin_carpimi <= -KARSI_YUZ_COS; }

/// Whether the distance between two skins is a plate's thickness.
constexpr bool levha_kalinligi_mi(double ara_mm) { return ara_mm >= LEVHA_EN_INCE_MM && ara_mm <= LEVHA_EN_KALIN_MM; }

}  // namespace morvel::sheetgeom
