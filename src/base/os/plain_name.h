// The check that keeps a name from a stranger's file inside the folder to which it is joined.
#pragma once

#include <string_view>

#include "base/os/files.h"

namespace morvel::os {

/// Whether the text is one path component: not empty, not ".", and without a separator, a drive or a NUL.
/// ".." passes, so give the name an extension or require a regular file.
inline bool is_plain_name(std::string_view name) {
  return !name.empty() && name != "." && name.find('\0') == name.npos && to_text(to_path(name).filename()) == name;
}

}  // namespace morvel::os
