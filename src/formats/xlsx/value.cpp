// Between worksheet values and table cells.
#include "formats/xlsx/value.h"

namespace morvel::xlsx {
namespace {

// Converts by visiting the variants: plain values pass through unchanged, while a moment or a
// formula becomes text on its way to a table cell and therefore comes back from to_value as a
// string, not as what it was.
struct ToCell {
  Cell operator()(std::monostate) const { return {}; }
  Cell operator()(const DateTime& moment) const { return moment.format("%Y-%m-%d %H:%M:%S"); }
  Cell operator()(const Formula& formula) const { return formula.text; }
  Cell operator()(const auto& plain) const { return plain; }
};

}  // namespace

Value to_value(const Cell& cell) {
  return std::visit([](const auto& plain) { return Value(plain); }, cell.value());
}

Value to_value(Cell&& cell) {
  return std::visit([](auto&& plain) { return Value(std::move(plain)); }, std::move(cell).release());
}

Cell to_cell(const Value& value) { return std::visit(ToCell{}, value); }

}  // namespace morvel::xlsx
