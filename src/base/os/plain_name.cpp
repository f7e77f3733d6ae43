// Names cut to what a file system takes.
#include "base/os/plain_name.h"

#include <algorithm>
#include <array>

#include "base/digest.h"

namespace morvel::os {
namespace {

constexpr std::size_t kDigestDigits = 8;
/// A tail that leaves less of the stem than this is cut with it.
constexpr std::size_t kLeastStemBytes = 16;
constexpr std::size_t kLongestExtensionBytes = 16;

bool continues_a_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

/// The characters that no name on Windows may hold, and the control characters that FAT and exFAT refuse too.
bool refused(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F || std::string_view(R"(\/:*?"<>|)").find(c) != std::string_view::npos;
}

/// Names that Windows keeps for its devices, whatever their case and extension.
bool device_name(std::string_view stem) {
  static constexpr std::array<std::string_view, 4> kDevices{"CON", "PRN", "AUX", "NUL"};
  const std::string upper = [&] {
    std::string u(stem.substr(0, stem.find('.')));
    while (!u.empty() && u.back() == ' ') u.pop_back();
    for (char& c : u) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return u;
  }();
  if (std::ranges::find(kDevices, upper) != kDevices.end()) return true;
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '0' &&
         upper[3] <= '9';
}

}  // namespace

std::string file_stem(std::string_view name) {
  std::string stem;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (!refused(name[i])) {
      stem += name[i];
    } else if (i == 0 || !refused(name[i - 1])) {
      stem += '_';
    }
  }
  const std::size_t leading = std::min(stem.find_first_not_of('.'), stem.size());
  if (leading > 0) stem.replace(0, leading, "_");
  const std::size_t kept = stem.find_last_not_of(". ") + 1;
  if (kept < stem.size()) stem.replace(kept, stem.npos, "_");
  if (device_name(stem)) stem.insert(std::min(stem.find('.'), stem.size()), "_");
  return stem;
}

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
