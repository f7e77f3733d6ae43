// Corner relief: notches beside the ends of a flange, where its bend would tear the uncut sheet.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"
#include "cad/kernel/kovexcore/sheet/flans_yeri.h"

namespace morvel::kovexcore {

/// Sizes a notch for each end whose gap has room for one. Throws KovexHata when none has, or the notch does not fit.
/// `kose` holds "tip" ("dikdortgen" or "yuvarlak") and "boyut", the length along the edge or the diameter.
KoseBosaltmaKaydi kose_bosalt(const FlansYeri& flans, Deger kose);

/// The body with the notches cut through it.
TopoDS_Shape kose_kes(const TopoDS_Shape& govde, const FlansYeri& flans, const KoseBosaltmaKaydi& kose, Baglam& o);

/// How far from the flange's end the centre of a round notch lies.
double bosaltma_merkezi(double cap);

}  // namespace morvel::kovexcore
