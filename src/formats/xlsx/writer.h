// Writes a workbook of values, styles, sizes, panes and filters by itself. Internal to this library.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

namespace morvel::xlsx {

struct SheetContent;

/// Whether `write_plain` can write the sheet: it has no merged cells, comments, pictures or lists to choose from.
bool is_plain(const SheetContent& content);

/// Hands the bytes of a workbook of `sheets`, all of them plain, opening on the first, to `write`. Each sheet is
/// written and deflated piece by piece on a thread of its own, and `taken(i)`, where given, is called on that thread
/// once sheet i is no longer needed.
void write_plain(std::span<const SheetContent* const> sheets, const std::function<void(std::size_t)>& taken,
                 const std::function<void(std::string_view)>& write);

}  // namespace morvel::xlsx
