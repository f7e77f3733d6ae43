// Names from a stranger's file as path components: the check that keeps one inside the folder to which it is joined,
// and the form of one that every file system takes as it is.
#pragma once

#include <string>
#include <string_view>

#include "base/os/files.h"

namespace morvel::os {

/// Whether the text is one path component: not empty, not ".", and without a separator, a drive or a NUL.
/// ".." passes, so give the name an extension or require a regular file.
inline bool is_plain_name(std::string_view name) {
  return !name.empty() && name != "." && name.find('\0') == name.npos && to_text(to_path(name).filename()) == name;
}

/// Every run of characters outside A–Z, a–z, 0–9, ".", "+" and "-" made one "-": "Ç1 ön" is "-1-n". The result may be
/// empty or "..", so give it an extension or a fallback.
inline std::string portable_name(std::string_view name) {
  const auto kept = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+' ||
           c == '-';
  };
  std::string portable;
  bool replaced = false;
  for (const char c : name) {
    if (kept(c)) {
      portable += c;
    } else if (!replaced) {
      portable += '-';
    }
    replaced = !kept(c);
  }
  return portable;
}

}  // namespace morvel::os
