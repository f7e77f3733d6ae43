// Writing a package file, whichever way its text is made. Internal to the library.
#pragma once

#include <filesystem>
#include <functional>

#include "base/json.h"

namespace morvel::selvopack {

/// Writes into `dizin` (by default gelen_dizini()) the file named after the package `govde`, with the text that `yaz`
/// hands to its sink. The file appears under its name only when complete. Gives its path.
std::filesystem::path paket_dosyasi_yaz(const Json& govde, const std::filesystem::path& dizin,
                                        const std::function<void(const json::Sink&)>& yaz);

}  // namespace morvel::selvopack
