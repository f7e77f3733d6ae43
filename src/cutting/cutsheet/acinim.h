// Flat patterns: each sheet part as a DXF of its own, with only its cut and its bends, and an index of them.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cutting/cutsheet/kaynak.h"
#include "cutting/cutsheet/yazilanlar.h"

namespace morvel::cutsheet {

/// The folder of the flat patterns within the folder of the cutting files.
inline constexpr char ACINIM_KLASORU[] = "Acinim";

/// "2 adet_3mm_S235JR_4711-02.dxf"
std::string acinim_dosya_adi(double adet, std::optional<double> kalinlik, std::string_view kalite,
                             std::string_view objekt_id);

/// Writes the files by thickness, grade and part number, with `klasorle` into a folder for each thickness and grade,
/// and then ACINIM_LISTESI.csv. A part without a usable contour gets a row there but no file. Without parts nothing is
/// written and the note is empty.
Yazilanlar acinim_dxf_uret(std::span<const analiz::SacParca> sac_parcalar, const KaynakBulucu& kaynaklar,
                           const std::filesystem::path& hedef_klasor, bool klasorle = true);

/// The flat patterns that ACINIM_LISTESI.csv in `hedef_klasor` says were written there, relative to that folder. The
/// index lies in the user's folder, so only a file of this very form counts: a row of a part that got no file, a path
/// that would leave the folder, any other text than ours or an index that is missing or cannot be read gives nothing.
std::vector<std::filesystem::path> listedeki_acinimlar(const std::filesystem::path& hedef_klasor);

}  // namespace morvel::cutsheet
