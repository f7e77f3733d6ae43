// The second sheet of a drawing: the parts list, the cut list of the frames and the summary of the welds.
#pragma once

#include <optional>

#include "cad/drawing/kovexdraft/compose/ayar.h"

namespace morvel::kovexdraft {

/// Nothing when all three lists are empty. Rows that find no room are left out with a note, but always count in the
/// totals.
std::optional<PaftaSozlugu> liste_sayfasi(const Json& model, const ResimEki& ek, const ResimAyari& ayar = {});

}  // namespace morvel::kovexdraft
