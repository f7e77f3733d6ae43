// Single faces and edges read out of the kernel as plain numbers, unrounded. The caller holds `ag_kilidi`.
#pragma once

#include <Poly_Triangulation.hxx>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/affine.h"
#include "cad/kernel/kovexbase/konum_havuzu.h"
#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

/// The decimals with which display meshes give points and unit directions.
inline constexpr int AG_NOKTA_BASAMAGI = 4;
inline constexpr int AG_YON_BASAMAGI = 9;

/// Three vertex numbers, from 0.
using Ucgen = std::array<std::uint32_t, 3>;

/// The triangle as seen from its other side if `ters`, else as it is.
inline Ucgen cevir(const Ucgen& ucgen, bool ters) { return ters ? Ucgen{ucgen[0], ucgen[2], ucgen[1]} : ucgen; }

Affine3 afin(const Matris& matris);

/// The plane of a flat face, in the form of a sketch plane that starts at the face's centroid.
struct AgDuzlemi {
  Vec3 o;
  Vec3 n;
  Vec3 x;

  /// Moved by a rigid placement, with the normal turned round if `ters`.
  AgDuzlemi tasi(const Affine3& yer, bool ters) const {
    return {yer(o), yer.direction(ters ? -n : n), yer.direction(x)};
  }
};

/// The measures of a face where it lies, whatever its orientation.
struct YuzOlcusu {
  double alan = 0;
  std::optional<AgDuzlemi> duzlem;
};

YuzOlcusu yuz_olc(const TopoDS_Face& yuz);

/// A triangulation in its own frame and with its own winding.
struct YuzAgi {
  Points3 dugumler;
  std::vector<Ucgen> ucgenler;
};

YuzAgi yuz_agi(const Poly_Triangulation& ucgenleme);

struct KenarKaydi {
  Points3 noktalar;  ///< At least two, in the order of the curve's parameter.
  Vec3 orta;
};

/// Samples an edge a little finer than a mesh of the deflection `sapma`. Nothing if the kernel cannot.
std::optional<KenarKaydi> kenar_kaydi(const TopoDS_Edge& kenar, double sapma);

}  // namespace morvel::kovexcore
