// Dress-up, pattern, sweep and surface features, with the members of their records.
// Lengths are in mm and angles in degrees. Where a record has "islem", "kes" cuts and anything else adds.
#pragma once

#include "cad/kernel/kovexbase/is.h"
#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

// Dress-up. An edge is named by {"m": its middle}, a face by {"o": a point on it, "n": its outward normal}.

/// Rounds `kenarlar` with the radius `r`, which runs to `r2` where that is given.
TopoDS_Shape radyus(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// Bevels `kenarlar` by `mesafe` on both faces.
TopoDS_Shape pah(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// The worker's side of the two: the jobs "radyus" and "pah".
IsSonucu radyus_ic(const TopoDS_Shape& govde, const Json& oz);
IsSonucu pah_ic(const TopoDS_Shape& govde, const Json& oz);

/// Tilts the planar `yuzler` by the signed `aci` about their meeting with the face `notr`.
TopoDS_Shape egim(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// Removes the planar `yuzler` and hollows the rest to a wall of `kalinlik`, inside the former outline.
TopoDS_Shape kabuk(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// A wall of `kalinlik`, centred on the plane of `eskiz`, from the open line in it up to the body. It grows to the left
/// of the line, or to the right when `yon` is -1, and on the other side if the body does not close it off there.
TopoDS_Shape federe(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

// Copies and moves.

/// Repeats the tools of the feature `kaynak`, the way that feature applied them. See `donusumler` for the rest.
TopoDS_Shape desen(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// Turns the body by `aci` about the direction `eksen` through `merkez`, then shifts it by `d`.
TopoDS_Shape tasi(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// Scales the body by `k` about `merkez`.
TopoDS_Shape olcek(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

// Swept solids.

/// Carries the profiles of `eskiz`, from where they lie, along the path in the sketch `yol`. Corners are mitred.
TopoDS_Shape supurme(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// A solid through the largest loop of each of `eskizler`: ruled when `duz` is set, else smooth.
TopoDS_Shape loft(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// Winds the profiles of `eskiz`, without their holes, about `eksen` (see `eksen_coz`) at the pitch `adim` up to
/// `yukseklik`: left-handed when `sol` is set, and against the axis when `yon` is -1.
TopoDS_Shape helis(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

// Surfaces. They are kept beside the body under their feature's id. One that a later feature consumes is left out of
// the build's output, but can still be named.

/// Makes a surface. By "tip":
///   ekstruzyon  (the default) the path in `eskiz` moved by `mesafe`, with `yon` as for an extrusion
///   dondurme    the same path turned by `aci` about `eksen`
///   supurme     the same path carried along the one in the sketch `yol`
///   loft        a skin through the paths in `eskizler`, ruled when `duz` is set
///   dolgu       the closed profiles of `eskiz`
///   otele       the surface `kaynak` offset by the signed `mesafe`
///   kirp        the surface `kaynak` less what lies on the side `yan` of the surface `kesen`
///   dik         the surfaces `kaynaklar` sewn within `tolerans`; with `kati`, a solid for the body instead
///   yuzden      the body's face `yuz`, moved outward by `mesafe`
///   sinir       a patch within the frame that the paths in `eskizler` close
TopoDS_Shape yuzey(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// Grows the surface `yuzey` into a solid of `kalinlik`: along its normal, against it when `yon` is -1, and half to
/// each side when it is 0.
TopoDS_Shape kalinlastir(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// Removes what lies on the normal's side of the surface `yuzey`, or on the other when `yan` is -1.
TopoDS_Shape yuzeykes(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

}  // namespace morvel::kovexcore
