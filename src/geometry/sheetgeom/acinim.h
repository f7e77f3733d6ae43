// Unfolding: carries the flanges of a bent solid into the plane of its base face.
#pragma once

#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "geometry/sheetgeom/yuzler.h"

namespace morvel::sheetgeom {

/// A turn about an axis, in radians by the right-hand rule.
struct Donme {
  Vec3 eksen_nokta;
  Vec3 eksen_yon;
  double aci = 0;

  Vec3 uygula(Vec3 p) const;
};

struct Oteleme {
  Vec3 yol;

  Vec3 uygula(Vec3 p) const { return p + yol; }
};

/// A rigid motion as a chain of steps; the empty chain leaves every point where it is.
class Donusum {
 public:
  using Adim = std::variant<Donme, Oteleme>;

  Vec3 uygula(Vec3 p) const;
  /// The motion that makes `adim` first and this one afterwards.
  [[nodiscard]] Donusum ekle_once(const Adim& adim) const;

 private:
  std::vector<Adim> adimlar_;
};

/// A piece of a bend's tangent line, with the face whose motion carries it into the flat pattern.
struct TegetParcasi {
  VarlikNo kenar = 0;
  Dogru dogru;
  const Yuz* yuz = nullptr;
};

/// Where a face ends at a sharp bend: what lies beyond its tangent line, in its plane, is the corner and no part of
/// the flat pattern.
struct KoseSiniri {
  Vec3 nokta;  ///< On the tangent line.
  Vec3 yon;    ///< Across it, towards the crease.

  /// How far `p` lies beyond the tangent line.
  double otede(Vec3 p) const { return (p - nokta).dot(yon); }
};

/// One opened bend. Its faces and lines are those of the folded model.
struct Serit {
  const Yuz* onceki = nullptr;  ///< The face, already placed, from which the bend was crossed.
  /// None where the bend ends the solid, as a part split where its bend meets the next wall does: its far tangent line
  /// is then the sheet's cut end.
  const Yuz* flans = nullptr;
  const Silindir* silindir = nullptr;  ///< None at a sharp bend, where the two flanges meet at a crease.
  Vec3 eksen_nokta;                    ///< The axis of the bend: the cylinder's, or the inner crease of a sharp one.
  Vec3 eksen_yon;
  Dogru onceki_teget;  ///< Over all its pieces, where a notch or a relief cuts it.
  Dogru flans_teget;   ///< Likewise; may run either way relative to onceki_teget.
  /// The pieces of both tangent lines. Those that no face of the flat pattern borders are cut edges.
  std::vector<TegetParcasi> parcalar;
  /// From the tangent line into the face before the bend, in its plane: the side on which the face holds material.
  Vec3 iceri;
  double ba = 0;   ///< Bend allowance: the width of the strip when flat.
  double aci = 0;  ///< Between the two normals, in radians.
  double r_ic = 0;
  bool ic_mi = false;       ///< The faces lie on the concave side of the bend.
  bool dis_keskin = false;  ///< The outer skin turns at a crease, so that the corner holds more steel than a ring.
  /// At a sharp bend, where each face ends. On the inner skin the tangent line is the crease itself; on the outer skin
  /// it lies over the inner crease, and the face reaches past it to the outer crease.
  std::optional<std::pair<KoseSiniri, KoseSiniri>> kose;
};

/// A flat pattern. It points into the faces that it was made from.
struct Acinim {
  const Yuz* taban = nullptr;
  /// The motion of every face reached, the base face first.
  OrderedMap<const Yuz*, Donusum> don;
  std::vector<Serit> seritler;
  /// Bends that would close a ring of flanges, as a box bent shut has: its opening, which no flat pattern shows.
  int halka_kapanisi = 0;

  /// Where a motion puts a model point, in the base face's frame.
  Vec2 duzle(const Donusum& donusum, Vec3 p) const { return taban->iki(donusum.uygula(p)); }
  /// Where a motion puts a loop, as a polygon in the base face's frame.
  Points2 duzle(const Donusum& donusum, const Halka& halka) const;
  /// The part of a segment of a face's edge that belongs to the flat pattern: none beyond or along the tangent line
  /// of a sharp bend of the face.
  std::optional<Dogru> kesilen(const Yuz& yuz, Dogru parca) const;
};

/// Walks breadth-first from `taban`, one of the plane faces, across the bends of its skin: cylinders, and sharp bends,
/// where two flanges meet at a crease and their other skins at a crease of the other kind, one thickness away. A bend
/// whose cylinder ends at the sheet's cut end is opened as far as it turns. Without `k_sabit` each bend gets
/// otomatik_k().
Acinim acinim(const Yuz& taban, const Yuzler& yuzler, double kalinlik, std::optional<double> k_sabit = std::nullopt);

}  // namespace morvel::sheetgeom
