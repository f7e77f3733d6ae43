// Copying a document that a user keeps.
#pragma once

#include <filesystem>

namespace morvel::os {

/// Replaces `to` in one step by a copy with the modification time and permissions of `from`. Throws SystemError, and
/// `to` then stays as it was.
void copy_atomic(const std::filesystem::path& from, const std::filesystem::path& to);

/// Whether both paths lead to one existing file, as names in different case do on some systems. Never fails.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace morvel::os
