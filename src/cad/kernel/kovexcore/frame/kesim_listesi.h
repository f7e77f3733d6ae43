// The cut list of a frame.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// Derives the cut list, total length and weight of the frame `kimlik` from its members as they are now.
/// Throws InvalidValue for a frame that failed.
void iskelet_liste_yenile(Baglam& o, const Kimlik& kimlik);

}  // namespace morvel::kovexcore
