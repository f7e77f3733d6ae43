// What the updater's source files share.
#pragma once

#include <string_view>

#include "base/os/files.h"
#include "base/os/process.h"

namespace morvel::guncelle {

inline constexpr std::string_view kMac = "mac";
inline constexpr std::string_view kWin = "win";

/// `yol` without a closing separator, so that it has a name and a parent.
fs::path ayracsiz(const fs::path& yol);
/// Whether `yol` is a folder whose name ends in ".app".
bool paket_mi(const fs::path& yol);

/// A new temporary folder for a script. It stays, since the script outlives us.
fs::path betik_klasoru();
/// Starts a script's interpreter, detached.
void betigi_baslat(const os::Command& komut);

}  // namespace morvel::guncelle
