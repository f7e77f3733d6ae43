// DWG copies of DXF files, made by the ODA File Converter where the user has installed it.
#pragma once

#include <filesystem>
#include <span>

#include "cutting/cutsheet/yazilanlar.h"

namespace morvel::cutsheet {

/// Puts an R2018 DWG beside each file, replacing an earlier one, and stops at the first that fails. Never throws: the
/// note tells of a missing converter and of a failure.
Yazilanlar dwg_donustur(std::span<const std::filesystem::path> dosyalar);

}  // namespace morvel::cutsheet
