// What makes two plane faces of a solid the two skins of a plate, on every road that looks for one: the faces of a
// STEP text (sheetgeom) and the kernel's reading in the bridge. Both hold a solid to the same figures and take its
// thickness from the same face, so that one solid is a candidate plate on both or on neither, and of one thickness.
#pragma once

#include <optional>
#include <span>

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

/// The share of a solid's volume by which its steel may exceed a flat pattern's area times its thickness: what
/// sampling curved edges as chords and the file's tolerance leave (`celigi_tutar`).
inline constexpr double LEVHA_HACIM_PAYI = 0.02;

/// Another plane face of a solid, as a plate's base sees it.
struct KarsiAday {
  double alan_mm2;
  double normallerin_carpimi;  ///< Of the two faces' outward unit normals.
  double ara_mm;               ///< From the base's plane, along its normal.
};

/// The thickness of a plate on a base of `taban_alani_mm2`, from the solid's other plane faces, or none where it is no
/// plate's. Its other skin faces it (`karsi_yuzler_mi`), with KARSI_ALAN_ORANI of its area at least, and is the nearest
/// of the largest such: a channel's far flange is as large as the base's own other skin, and the step of a stepped
/// plate faces the way its base does. A face in the base's own plane is none; where the nearest of the largest lies
/// beyond the thickest plate, the nearest that lies at a plate's thickness.
std::optional<double> levha_kalinligi(double taban_alani_mm2, std::span<const KarsiAday> yuzler);

}  // namespace morvel::sheetgeom
