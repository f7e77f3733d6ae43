// The value of one table cell, as read from a parts list or shown in a report.
#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace morvel {

/// None, a bool, an integer, a real or a text. Converts implicitly from each and from optionals of them, so a row is
/// written `Row{kalem.ad, 12, kalem.net_kg, std::nullopt}`. 12 and 12.0 print differently and compare equal.
class Cell {
 public:
  using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

  Cell() = default;
  Cell(std::nullopt_t) {}
  template <std::same_as<bool> Bool>  // A template, so that a pointer does not become a bool.
  Cell(Bool value) : value_(value) {}
  template <std::integral Integer>
  requires(!std::same_as<Integer, bool> && !std::same_as<Integer, char>) Cell(Integer value)
      : value_(static_cast<std::int64_t>(value)) {}
  template <std::floating_point Real>
  Cell(Real value) : value_(static_cast<double>(value)) {}
  Cell(std::string text) : value_(std::move(text)) {}
  Cell(std::string_view text) : value_(std::string(text)) {}
  Cell(const char* text) : value_(std::string(text)) {}
  template <class T>
  Cell(const std::optional<T>& value) : Cell(value ? Cell(*value) : Cell()) {}

  bool is_none() const { return std::holds_alternative<std::monostate>(value_); }
  bool is_bool() const { return std::holds_alternative<bool>(value_); }
  bool is_integer() const { return std::holds_alternative<std::int64_t>(value_); }
  bool is_real() const { return std::holds_alternative<double>(value_); }
  bool is_text() const { return std::holds_alternative<std::string>(value_); }
  /// An integer or a real; not a bool.
  bool is_number() const { return is_integer() || is_real(); }
  /// None or the empty text.
  bool is_empty() const { return is_none() || (is_text() && if_text()->empty()); }
  /// False for none, false, 0 and "".
  bool truthy() const;

  /// For std::visit and std::get.
  const Value& value() const { return value_; }
  /// Gives the value away and leaves none.
  Value release() && { return std::exchange(value_, {}); }
  /// The text of a text cell, else nullptr.
  const std::string* if_text() const { return std::get_if<std::string>(&value_); }
  /// The value of an integer or real cell.
  std::optional<double> number() const;

  /// From a number, a bool, or a text that `num::parse_real` reads.
  std::optional<double> try_real() const;
  /// The same, throwing InvalidValue.
  double to_real() const;
  /// From a bool, an integer, a real (truncated) or a text that is a whole number. Throws InvalidValue.
  int to_int() const;
  /// "None", "True", "12", "12.0", or the text.
  std::string to_text() const;
  /// The same, with "" for none.
  std::string text_or_empty() const;

  /// Bools, integers and reals compare by value; a text never equals a number.
  friend bool operator==(const Cell& a, const Cell& b);

 private:
  Value value_;
};

using Row = std::vector<Cell>;

/// The cell in `column` (from 0); none beyond the end of the row.
const Cell& cell_at(const Row& row, std::size_t column);

/// The cell for a JSON scalar; a list or an object becomes its text form.
Cell to_cell(const nlohmann::ordered_json& value);
/// Lets a cell, a row or a table be assigned to a Json.
void to_json(nlohmann::ordered_json& out, const Cell& cell);

/// For diagnostics: like `to_text`, with texts quoted.
std::ostream& operator<<(std::ostream& out, const Cell& cell);

}  // namespace morvel
