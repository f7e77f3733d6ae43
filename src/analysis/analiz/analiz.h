// Raw-material analysis: what a classified parts list needs in sheet and bar, and the report's tables of it.
// The records are in kayit.h, the rule that merges repeated parts in birlesik.h.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analiz/kayit.h"
#include "base/cell.h"
#include "base/json.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "model/kalem/kalem.h"

namespace morvel::analiz {

/// Reads every raw-material line of `bom` into a sheet part or a bar cut, with cut sizes and bends from the files in
/// `cizim_klasoru`. What is doubtful becomes a warning on `bom`, and a sheet quantity of 0 is completed there from the
/// part's STEP model. The keys of `ayar` win over the profile's own `hammadde_ayarlari`. A part's own STEP model is
/// read as a lone STEP file of it is, with `tanik` as the kernel's witness where its faces cannot settle it
/// (sheetgeom::model_katilari); without one, what the faces cannot vouch for is not used.
HammaddeAnalizi analiz_et(Bom& bom, const profil::Profil& profil,
                          const std::optional<std::filesystem::path>& cizim_klasoru, const Json& ayar = json::null(),
                          const sheetgeom::ModelTanigi& tanik = {});

// The tables. Their figures are rounded, and other documents read them by position, so the columns stay as they are.

/// One row for each material, sorted by its key: type, size, grade, norm, the line's own norm, unit, total quantity,
/// total kg (none when a line has no weight), kg per unit, distinct parts, lines, grade note, description.
/// Throws InvalidValue when `a` is the analysis of another Bom.
std::vector<Row> hammadde_ozeti(const Bom& bom, const HammaddeAnalizi& a);

/// One row for each sheet part and revision, thinnest first: number, revision, name, thickness, grade, quantity, width,
/// length, gross m², net m², scrap %, stated kg, computed kg, deviation %, gross kg, total gross m², total net m²,
/// source of the size, bends, places of use.
std::vector<Row> sac_parcalari(const HammaddeAnalizi& a);

/// One row for each thickness and grade under `levha_basliklari`: the sheets needed, estimated from areas alone. Each
/// sheet size is counted as an alternative to the others. Both throw InvalidValue for a size that is not two positive
/// numbers.
std::vector<Row> levha_ihtiyaci(const HammaddeAnalizi& a);
std::vector<std::string> levha_basliklari(const HammaddeAnalizi& a);

/// For each material its merged cuts, then a row with "TOPLAM" for the number: type, section, grade, norm, number,
/// name, length, quantity, metres, kg/m, kg, standard bars, places of use or note.
/// Throws InvalidValue for a bar length that is not positive, a negative kerf, or millions of pieces.
std::vector<Row> profil_kesim(const HammaddeAnalizi& a);

}  // namespace morvel::analiz
