// Units of measure as people write them beside a figure: counts, lengths, areas and masses, metric and imperial.
#pragma once

#include <optional>
#include <string_view>

namespace morvel::unit {

/// What a unit measures. Each kind is counted in one unit of its own: pieces, metres, square metres, kilograms.
enum class Kind { kCount, kLength, kArea, kMass };

/// A unit, and how many of its kind's own unit one of it is: a millimetre is 0.001 of a metre.
struct Unit {
  Kind kind;
  double factor;
};

/// The unit that `name` stands for, in any letter case, with blanks and a closing point around it: "mm", "cm", "m",
/// "mt", "metre", "in", "\"", "ft", "m²", "sq ft", "g", "kg", "lb", "oz", "pcs", "adet". Nothing for a word that
/// names no unit of these kinds.
std::optional<Unit> find(std::string_view name);

/// `value` of `unit` in its kind's own unit. Metric factors divide by their whole reciprocal, so that 720 mm are 0.72 m
/// to the last digit.
double in_own_unit(double value, Unit unit);

/// A kind's own unit as the parts list writes it: "PC", "M", "M2" or "KG".
std::string_view list_name(Kind kind);

}  // namespace morvel::unit
