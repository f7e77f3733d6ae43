// Sheets as a DXF file: side by side in model space, in paper mm, with a layer for each class of line.
#pragma once

#include <filesystem>
#include <span>

#include "cad/drawing/kovexdraft/sheet/kayit.h"

namespace morvel::kovexdraft {

/// Replaces the file, and makes its folder if need be. Returns the number of line, circle and text records.
std::size_t dxf_yaz(std::span<const PaftaSozlugu> sayfalar, const std::filesystem::path& yol);

}  // namespace morvel::kovexdraft
