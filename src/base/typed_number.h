// Numbers as people and office programs write them, when nobody says in which locale.
#pragma once

#include <optional>
#include <string_view>

namespace morvel::num {

/// Reads "1.234,5", "1,234.5" and "1 234,5" alike: of point and comma the later one is the decimal sign, and so is
/// either when it stands alone. No value for anything but a finite number.
std::optional<double> parse_typed(std::string_view text);

}  // namespace morvel::num
