// JSON and regular expressions from hostile text: errors of our family only, and what is written reads back the same.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "base/error.h"
#include "base/json.h"
#include "base/regex.h"

namespace {

void json_round_trip(std::string_view bytes) {
  using namespace morvel;
  const auto value = json::try_parse(bytes);
  if (!value) return;
  const std::string written = json::write(*value);
  if (json::write(json::parse(written)) != written) std::abort();
}

/// The first line is the pattern, the rest its subject.
void regex_search(std::string_view bytes) {
  using namespace morvel;
  const std::size_t end = bytes.find('\n');
  if (end == bytes.npos) return;
  try {
    const Regex pattern(bytes.substr(0, end), Regex::kIgnoreCase);
    const std::string_view subject = bytes.substr(end + 1);
    (void)pattern.find_all(subject);
    (void)pattern.split(subject);
    (void)pattern.replace(subject, "<\\g<0>>");
  } catch (const morvel::Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  json_round_trip(bytes);
  regex_search(bytes);
  return 0;
}
