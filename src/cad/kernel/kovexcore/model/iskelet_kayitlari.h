// What welded frames tell drawings and the bridge. Lengths are in mm.
#pragma once

#include "cad/kernel/kovexbase/kimlik.h"
#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

/// Continuous or intermittent.
enum class Dikis { tam, kesikli };

/// One fillet weld.
struct KaynakKaydi {
  Kimlik id;
  double a = 0;  ///< The length of each leg of the seam's triangle.
  Dikis dikis = Dikis::tam;
  double hat_mm = 0;  ///< The length of the seam line,
  double boy_mm = 0;  ///< and how much of it is welded.
  int parca = 1;
};

}  // namespace morvel::kovexcore
