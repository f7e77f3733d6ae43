// Places on a worksheet and their "A1" notation. Rows and columns are counted from 1.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace morvel::xlsx {

inline constexpr int kMaxRow = 1'048'576;
inline constexpr int kMaxColumn = 16'384;

/// Addresses are ordered row by row.
struct Address {
  int row = 1;
  int column = 1;
  auto operator<=>(const Address&) const = default;
};

/// A block of cells from its top left to its bottom right one, both included.
struct Range {
  Address first;
  Address last;
  bool operator==(const Range&) const = default;
};

bool on_sheet(Address address);

/// "A" for 1, "AA" for 27.
std::string column_name(int column);
/// "G9"
std::string to_string(Address address);
/// "F1:AA4"
std::string to_string(const Range& range);

/// No value unless `text` names a cell of the sheet.
std::optional<Address> parse_address(std::string_view text);
/// Reads "F1:AA4", or "F1" as a range of one cell.
std::optional<Range> parse_range(std::string_view text);

/// For places that the code spells out: these throw where the two above give no value.
Address address(std::string_view text);
Range range(std::string_view text);

}  // namespace morvel::xlsx
