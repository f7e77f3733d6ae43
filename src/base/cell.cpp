// Conversions and comparison of table cells. They follow the rules of the JSON scalars.
#include "base/cell.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "base/json.h"
#include "base/number.h"

namespace morvel {

bool Cell::truthy() const { return is_text() ? !is_empty() : try_real().value_or(0) != 0; }

std::optional<double> Cell::number() const {
  if (const auto* real = std::get_if<double>(&value_)) return *real;
  // Above 2^53 in magnitude not every integer has a double of its own, so a large one may round to
  // a neighbour.
  if (const auto* integer = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*integer);
  return std::nullopt;
}

std::optional<double> Cell::try_real() const {
  if (const auto* flag = std::get_if<bool>(&value_)) return *flag ? 1.0 : 0.0;
  // A text is judged by the parser alone. None ends in number(), which has no value for it.
  return is_text() ? num::parse_real(*if_text()) : number();
}

double Cell::to_real() const { return json::to_real(*this); }
int Cell::to_int() const { return json::to_int(*this); }
std::string Cell::to_text() const {
  // The numbers as json::repr writes them, without making a JSON value of each: a report measures every cell so.
  if (const auto* text = if_text()) return *text;
  if (const auto* integer = std::get_if<std::int64_t>(&value_)) return std::to_string(*integer);
  if (const auto* real = std::get_if<double>(&value_)) return num::shortest(*real);
  return json::repr(*this);
}
std::string Cell::text_or_empty() const { return is_none() ? std::string() : to_text(); }

bool operator==(const Cell& a, const Cell& b) {
  // Two integers are compared here exactly, without the rounding that a way through double would
  // bring.
  if (a.value_.index() == b.value_.index()) return a.value_ == b.value_;
  // Different kinds meet as reals, so true equals 1 and 12 equals 12.0. None has no real and so
  // differs from every bool and number.
  return !a.is_text() && !b.is_text() && a.try_real() == b.try_real();
}

const Cell& cell_at(const Row& row, std::size_t column) {
  // Static, so that the reference given for a missing column outlives the call. A reference into
  // the row lasts only while the row keeps its cells in place.
  static const Cell kNone;
  return column < row.size() ? row[column] : kNone;
}

Cell to_cell(const Json& value) {
  if (value.is_null()) return {};
  if (value.is_boolean()) return value.get<bool>();
  if (!value.is_number()) return json::to_text(value);
  // An unsigned value above 2^63 − 1 does not fit the cell's integer. It is kept as a real, so
  // 9223372036854775808 does not turn negative.
  const bool too_large = value.is_number_unsigned() && !std::in_range<std::int64_t>(value.get<std::uint64_t>());
  if (value.is_number_float() || too_large) return value.get<double>();
  return value.get<std::int64_t>();
}

void to_json(Json& out, const Cell& cell) {
  std::visit(
      [&out]<class Kind>(const Kind& value) {
        // None has no value to assign, so it is written as null; the other kinds convert by
        // themselves.
        if constexpr (std::same_as<Kind, std::monostate>) {
          out = nullptr;
        } else {
          out = value;
        }
      },
      cell.value());
}

std::ostream& operator<<(std::ostream& out, const Cell& cell) { return out << json::repr(cell); }

}  // namespace morvel
