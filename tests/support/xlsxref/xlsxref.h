// A second witness to our workbook writer: the same values written by the workbook library, to be read back alike.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "formats/xlsx/xlsx.h"

namespace morvel::test {

/// Writes every cell of `sheets`, as they were read with formulas as text, by the workbook library.
void library_workbook(std::span<const xlsx::Sheet> sheets, const std::filesystem::path& file);
/// The same through our own writer.
void own_workbook(std::span<const xlsx::Sheet> sheets, const std::filesystem::path& file);

/// One line for each sheet, cell or merge where two readings differ. The library writes a number with 16 significant
/// digits where ours writes the shortest that reads back exactly, so numbers are held to 16 digits.
std::vector<std::string> workbook_differences(std::span<const xlsx::Sheet> ours, std::span<const xlsx::Sheet> theirs);

/// Both writers on `sheets`, read back with formulas as text, and their differences.
std::vector<std::string> writers_differ(std::span<const xlsx::Sheet> sheets, const std::filesystem::path& folder);

}  // namespace morvel::test
