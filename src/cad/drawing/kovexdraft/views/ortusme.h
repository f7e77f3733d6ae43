// What one edge of a view covers of another. A drawing draws an edge once: a hidden edge that lies under a visible one
// is not drawn beside it, and an edge that the kernel gives twice, as the cut tiles of a plate give it, is drawn once.
#pragma once

#include "cad/drawing/kovexdraft/views/gorunus.h"

namespace morvel::kovexdraft {

/// Leaves out of the hidden edges what the visible and tangent ones cover, and every straight edge or circle that
/// another of its kind already draws.
void ortusenleri_at(GorunusSonucu& sonuc);

}  // namespace morvel::kovexdraft
