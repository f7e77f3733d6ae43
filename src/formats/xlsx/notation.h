// How the file format spells dates, awkward characters and shared formulas. Internal to this library.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"

namespace morvel::xlsx {

/// The most UTF-16 units that a cell can hold.
inline constexpr std::size_t kMaxTextLength = 32'767;

/// The year from which a workbook counts its days.
enum class Epoch { k1900, k1904 };

/// A moment as days since the 1900 epoch; no value before it.
std::optional<double> to_serial(const DateTime& moment);
/// No value for a number that names no day, such as a mere time.
std::optional<DateTime> from_serial(double serial, Epoch epoch);

/// Whether a number format shows a day, a month or a year.
bool is_date_format(std::string_view code);
bool is_builtin_date_format(int id);

/// Resolves the escapes of the form _x0001_.
std::string unescape_text(std::string text);
/// `text` as valid UTF-8 that XML can hold and `unescape_text` restores, cut to `kMaxTextLength`.
std::string escape_text(std::string_view text);

/// Appends `text` as XML may hold it between tags or, with its quotation marks escaped too, in an attribute.
void append_escaped(std::string& out, std::string_view text);

/// The formula as it reads when copied `rows` down and `columns` to the right.
std::string shift_formula(std::string_view formula, int rows, int columns);

}  // namespace morvel::xlsx
