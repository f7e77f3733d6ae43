// Names cut to what a file system takes.
#include "base/os/plain_name.h"

#include <algorithm>

#include "base/digest.h"

namespace morvel::os {
namespace {

constexpr std::size_t kDigestDigits = 8;
/// A tail that leaves less of the stem than this is cut with it.
constexpr std::size_t kLeastStemBytes = 16;
constexpr std::size_t kLongestExtensionBytes = 16;

bool continues_a_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string fit_name(std::string_view stem, std::string_view extension, std::size_t max_bytes) {
  if (stem.size() + extension.size() <= max_bytes) return std::string(stem) + std::string(extension);
  const std::string mark = "~" + digest::sha256(stem).substr(0, kDigestDigits);
  if (extension.size() + mark.size() + kLeastStemBytes > max_bytes) {
    const std::size_t nokta = extension.rfind('.');
    const std::size_t son =
        nokta != extension.npos && extension.size() - nokta <= kLongestExtensionBytes ? extension.size() - nokta : 0;
    return fit_name(std::string(stem) + std::string(extension.substr(0, extension.size() - son)),
                    extension.substr(extension.size() - son), max_bytes);
  }
  const std::size_t room = max_bytes - std::min(max_bytes, mark.size() + extension.size());
  std::size_t cut = std::min(room, stem.size());
  while (cut > 0 && continues_a_character(stem[cut])) --cut;
  return std::string(stem.substr(0, cut)) + mark + std::string(extension);
}

}  // namespace morvel::os
