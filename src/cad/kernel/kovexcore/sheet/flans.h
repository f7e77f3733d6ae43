// The features on the side edges of a base sheet: flange, hem and jog.
// An edge is named by its leg and its side, not by a point, so it follows the sheet when that is edited.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// The feature "flans".
///   sac         the base sheet's id
///   kenar, yan  the leg of its section, from 0, and the side: 0, or 1 (the default) at the far end of the width
///   boy, aci    the length along the outer face, and the angle in degrees; none or 0 is 90
///   bas, son    what stays free at the two ends of the edge
///   radyus      the inside radius; the sheet's when absent
///   yon         -1 turns it towards the material's side of the drawn face
///   icte        false sets it outside the sheet's outline
///   boy2, aci2  a second leg; a negative angle turns back
///   kose        a corner relief, as `kose_bosalt` reads it; or else the keys of `kose_kapat`
TopoDS_Shape flans(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// The feature "kivirma", a hem: the edge folded back by 180°. It finds its place as a flange does.
///   tip     "kapali" (the default), or "acik" with the gap `bosluk`
///   boy     the length of the folded flat
TopoDS_Shape kivirma(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// The feature "kademe", a jog: the sheet steps aside and runs on. It finds its place as a flange does.
///   ofset, aci  the height of the step, and its angle of 1 to 90 degrees (the default)
///   boy         the length after the step
///   radyus      the inside radius; the sheet's when absent
TopoDS_Shape kademe(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

}  // namespace morvel::kovexcore
