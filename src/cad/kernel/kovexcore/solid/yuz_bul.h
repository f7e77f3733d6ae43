// Finding a planar face of the body again from a stored plane, after earlier features have moved it.
#pragma once

#include <gp_Pln.hxx>
#include <optional>

#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

/// The plane of a face, with the normal that counts as its outward one.
struct YuzDuzlemi {
  gp_Pln duzlem;
  gp_Dir normal;
};

/// Nothing for a face that is not planar. The normal is the plane's axis, turned round for a reversed face. On the
/// left-handed planes of mirror copies that points inward, and stored models rely on it.
std::optional<YuzDuzlemi> yuz_duzlemi(const TopoDS_Face& yuz);

struct BulunanYuz {
  double uzaklik = 0;  ///< From the origin to the face along the normal, signed, in mm.
  gp_Pnt nokta;        ///< Where the normal through the origin meets the face.
  TopoDS_Face yuz;
};

/// Of the planar faces that face along `normal` and are hit by the line through `orijin`, the nearest on either side.
std::optional<BulunanYuz> yuz_bul(const gp_Pnt& orijin, const gp_Dir& normal, const TopoDS_Shape& govde);

/// The same for a plane record, which must have "o" and "n".
std::optional<BulunanYuz> yuz_bul(Deger duzlem, const TopoDS_Shape& govde);

/// A copy of the plane record, moved along its normal onto the face that `yuz_bul` finds, so that sketch coordinates
/// keep their meaning.
std::optional<Json> yuzeye_oturt(Deger duzlem, const TopoDS_Shape& govde);

}  // namespace morvel::kovexcore
