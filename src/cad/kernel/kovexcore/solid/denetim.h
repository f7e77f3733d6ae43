// The guards on both sides of every feature: its numbers before it runs, and the body after it.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// An imported body with more faces than this is not analysed for validity.
inline constexpr std::size_t DENETIM_YUZ_SINIRI = 20000;

/// Passes every number in a record, at any depth, through `denetli_sayi`. A record nested deeper than any real model
/// is an InvalidValue.
void sayi_denetle(Deger kayit);

struct DenetlenenGovde {
  TopoDS_Shape govde;  ///< The body to go on with, repaired where that was needed and possible.
  bool saglam = true;
};

/// Checks the body that the feature `oz` made. Throws KovexHata for one that has vanished or outgrown SAYI_SINIRI,
/// and warns about a defect that cannot be repaired. Once `saglamdi` is false validity is no longer analysed, so a
/// defect is reported once, at the feature that caused it.
DenetlenenGovde govde_denetle(const TopoDS_Shape& govde, bool saglamdi, Deger oz, Baglam& o);

}  // namespace morvel::kovexcore
