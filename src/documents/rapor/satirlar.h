// The lists that the report makes itself. Their figures are rounded as they are shown.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "analysis/analiz/kayit.h"
#include "base/cell.h"
#include "costing/satinalma/satinalma.h"
#include "model/kalem/kalem.h"

namespace morvel::rapor {

/// A row for each item, its name indented by its level: name, level, position, number, revision, class, quantity, unit,
/// effective quantity, unit kg, total kg, norm, coating, documents, note.
std::vector<Row> bom_agaci(const Bom& bom);

/// A row for each raw-material line, with its weight held against that of its part.
/// Throws InvalidValue when `a` is the analysis of another Bom.
std::vector<Row> hammadde_ayrinti(const Bom& bom, const analiz::HammaddeAnalizi& a);

/// A row for each made part and assembly below the root, merged by number, with its drawing files. Adds a "CIZIM"
/// warning for each file that is missing or of another revision.
std::vector<Row> uretim_listesi(Bom& bom, const profil::Profil& profil,
                                const std::optional<std::filesystem::path>& cizim_klasoru);

using satinalma::satinalma_listesi;

}  // namespace morvel::rapor
