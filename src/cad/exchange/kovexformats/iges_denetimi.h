// What an IGES file says of itself, held against what it holds. Private to kovexformats.
#pragma once

#include <optional>
#include <string_view>

namespace morvel::kovexformats {

/// Throws InvalidValue when the sections of a fixed-format IGES file disagree: a directory entry whose parameter
/// lines are not there or belong to another entry, or a terminate line that counts other lines than the file has. A
/// changed number there makes the kernel read another entity's parameters, and build something else without a word.
void iges_yapisini_denetle(std::string_view metin);

/// The largest coordinate that the file's global section announces; no value when it gives none.
std::optional<double> iges_azami_koordinat(std::string_view metin);

}  // namespace morvel::kovexformats
