// What a worksheet cell holds.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "base/cell.h"
#include "base/date.h"

namespace morvel::xlsx {

/// A formula with its leading "=". Only this type makes one: a text that begins with "=" stays a text.
struct Formula {
  std::string text;
  /// What it computes, a number or a text, for the readers that show a file without computing it. None leaves the
  /// cell empty to them, and an office suite computes it. Read back, a formula has none.
  Cell result = {};

  /// By their texts: a stored result is only what the formula last gave.
  friend bool operator==(const Formula& a, const Formula& b) { return a.text == b.text; }
};

/// The first alternative is the empty cell. An error such as #DIV/0! is read as its text. A plain date
/// is `DateTime{date}`.
using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, DateTime, Formula>;

inline bool is_empty(const Value& value) { return std::holds_alternative<std::monostate>(value); }

Value to_value(const Cell& cell);
/// The same, taking a text without copying it.
Value to_value(Cell&& cell);

/// A date becomes the text "2024-05-01 08:30:00", a formula its text.
Cell to_cell(const Value& value);

}  // namespace morvel::xlsx
