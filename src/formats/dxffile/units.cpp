// The length unit that a drawing's header names, as the codes of $INSUNITS number them.
#include <algorithm>
#include <array>

#include "base/error.h"
#include "formats/dxffile/dxffile.h"

namespace morvel::dxffile {
namespace {

constexpr double kInch = 25.4;
constexpr double kSurveyFoot = 1200.0 / 3937 * 1000;

/// Every length that the header variable can name; 0, no unit, is taken for millimetres, as it always was.
constexpr std::array<DrawingUnit, 25> kUnits{{
    {0, "", 1},
    {1, "in", kInch},
    {2, "ft", 12 * kInch},
    {3, "mi", 63'360 * kInch},
    {4, "mm", 1},
    {5, "cm", 10},
    {6, "m", 1e3},
    {7, "km", 1e6},
    {8, "µin", kInch * 1e-6},
    {9, "mil", kInch * 1e-3},
    {10, "yd", 36 * kInch},
    {11, "Å", 1e-7},
    {12, "nm", 1e-6},
    {13, "µm", 1e-3},
    {14, "dm", 1e2},
    {15, "dam", 1e4},
    {16, "hm", 1e5},
    {17, "Gm", 1e12},
    {18, "au", 1.495978707e14},
    {19, "ly", 9.4607304725808e18},
    {20, "pc", 3.0856775814913673e19},
    {21, "US ft", kSurveyFoot},
    {22, "US in", kSurveyFoot / 12},
    {23, "US yd", kSurveyFoot * 3},
    {24, "US mi", kSurveyFoot * 5280},
}};

}  // namespace

DrawingUnit drawing_unit(const Document& document) {
  const auto variable = document.header.find("$INSUNITS");
  if (variable == document.header.end() || variable->second.empty()) return kUnits.front();
  const std::optional<int> code = document.header_integer("$INSUNITS");
  const auto* unit = code ? std::ranges::find(kUnits, *code, &DrawingUnit::code) : kUnits.end();
  if (unit == kUnits.end()) {
    throw InvalidValue("DXF çizim birimi tanınmıyor ($INSUNITS {}): ölçüleri milimetreye çevrilemez",
                       variable->second.front().value);
  }
  return *unit;
}

}  // namespace morvel::dxffile
