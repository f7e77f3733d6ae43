// Welded frames and what is added to them, with the members of their records. Lengths are in mm.
// Gussets, end caps and welds name their frame by its id in "iskelet", and must come after it.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// One member of a profile along each straight line of a sketch, fused into the body.
///   eskiz        the path sketch's id
///   profil       {sekiller, ad}: the cross-section, with its X axis in the path's plane to the left of the member
///   aci          degrees by which the profile is turned about the member
///   birlesim     "gonye" (the default) mitres corners; "alin1" and "alin2" let the earlier or later member run through
///   bosluk       the weld gap at each joint
///   birlesimler  {nokta, tur, bosluk} for single joints
///   uzat         how far a free end may be lengthened to meet another member in a T
///   gonye        false leaves every end square and untreated
TopoDS_Shape iskelet(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// A plate in the inner corner of two members (see `ic_kose`), as a body of its own.
///   kalinlik, a, b  its thickness, and its legs along the first and the second member
///   tur2 or sekil   "ucgen" (the default), or "kirik" with the tip cut back by `kirma`
///   konum           "orta" (the default), "ust" or "alt" across the width that the members share
TopoDS_Shape takviye(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// A plate on a free end, as a body of its own: a disc for a round profile, else the profile's box.
///   cizgi, uc  the member's position, and 0 for its start or 1 for its end
///   kalinlik   the plate's thickness
///   ofset      how far it stands out on every side
///   pah        the chamfer of a rectangle's corners
///   kisalt     shortens the member, so that the overall length stays
TopoDS_Shape kapak(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// A fillet weld, fused with everything but plates and fasteners. It lies in the inner corner of two members (see
/// `ic_kose`) or, without "iskelet", from `bas` to `bitis` between faces that run along `yon1` and `yon2`.
///   a      the length of its legs
///   dikis  "tam" (the default), or "kesikli" in pieces of `parcaBoy` that start every `adim`
TopoDS_Shape kaynak(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

}  // namespace morvel::kovexcore
