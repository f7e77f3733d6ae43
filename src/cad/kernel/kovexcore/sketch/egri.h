// Arcs, splines and ellipses of a sketch as centres, Bézier segments and sampled points.
// Sampling takes a fixed number of steps whatever the size of the curve.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "cad/kernel/kovexcore/sketch/eskiz_sekli.h"

namespace morvel::kovexcore {

/// Ends of different pieces meet within this distance in each coordinate, in mm.
inline constexpr double UC_TOLERANSI = 1e-4;

/// Whether two points differ by at most `tolerans` in each coordinate.
bool yakin(Vec2 p, Vec2 q, double tolerans = UC_TOLERANSI);

struct Cember {
  Vec2 merkez;
  double yaricap = 0;
};

/// The circle through three points. Throws KovexHata when they lie on one line.
Cember yay_merkez(Vec2 a, Vec2 b, Vec2 m);

/// `adim` + 1 points along the arc from `a` through `m` to `b`, both ends included.
Points2 yay_ornekle(Vec2 a, Vec2 b, Vec2 m, int adim = 24);

/// The start, the two control points and the end of a cubic Bézier segment.
using Bezier = std::array<Vec2, 4>;

/// The uniform Catmull-Rom curve through the points, one segment between each two. Its end points count double, so
/// the reversed points give the same curve.
std::vector<Bezier> spline_bezier(std::span<const Vec2> nok);

/// `adim` points for each segment. The spline's last point is not among them.
Points2 spline_ornekle(std::span<const Vec2> nok, int adim = 12);

/// `adim` points around an ellipse, counter-clockwise from the end of its `rx` axis.
Points2 elips_ornekle(const EskizSekli& elips, int adim = 64);

/// The four sides of a rectangle as lines, starting at `a` along the sketch's X axis. Some may have no length.
EskizSekilleri dikdortgen_kenarlari(const EskizSekli& dikdortgen);

/// The box of the shapes, construction elements included. Arcs, ellipses and splines are sampled, so theirs may be a
/// little too small. Throws KovexHata when there is nothing but points and endless lines.
Box2 sekil_kutusu(std::span<const EskizSekli> sekiller);

}  // namespace morvel::kovexcore
