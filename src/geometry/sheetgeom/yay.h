// The arcs of a flat pattern. Its outline and holes are chained from loose segments, each curved edge of the solid as
// chords of about 10°; the chords of circles are noted as they are laid flat, so that the chained paths are cut with
// their arcs whole.
#pragma once

#include <span>
#include <vector>

#include "base/point_grid.h"
#include "geometry/sheetgeom/sheetgeom.h"

namespace morvel::sheetgeom {

class Yaylar {
 public:
  /// Notes the chords between the points of an edge that is an arc of a circle, laid flat. Points that do not lie on
  /// one circle, as those of an edge cut short, note nothing.
  void yay(std::span<const Vec2> noktalar);
  /// Notes the edges of a closed polygon whose corners lie on one circle of radius `r`, as the section of a bore does;
  /// nothing where they do not.
  void daire(std::span<const Vec2> koseler, double r);

  /// A closed path of the flat pattern with each run of noted chords of one circle as its arc, and a path that is all
  /// such chords as its circle. Every other edge stays straight.
  Yol yol(std::span<const Vec2> halka) const;

 private:
  struct Cember {
    Vec2 merkez;
    double r = 0;
  };

  std::size_t cember(Vec2 merkez, double r);
  void kiris(Vec2 a, Vec2 b, std::size_t cember);
  /// The circle of which the edge from `a` to `b` is a noted chord, in either direction.
  std::optional<std::size_t> kirisi(Vec2 a, Vec2 b) const;
  Yol yollastir(std::span<const Vec2> halka, std::span<const std::optional<std::size_t>> kenarlar) const;

  std::vector<Cember> cemberler_;
  PointGrid<Vec2> merkezler_{1.0};
  PointGrid<Vec2> bas_uclari_{1.0};  ///< Of the chords, in the order of `kirisler_`.
  struct Kiris {
    Vec2 son;
    std::size_t cember = 0;
  };
  std::vector<Kiris> kirisler_;
};

/// The area that a path encloses, its arcs' segments included: positive where it runs counter-clockwise.
double isaretli_alan(const Yol& yol);
/// What the arc through `noktalar`, points of one circle in the order they run, encloses beyond the chords between
/// them: each chord's circular segment, positive where the arc turns counter-clockwise about its centre. A polygon's
/// area plus this for each of its arcs is the area that the arcs bound. 0 for points that stray from one circle by more
/// than `pay_mm` (an edge's ends are on its curve only to the file's tolerance), or that are too few to fix one.
double yay_payi(std::span<const Vec2> noktalar, double pay_mm);
/// The box of a path, with the furthest points of its arcs.
Box2 kutusu(const Yol& yol);

}  // namespace morvel::sheetgeom
