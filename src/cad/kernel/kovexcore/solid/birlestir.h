// Booleans between the body and its tools. None of them changes its inputs, which the caches share.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "cad/kernel/kovexcore/model/kayitlar.h"

namespace morvel::kovexcore {

inline constexpr std::string_view KESME_DEGMEDI =
    "Kesme gövdeye değmedi: hiçbir şey kesilmedi (yönü ya da çizimin yerini kontrol edin)";
inline constexpr std::string_view KESILECEK_GOVDE_YOK = "Kesilecek bir gövde yok";

/// Joins one tool with the body, which may be null, and unifies the result. With `denetle`, a cut that removes nothing
/// is a KovexHata. Pieces of a many-piece body that the tool cannot reach come back as the very same shapes.
TopoDS_Shape birlestir(const TopoDS_Shape& govde, const TopoDS_Shape& kati, Islem islem, bool denetle = true);

/// Joins each tool in turn. One that misses the body is no error.
TopoDS_Shape birer_birer_birlestir(TopoDS_Shape govde, std::span<const TopoDS_Shape> katilar, Islem islem);

/// One fuse or cut with all tools at once, unified but not checked for validity; nothing if the kernel fails.
std::optional<TopoDS_Shape> toplu_birlestir(const TopoDS_Shape& govde, std::span<const TopoDS_Shape> katilar,
                                            Islem islem);

/// What is left of any shape outside `arac`, just as the kernel gives it; nothing when the kernel reports failure.
std::optional<TopoDS_Shape> fark(const TopoDS_Shape& sekil, const TopoDS_Shape& arac);

/// What two shapes have in common, which may be an empty compound; nothing when the kernel reports failure.
std::optional<TopoDS_Shape> kesisim(const TopoDS_Shape& a, const TopoDS_Shape& b);

/// The solids of the body and of `sekil` side by side, without any boolean; `sekil` itself when there is no body.
/// A shape that holds no solid is taken whole.
TopoDS_Shape bilesik(const TopoDS_Shape& govde, const TopoDS_Shape& sekil);

/// The same for many shapes; the result is always a new compound.
TopoDS_Shape bilesik_cok(const TopoDS_Shape& govde, std::span<const TopoDS_Shape> sekiller);

/// The shape with coplanar faces and collinear edges merged, or the shape itself if the kernel cannot do that.
TopoDS_Shape sadelestir(const TopoDS_Shape& sekil);

/// Stores on every plane face of `sekil` the plane curves of its edges, which the kernel otherwise projects anew each
/// time a boolean or the validity analysis asks for them. The geometry stays as it was, but the edges change, so only
/// for a shape that nothing else holds yet.
void duzlem_egrilerini_sakla(const TopoDS_Shape& sekil);

/// Throws KovexHata with KESME_DEGMEDI unless the two shapes differ in volume.
void kesildi_mi(const TopoDS_Shape& once, const TopoDS_Shape& sonra);

}  // namespace morvel::kovexcore
