// The pre-filter of booleans on bodies of many pieces: only pieces whose boxes a tool can reach take part.
#pragma once

#include <optional>
#include <span>

#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

/// From this many pieces on, a body is treated piece by piece.
inline constexpr std::size_t ON_ELEME_KATI_SINIRI = 24;

/// By how much a tool's box is enlarged, in mm.
inline constexpr double ON_ELEME_PAY = 0.001;

/// A body's direct pieces, each in one of the lists and in body order.
struct OnEleme {
  Sekiller dokunan;
  Sekiller dokunmayan;
};

/// Nothing when the filter does not apply: the body is no compound of enough pieces, or a tool has no box.
std::optional<OnEleme> on_ele(const TopoDS_Shape& govde, std::span<const TopoDS_Shape> araclar);

/// One flat compound of the pieces that were left out, followed by those of the boolean's result.
TopoDS_Shape ele_birlestir(Sekiller dokunmayan, const TopoDS_Shape& sonuc);

/// The pieces of a body that has enough of them to be treated piece by piece; else none.
Sekiller cok_parcali_govdenin_parcalari(const TopoDS_Shape& govde);

}  // namespace morvel::kovexcore
