// A parts list from a drawing package: a folder of PDFs named "<part number>_<revision>.pdf" in any letter case,
// in which each assembly drawing has a parts table and each part drawing names its raw material in the title block.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "model/kalem/kalem.h"

namespace morvel::drawpack {

/// Whether the first page is that of an assembly drawing with a parts table. False for a file that cannot be read.
bool paket_mi(const std::filesystem::path& dosya);

/// Of a drawing whose first page shows a parts table, the titles of a package's main drawing that the page lacks
/// ("WEIGHT", "ASSEM"); none for a page without a parts table, one that lacks nothing, or a file that cannot be read.
std::vector<std::string_view> eksik_basliklar(const std::filesystem::path& dosya);

/// The items below the drawing `ana`, each parent before its children and with quantities per parent. An item whose
/// drawing lies in the same folder is made, and any other bought, unless drawings of the folder are reached by no
/// table: then an item without a drawing whose name does not say it is bought is named as perhaps one whose drawing
/// is missing. A row that gives a revision has that revision's drawing or none: where only another revision's lies in
/// the folder, the row is neither made nor bought and is a warning, and drawings of other revisions beside the listed
/// one are named. Cycles, title blocks of another revision and weights that do not add up become notes; an assembly
/// drawing whose table cannot be read is a warning, and so is a row whose weight its drawing's title block, or an
/// assembly whose weight its rows' sum, contradicts beyond their printing: such an assembly weighs what its parts do.
/// Throws for a main drawing whose table cannot be read, a folder that cannot be listed and a list of absurd size. A
/// part's raw material is weighed at its grade's density, steel at the shop's of `hammadde_ayari`, the raw-material
/// settings of the job.
OkumaSonucu paket_oku(const std::filesystem::path& ana, const Json& hammadde_ayari);

}  // namespace morvel::drawpack
