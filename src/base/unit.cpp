// The units of the trade, with their exact factors: an inch is 25.4 mm and a pound 0.45359237 kg by definition.
#include "base/unit.h"

#include <string>

#include "base/number.h"
#include "base/text.h"

namespace morvel::unit {
namespace {

// Turns a written unit into a kind and a factor, and a figure into its kind's own unit. The lookup
// reduces a name to a bare lower-case key and compares it with a fixed table, so a new spelling
// must be entered in that reduced form. The Unit it returns is what in_own_unit takes for the
// conversion, and its kind is what list_name takes for the label.
constexpr double INCH_M = 0.0254;
constexpr double FOOT_M = 0.3048;
constexpr double POUND_KG = 0.45359237;
// Derived from the pound, so the two cannot drift apart: 0.45359237 / 16 is 0.028349523125 kg.
constexpr double OUNCE_KG = POUND_KG / 16;

// One spelling of a unit. Several entries may share a unit, but each text stands once, as the
// first match wins.
struct Name {
  std::string_view text;  ///< In lower case, without blanks.
  Unit unit;
};

constexpr Unit COUNT{Kind::kCount, 1};

// Blanks are taken out before the lookup, so "sq ft" is "sqft".
constexpr Name NAMES[] = {
    {"pc", COUNT},
    {"pcs", COUNT},
    {"piece", COUNT},
    {"pieces", COUNT},
    {"ea", COUNT},
    {"each", COUNT},
    {"x", COUNT},
    {"set", COUNT},
    {"sets", COUNT},
    {"adet", COUNT},
    {"ad", COUNT},
    {"st", COUNT},
    {"stk", COUNT},
    {"stück", COUNT},
    {"stueck", COUNT},
    {"mm", {Kind::kLength, 1e-3}},
    {"cm", {Kind::kLength, 1e-2}},
    {"dm", {Kind::kLength, 1e-1}},
    {"m", {Kind::kLength, 1}},
    {"mt", {Kind::kLength, 1}},
    {"mtr", {Kind::kLength, 1}},
    {"metre", {Kind::kLength, 1}},
    {"metres", {Kind::kLength, 1}},
    {"meter", {Kind::kLength, 1}},
    {"meters", {Kind::kLength, 1}},
    {"lfm", {Kind::kLength, 1}},
    {"in", {Kind::kLength, INCH_M}},
    {"inch", {Kind::kLength, INCH_M}},
    {"inches", {Kind::kLength, INCH_M}},
    {"\"", {Kind::kLength, INCH_M}},
    {"″", {Kind::kLength, INCH_M}},
    {"ft", {Kind::kLength, FOOT_M}},
    {"foot", {Kind::kLength, FOOT_M}},
    {"feet", {Kind::kLength, FOOT_M}},
    {"'", {Kind::kLength, FOOT_M}},
    {"′", {Kind::kLength, FOOT_M}},
    {"mm2", {Kind::kArea, 1e-6}},
    {"mm²", {Kind::kArea, 1e-6}},
    {"cm2", {Kind::kArea, 1e-4}},
    {"cm²", {Kind::kArea, 1e-4}},
    {"dm2", {Kind::kArea, 1e-2}},
    {"dm²", {Kind::kArea, 1e-2}},
    {"m2", {Kind::kArea, 1}},
    {"m²", {Kind::kArea, 1}},
    {"qm", {Kind::kArea, 1}},
    {"sqm", {Kind::kArea, 1}},
    {"in2", {Kind::kArea, INCH_M* INCH_M}},
    {"in²", {Kind::kArea, INCH_M* INCH_M}},
    {"sqin", {Kind::kArea, INCH_M* INCH_M}},
    {"ft2", {Kind::kArea, FOOT_M* FOOT_M}},
    {"ft²", {Kind::kArea, FOOT_M* FOOT_M}},
    {"sqft", {Kind::kArea, FOOT_M* FOOT_M}},
    {"g", {Kind::kMass, 1e-3}},
    {"gr", {Kind::kMass, 1e-3}},
    {"gram", {Kind::kMass, 1e-3}},
    {"grams", {Kind::kMass, 1e-3}},
    {"kg", {Kind::kMass, 1}},
    {"kgs", {Kind::kMass, 1}},
    {"t", {Kind::kMass, 1e3}},
    {"ton", {Kind::kMass, 1e3}},
    {"tonne", {Kind::kMass, 1e3}},
    {"lb", {Kind::kMass, POUND_KG}},
    {"lbs", {Kind::kMass, POUND_KG}},
    {"pound", {Kind::kMass, POUND_KG}},
    {"pounds", {Kind::kMass, POUND_KG}},
    {"oz", {Kind::kMass, OUNCE_KG}},
};

}  // namespace

// " Sq. Ft. " is reduced to "sqft". Points go wherever they stand, not just at the end. A blank
// name leaves an empty key, which matches no entry.
std::optional<Unit> find(std::string_view name) {
  std::string key = text::lower(text::translate(text::trim(name), {{" ", ""}, {"\u00A0", ""}}));
  // "pcs." and "sq. ft." close their abbreviations with a point, which is no part of the unit.
  std::erase(key, '.');
  for (const Name& known : NAMES) {
    if (known.text == key) return known.unit;
  }
  return std::nullopt;
}

double in_own_unit(double value, Unit unit) {
  // 1000 is exact in binary and 0.001 is not, so dividing by the reciprocal rounds only once. An
  // inch has no whole reciprocal (about 39.37) and is multiplied: 10 in are 0.254 m. The factor
  // must not be zero.
  const double per_own = 1 / unit.factor;
  return num::is_whole(per_own) ? value / per_own : value * unit.factor;
}

std::string_view list_name(Kind kind) {
  switch (kind) {
    case Kind::kCount:
      return "PC";
    case Kind::kLength:
      return "M";
    case Kind::kArea:
      return "M2";
    case Kind::kMass:
      return "KG";
  }
  // Reached only by a value outside the enumeration. Without a default case, a compiler can warn
  // when a new kind is not handled above.
  return "PC";
}

}  // namespace morvel::unit
