// Consistency checks that catch reading errors and contradictory lists, and the completion of missing weights.
// A finding is a warning on the Bom, never a failure.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "model/kalem/kalem.h"

namespace morvel::kontrol {

/// The relative deviation between two weights that still passes.
inline constexpr double AGIRLIK_ESIGI = 0.05;

/// Warns of a missing number or name, a quantity that is not positive, an unknown unit, and two different items on one
/// position of a parent. Needs the tree.
void yapisal_kontrol(Bom& bom);

/// Compares each assembly's stated weight with the sum of its children. Needs the classes.
void agirlik_kontrol(Bom& bom, double esik = AGIRLIK_ESIGI);

/// Compares each production part's weight with that of its one raw material, and warns of a part with children but no
/// raw material among them. Needs the classes.
void hammadde_kontrol(Bom& bom, double esik = AGIRLIK_ESIGI);

/// Gives a part without a weight the gross weight of its raw material, and an assembly without one the sum of its
/// children. Each completion leaves a "KG" warning, as does a sub-assembly whose own weight is far from that sum. A
/// sheet is weighed at its grade's density, steel at the shop's of `hammadde_ayari`, the raw-material settings of the
/// job (profil::Profil::hammadde_ayari).
void kg_tamamla(Bom& bom, const profil::Profil& profil, const Json& hammadde_ayari);

/// Sums again each assembly whose weight `kg_tamamla` worked out from its children, deepest first, once the analysis
/// has weighed the parts that the list left without a weight (a plate from its contour or its model), and says the
/// new sum in its "KG" warning: the job weighs what its parts weigh, wherever each weight came from.
void alttan_kglari_yenile(Bom& bom);

/// The PDF beside a workbook, or the workbook beside a PDF, of the same name; no value when there is none.
std::optional<std::filesystem::path> capraz_dosya(const std::filesystem::path& dosya);

/// The differences between two readings of one list, paired by position and leaving out the roots. The comparison ends
/// where the lists fall out of step. `a_ad` and `b_ad` name the readings in the lines.
std::vector<std::string> kalemleri_karsilastir(std::span<const Kalem> a, std::span<const Kalem> b,
                                               std::string_view a_ad, std::string_view b_ad);

}  // namespace morvel::kontrol
