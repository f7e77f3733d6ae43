// Flat patterns: each sheet part as a DXF of its own, with only its cut and its bends, and an index of them.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cutting/cutsheet/kaynak.h"
#include "cutting/cutsheet/yazilanlar.h"

namespace morvel::cutsheet {

/// "2 adet_3mm_S235JR_4711-02.dxf"
std::string acinim_dosya_adi(double adet, std::optional<double> kalinlik, std::string_view kalite,
                             std::string_view objekt_id);

/// Writes the files by thickness, grade and part number, with `klasorle` into a folder for each thickness and grade,
/// and then ACINIM_LISTESI.csv. A part without a usable contour gets a row there but no file. Without parts nothing is
/// written and the note is empty.
Yazilanlar acinim_dxf_uret(std::span<const analiz::SacParca> sac_parcalar, const KaynakBulucu& kaynaklar,
                           const std::filesystem::path& hedef_klasor, bool klasorle = true);

}  // namespace morvel::cutsheet
