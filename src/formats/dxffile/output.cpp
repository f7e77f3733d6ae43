// Formats single groups.
#include "formats/dxffile/output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"

namespace morvel::dxffile {

namespace {

/// Printable ASCII, which is written as it stands.
bool is_plain(std::string_view value) {
  // Bytes from 0x80 up fail whether `char` is signed or not: as negatives they fall below the
  // blank, as positives they lie above 0x7F. Text beyond ASCII therefore takes the decoding path
  // in `text`.
  return std::ranges::all_of(value, [](char c) { return c >= ' ' && c < 0x7F; });
}

}  // namespace

void Output::begin(int code) {
  // Right-aligned in three places, as "{:3}" would give it.
  std::array<char, 12> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), code).ptr;
  const auto length = static_cast<std::size_t>(end - digits.data());
  // Code 5 gets two blanks before it; 1001 already exceeds three places and stands unpadded.
  if (length < 3) bytes_.append(3 - length, ' ');
  bytes_.append(digits.data(), length);
  bytes_ += '\n';
}

Output& Output::text(int code, std::string_view value) {
  begin(code);
  if (is_plain(value)) {
    bytes_ += value;
    bytes_ += '\n';
    return *this;
  }
  // The header has no step because `next_code_point` moves `offset` past what it decodes.
  for (std::size_t offset = 0; offset < value.size();) {
    const char32_t c = text::next_code_point(value, offset);
    const bool is_control = c < U' ' || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
    text::append_utf8(bytes_, is_control ? U' ' : c);
  }
  bytes_ += '\n';
  return *this;
}

Output& Output::integer(int code, int value) {
  std::array<char, 12> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  return text(code, std::string_view(digits.data(), end));
}

Output& Output::real(int code, double value) {
  // Checked before `begin`, so that a refused value leaves no code line without its value line.
  if (!std::isfinite(value)) throw InvalidValue("DXF yazılamadı: {} grubunda geçersiz sayı", code);
  begin(code);
  num::append_shortest(bytes_, value + 0.0);  // Adding zero turns -0 into 0.
  bytes_ += '\n';
  return *this;
}

Output& Output::handle(int code, Handle value) {
  std::array<char, 12> digits;
  // Base 16 gives small letters, which the next step raises: 255 becomes "ff", then "FF".
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<unsigned>(value), 16).ptr;
  std::transform(digits.data(), end, digits.data(),
                 [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
  return text(code, std::string_view(digits.data(), end));
}

// Group 0 opens a record, so the type has to come before the handles of the record and its owner.
Output& Output::record(std::string_view type, Handle own, Handle owner) {
  // A dimension style uses group 5 for a variable.
  return text(0, type).handle(type == "DIMSTYLE" ? 105 : 5, own).handle(330, owner);
}

}  // namespace morvel::dxffile
