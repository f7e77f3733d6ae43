// Writes a workbook: the documents of the package, the styles that its cells use, each sheet as XML, and the
// drawings, pictures and comments of the sheets that have them. Internal to this library.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

namespace morvel::xlsx {

struct SheetContent;

/// Hands the bytes of a workbook of `sheets`, opening on the first, to `write`. The sheets are written one after the
/// other: `ready(i)`, where given, is called before sheet i is read, and `taken(i)`, where given, once it is no longer
/// needed, so that a caller can fill each sheet only as it comes and let it go at once.
void write_workbook(std::span<const SheetContent* const> sheets, const std::function<void(std::size_t)>& ready,
                    const std::function<void(std::size_t)>& taken, const std::function<void(std::string_view)>& write);

}  // namespace morvel::xlsx
