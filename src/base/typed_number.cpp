// Tells the decimal sign from the thousands separator.
#include "base/typed_number.h"

#include <string>

#include "base/number.h"
#include "base/text.h"

namespace morvel::num {

// Drops blanks, erases whichever of comma and point comes last the earlier time, and parses the
// rest with a point: "1.234,5" becomes "1234,5", then 1234.5.
std::optional<double> parse_typed(std::string_view text) {
  std::string bare = text::translate(text, {{" ", ""}, {"\u00A0", ""}});
  const std::size_t comma = bare.rfind(',');
  const std::size_t point = bare.rfind('.');
  if (comma != bare.npos && point != bare.npos) std::erase(bare, comma > point ? '.' : ',');
  return parse_finite(text::replace(bare, ",", "."));
}

}  // namespace morvel::num
