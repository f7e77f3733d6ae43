// Formats single groups.
#include "formats/dxffile/output.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"

namespace morvel::dxffile {

void Output::begin(int code) { fmt::format_to(std::back_inserter(bytes_), "{:3}\n", code); }

Output& Output::text(int code, std::string_view value) {
  begin(code);
  for (std::size_t offset = 0; offset < value.size();) {
    const char32_t c = text::next_code_point(value, offset);
    const bool is_control = c < U' ' || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
    text::append_utf8(bytes_, is_control ? U' ' : c);
  }
  bytes_ += '\n';
  return *this;
}

Output& Output::integer(int code, int value) { return text(code, std::to_string(value)); }

Output& Output::real(int code, double value) {
  if (!std::isfinite(value)) throw InvalidValue("DXF yazılamadı: {} grubunda geçersiz sayı", code);
  begin(code);
  bytes_ += num::shortest(value + 0.0);  // Adding zero turns -0 into 0.
  bytes_ += '\n';
  return *this;
}

Output& Output::handle(int code, Handle value) { return text(code, fmt::format("{:X}", static_cast<unsigned>(value))); }

Output& Output::record(std::string_view type, Handle own, Handle owner) {
  // A dimension style uses group 5 for a variable.
  return text(0, type).handle(type == "DIMSTYLE" ? 105 : 5, own).handle(330, owner);
}

}  // namespace morvel::dxffile
