// Parts lists for tests: profiles from JSON text, item trees from level lists, and workbooks from rows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/cell.h"
#include "intake/profil/profil.h"
#include "model/kalem/kalem.h"

namespace morvel::test {

/// The profile of a JSON object, which need not have an `ad`.
profil::Profil profil_yap(std::string_view json_metni = "{}");

/// The items linked by their levels, with effective quantities. An item without a unit is counted in "PC".
Bom bom_yap(std::vector<Kalem> kalemler);

/// The warnings as "kind part-number: message".
std::vector<std::string> uyari_metinleri(const Bom& bom);

using SayfaIcerigi = std::pair<std::string, std::vector<Row>>;

/// Saves the named sheets as a workbook and gives `dosya` back.
std::filesystem::path kitap_yaz(const std::filesystem::path& dosya, const std::vector<SayfaIcerigi>& sayfalar);
/// The same with a single sheet.
std::filesystem::path liste_yaz(const std::filesystem::path& dosya, std::vector<Row> satirlar);

}  // namespace morvel::test
