// What the features that use stored surfaces have in common.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// The surface stored under that id, consumed or not. Throws KovexHata when there is none.
TopoDS_Shape yuzey_al(Deger basvuru, const Baglam& o);

/// The endless solid on one side of the surface's first shell or face: that of its normal, or the other when `yan` is
/// -1. The normal is that of the underlying geometry, whichever way the face is turned.
TopoDS_Shape yari_uzay(const TopoDS_Shape& yuzey, Deger yan);

/// What an offset makes: the moved surface, or the solid between the two.
enum class Oteleme { yuzey, kati };

/// Offsets the surface along its normal by the signed `mesafe`. A null shape when the kernel reports failure.
TopoDS_Shape yuzey_otele(const TopoDS_Shape& yuzey, double mesafe, Oteleme tur);

}  // namespace morvel::kovexcore
