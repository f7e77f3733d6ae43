// The tests on outlines behind the sheet checks and the audit of written files. An outline is its vertices in either
// direction, the closing edge implied; holes play no part. Unlike those of a general geometry library, these tests let
// outlines touch.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "base/vec.h"
#include "geometry/cutgeom/etiket.h"

namespace morvel::cutverify {

/// How far a piece may reach into the margin, or into the gap to its neighbour, in mm.
inline constexpr double TOLERANS_MM = 0.5;
/// How far one outline may reach into another without overlapping it, in mm.
inline constexpr double CAKISMA_PAYI_MM = 0.3;

/// Whether an edge of one passes through an edge of the other. Meeting at a point or along a line does not count.
bool caprazlanir(std::span<const Vec2> a, std::span<const Vec2> b);

/// The shortest distance between the two outlines: 0 when they cross, and positive when one lies clear inside the
/// other. Throws InvalidValue for an outline without points.
double seg_mesafe(std::span<const Vec2> a, std::span<const Vec2> b);

/// Whether the outlines cross, or one reaches more than `eps` mm into the other. Sides that slide over each other
/// without crossing count from 0.5 mm + `eps` on.
bool cakisir(std::span<const Vec2> a, std::span<const Vec2> b, double eps = CAKISMA_PAYI_MM);

/// The corners, the middles of the sides and the centre of a label's block, column by column from the lower left.
std::array<Vec2, 9> yazi_koseleri(const cutgeom::EtiketYeri& yer);

/// Whether a piece's box reaches too far into the margin `kenar` of its sheet.
bool kenar_payini_asar(const Box2& parca, const Box2& levha, double kenar);

/// Two pieces that overlap or lie too close, by their positions in the list.
struct YakinCift {
  std::size_t ilk = 0;
  std::size_t ikinci = 0;
  bool ust_uste = false;
  double mesafe = 0;  ///< When they do not overlap.
};

/// The pairs that overlap or fall short of the gap `bosluk`, in the order of the list.
/// Throws InvalidValue for an outline without points.
std::vector<YakinCift> yakin_ciftler(std::span<const std::span<const Vec2>> konturlar, double bosluk);

}  // namespace morvel::cutverify
