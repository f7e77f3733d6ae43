// The plane and cylinder faces of one solid. Faces are neighbours when they share an edge number.
#pragma once

#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "base/ordered_map.h"
#include "base/vec.h"
#include "geometry/sheetgeom/brep.h"

namespace morvel::sheetgeom {

/// A plane face. Its frame (x, y) is right-handed about the plane's axis, and so left-handed about the normal of a
/// face that is reversed.
struct Yuz {
  VarlikNo id = 0;
  Vec3 normal;  ///< Out of the material.
  Vec3 konum;
  Vec3 x;
  Vec3 y;
  Halka dis;                 ///< The loop of the largest area, whatever the file calls it.
  std::vector<Halka> icler;  ///< The holes, largest first.
  double alan = 0;           ///< Without the holes.
  std::unordered_set<VarlikNo> kenarlar;

  /// A point projected into this face's frame.
  Vec2 iki(Vec3 p) const { return {(p - konum).dot(x), (p - konum).dot(y)}; }
  /// A loop projected into this face's frame, as a polygon.
  Points2 iki(const Halka& halka) const;
};

struct Dogru {
  Vec3 bas;
  Vec3 son;
};

/// A cylinder face: a bend, the wall of a hole or of a tube.
struct Silindir {
  VarlikNo id = 0;
  Vec3 loc;  ///< A point of the axis.
  Vec3 yon;
  double r = 0;
  double uz = 0;  ///< The extent of its edges along the axis.
  /// The straight edges along the axis. On a bend these are the tangent lines to its two flanges.
  OrderedMap<VarlikNo, Dogru> dogru_kenarlar;
  Points3 kenar_noktalari;  ///< The points of all its edges.
  /// The edges of its loops, but those where its pieces meet: on a bend, the tangent lines, the ends of the strip and
  /// the edges of whatever is cut through it.
  std::vector<HalkaKenari> kenarlar;
};

/// One step along a face's loops on a surface turned about an axis, from one joint to the next: the angle about the
/// axis where it starts, the angle it turns through, and its mean height along the axis. The flux through the face and
/// the area of its domain are both sums over its steps, which are worked out once for them.
struct DonelAdim {
  double t0 = 0;
  double adim = 0;
  double s = 0;
};

/// A face on a cylinder or a cone, kept for the integrals that need a direction besides its flux.
struct DonelYuz {
  Cerceve eksen;
  double r0 = 0;  ///< The radius where the height along the axis from its point is nought,
  double e = 0;   ///< and the radius gained along it: nought on a cylinder.
  bool ters = false;
  std::vector<DonelAdim> adimlar;
  double en_buyuk_r = 0;  ///< The largest radius about the axis that its edges reach.
};

struct Yuzler {
  std::vector<Yuz> duzlem;
  std::vector<Silindir> silindir;
  /// The edges of cone faces, each as its points: the circles of a countersink or a chamfer round a hole, one of which
  /// is the hole's waist where two cones meet without a bore between them.
  std::vector<Points3> koni_kenarlari;
  /// The cylinder and cone faces whose share of the volume is exact, each piece as the file has it.
  std::vector<DonelYuz> donel;
  /// Enclosed by all the faces read, in mm³: exact for planes, cylinders and cones between circles about their axis
  /// but for the sampling of curved edges. No value when a face lies on any other surface or is otherwise bounded,
  /// whose share could only be estimated, or an edge stands as its chord: a witness that cannot be exact says nothing.
  std::optional<double> hacim = 0.0;
  /// The openings through the solid, as a hole, a slot or a ring closed by bends is: its genus, from how many
  /// vertices, edges, faces and loops all its faces have.
  int aciklik = 0;
  /// How far the file's geometry may stray from itself (Okuyucu::tolerans_mm).
  double tolerans_mm = 0;
};

/// Reads ADVANCED_FACE entities in order and keeps plane and cylinder faces; every face counts towards the volume but
/// a face of no area (alansiz_yuzler), across which the faces on either side meet.
/// Pieces of one cylinder that meet at a straight edge are one face. Throws for malformed ones.
Yuzler yuzler(const Okuyucu& ok, std::span<const VarlikNo> yuz_idler);

}  // namespace morvel::sheetgeom
