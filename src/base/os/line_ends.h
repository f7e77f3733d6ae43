// Line ends of text files that other programs on this computer will read.
#pragma once

#include <string>

#include "base/os/system.h"
#include "base/text.h"

namespace morvel::os {

/// `lines` with each LF as the platform ends a line: CR LF on Windows, unchanged elsewhere.
inline std::string native_line_ends(std::string lines) {
  if constexpr (kPlatform == Platform::kWindows) return text::replace(lines, "\n", "\r\n");
  return lines;
}

}  // namespace morvel::os
