// Bodies written as AP214 STEP files: one part, named bodies side by side, or an assembly.
// The folder is created, and the file is replaced whole or not at all. Failures are KovexHata.
#pragma once

#include <TopoDS_Shape.hxx>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cad/kernel/kovexcore/model/kayitlar.h"

namespace morvel::kovexcore {

/// The product name where the caller gives none.
inline constexpr std::string_view VARSAYILAN_URUN = "Kovex";

/// The body itself, or a compound of it and the surfaces. Throws KovexHata when there is neither.
TopoDS_Shape aktarilacak_sekil(const TopoDS_Shape& govde, std::span<const YuzeyKaydi> yuzeyler);

/// Writes the body and the surfaces as one product named `ad`, its id the part number `no` (the name where there is
/// none). With `adlilar`, every solid and surface becomes a product of its own, a solid under the name of the first
/// record that holds it: a part placed from the library under its number and the name of its model. `belirsizlik_mm`
/// is the uncertainty of lengths to declare, as step_montaj_yaz takes it.
void step_yaz(const TopoDS_Shape& govde, const std::filesystem::path& yol, std::string_view ad = VARSAYILAN_URUN,
              std::span<const GovdeKaydi> adlilar = {}, std::span<const YuzeyKaydi> yuzeyler = {},
              std::string_view no = {}, std::optional<double> belirsizlik_mm = std::nullopt);

/// One solid of an assembly, in world coordinates.
struct MontajKatisi {
  std::string ad;
  TopoDS_Shape kati;
  std::string grup = {};  ///< The sub-assembly that it belongs to; directly under the root when empty.
};

/// Writes an assembly for the parts-list analysis, whose readers count products by name, take edges only as plain
/// curves, and bind geometry to a product through a representation named "<product>-MODEL". Every entry is a product
/// of its own. A group occurs as often as `grup_adet` says, and at least once. `belirsizlik_mm` is the uncertainty of
/// lengths to declare, that of the file the solids were read from; without it the kernel declares its own.
void step_montaj_yaz(std::span<const MontajKatisi> katilar, const std::filesystem::path& yol, std::string_view kok_ad,
                     const std::map<std::string, int>& grup_adet = {},
                     std::optional<double> belirsizlik_mm = std::nullopt);

}  // namespace morvel::kovexcore
