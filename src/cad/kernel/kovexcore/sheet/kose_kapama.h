// Corner closing: the upper part of a flange's leg, its ear, is carried on to the wall that rises beside it.
#pragma once

#include "cad/kernel/kovexcore/sheet/flans_yeri.h"

namespace morvel::kovexcore {

struct KoseKapama {
  Uclar<double> boylar = {};  ///< How far each tab reaches past the flange; 0 at an open corner.
  double ek = 0;              ///< Where the ear starts, along the flat of the flange's leg.
  Sekiller kulaklar;          ///< The tabs, to be fused with the body.
};

/// Whether the flange record asks for a corner to be closed.
bool kapama_istendi(Deger oz);

/// The tabs that the flange record asks for, if any. `kanat` is the leg after the bend in the flange's own section.
/// Throws KovexHata for a corner that cannot be closed.
///   kapa_bas, kapa_son  which corners to close
///   kapa_bosluk         the clearance between an inset flange's tab and the wall; 0.2 mm when absent
KoseKapama kose_kapat(const FlansYeri& flans, const KesitKolu& kanat, Deger oz);

}  // namespace morvel::kovexcore
