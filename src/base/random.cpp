// Random identifiers.
#include "base/random.h"

#include <fmt/core.h>

#include <random>

namespace morvel {

std::string random_hex(int digits) {
  const auto length = static_cast<std::size_t>(digits);
  std::random_device source;
  std::string text;
  while (text.size() < length) text += fmt::format("{:08x}", source());
  // Every draw adds eight digits, so a length of 10 takes two draws and cuts 16 digits to 10.
  text.resize(length);
  return text;
}

}  // namespace morvel
