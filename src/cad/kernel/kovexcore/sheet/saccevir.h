// Convert to sheet: a flat pattern for a solid that was drawn or imported as a plain body.
// The parts-list analysis's STEP reader decides whether it is a sheet, so both halves of the engine agree.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::sheetgeom {
struct SacGeometri;
}  // namespace morvel::sheetgeom

namespace morvel::kovexcore {

/// The most faces that a body to be converted may have.
inline constexpr std::size_t SACCEVIR_YUZ_SINIRI = 4000;

/// The feature "saccevir". It leaves the body as it is, and no flange can be added to the result.
///   k      the K factor
///   govde  the position of a separate body to convert, from 0; the whole body when absent
TopoDS_Shape saccevir(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o);

/// The facts of a body that is one sheet of constant thickness, unfolded by the K factor `k` (none for
/// sheetgeom::otomatik_k). Throws KovexHata, saying why, for any other.
sheetgeom::SacGeometri saccevir_tani(const TopoDS_Shape& govde, std::optional<double> k);

/// Those facts as a flat pattern, with round holes as circles.
SacAcinimi saccevir_acinim(const sheetgeom::SacGeometri& sac, std::optional<double> k);

}  // namespace morvel::kovexcore
