// The "A1" notation.
#include "formats/xlsx/address.h"

#include <algorithm>
#include <charconv>

#include "base/error.h"

namespace morvel::xlsx {
namespace {

constexpr int kLetters = 26;

}  // namespace

bool on_sheet(Address address) {
  return address.row >= 1 && address.row <= kMaxRow && address.column >= 1 && address.column <= kMaxColumn;
}

// The digits run from A = 1 to Z = 26 with no zero, so one is taken off before each remainder and
// division. For 28, 27 % 26 gives B and 27 / 26 leaves 1, which gives A: "AB". A column below 1
// yields an empty name.
std::string column_name(int column) {
  std::string name;
  for (; column > 0; column = (column - 1) / kLetters)
    name.insert(0, 1, static_cast<char>('A' + (column - 1) % kLetters));
  return name;
}

std::string to_string(Address address) { return column_name(address.column) + std::to_string(address.row); }

std::string to_string(const Range& range) { return to_string(range.first) + ':' + to_string(range.last); }

std::optional<Address> parse_address(std::string_view text) {
  Address address{0, 0};
  const char* next = text.data();
  const char* const end = next + text.size();
  // Stopping once the column is past the limit keeps the product from overflowing, however many
  // letters follow. XFE comes to 16385 and is refused below.
  for (; next != end && *next >= 'A' && *next <= 'Z' && address.column <= kMaxColumn; ++next)
    address.column = address.column * kLetters + (*next - 'A' + 1);
  // A missing or overflowing number leaves the row at 0, which `on_sheet` refuses. That matters
  // for "A", where the end of the text is reached without any digit.
  if (std::from_chars(next, end, address.row).ptr != end || !on_sheet(address)) return std::nullopt;
  return address;
}

std::optional<Range> parse_range(std::string_view text) {
  const std::size_t colon = text.find(':');
  const auto first = parse_address(text.substr(0, colon));
  const auto last = colon == text.npos ? first : parse_address(text.substr(colon + 1));
  if (!first || !last) return std::nullopt;
  // The corners may be given in any order: "AA4:F1" becomes F1:AA4.
  return Range{{std::min(first->row, last->row), std::min(first->column, last->column)},
               {std::max(first->row, last->row), std::max(first->column, last->column)}};
}

Address address(std::string_view text) {
  if (const auto parsed = parse_address(text)) return *parsed;
  throw InvalidValue("Geçersiz hücre adresi: {}", text);
}

Range range(std::string_view text) {
  if (const auto parsed = parse_range(text)) return *parsed;
  throw InvalidValue("Geçersiz hücre aralığı: {}", text);
}

}  // namespace morvel::xlsx
