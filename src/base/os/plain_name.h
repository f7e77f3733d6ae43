// Names from a stranger's file as path components: the check that keeps one inside the folder to which it is joined,
// and the form of one that every file system takes as it is.
#pragma once

#include <string>
#include <string_view>

#include "base/os/files.h"

namespace morvel::os {

/// The most bytes that one path component may have on the file systems in use.
inline constexpr std::size_t kMaxNameBytes = 255;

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

/// The start of a file name made from a part number or a name, which every file system takes and no listing hides:
/// each run of control characters and of the characters that Windows refuses (\ / : * ? " < > |) becomes one "_", as
/// do the dots that would begin the name and the dots and blanks that would end it, and a Windows device name (CON,
/// NUL, COM1 …) gets a "_". Every other character stays, Turkish letters among them: "MS\t100\n2" is "MS_100_2", ".."
/// is "_". An empty name stays empty, so give it a fallback.
std::string file_stem(std::string_view name);

/// `stem` followed by `extension`, in at most `max_bytes` bytes. A name that fits is unchanged; otherwise the stem is
/// cut between two characters and ends in "~" and 8 hexadecimal digits of a digest of the whole stem, so that names
/// which differ only in what was cut stay apart, and what is left still reads as the name. `extension` may be a
/// whole tail, "_Kesim_10mm_S235JR.dxf", that tells files of one stem apart; one too long for the room is cut too,
/// all but its last dotted part.
std::string fit_name(std::string_view stem, std::string_view extension = {}, std::size_t max_bytes = kMaxNameBytes);

}  // namespace morvel::os
