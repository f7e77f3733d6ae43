// The CAD bridge as the STEP reader uses it. Internal to the library.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "okuyucu/stepparca/stepparca.h"

namespace morvel::stepparca {

namespace fs = std::filesystem;

/// The folder of what this build's reader makes of one file, under the digest of its bytes and its name; `tur` names
/// the reading and anything else that it depends on.
fs::path onbellek(const fs::path& step, std::string_view tur);

/// Why the plain reading of a file without a side file would go wrong; empty when it would not.
std::string koprunun_nedeni(const fs::path& step);

/// The prepared STEP in a folder of the bridge, with its side file beside it.
std::optional<fs::path> hazir_step(const fs::path& klasor);

/// Why the bridge failed, and whether it was stopped or died rather than refused the file.
struct KopruHatasi {
  std::string metin;
  bool yarida = false;
};

/// The prefix of the folders in which runs of the bridge write aside, beside the cache's folders.
inline constexpr std::string_view HAZIRLIK_ONEKI = ".kopru-";

/// Removes from `klasor` the staging folders that no live run holds, those of runs that were killed. A run holds
/// the lock in its folder while it writes there, and one whose folder is younger than a minute may not have it yet.
void kalan_hazirliklari_sil(const fs::path& klasor);

/// The file as the CAD bridge prepares it, with its side file; no value when that failed. The bridge writes aside, so
/// the cache holds only what it finished. The bridge unfolds at the job's K factor `k`, and reads no settings.
std::optional<fs::path> kopruden_gecir(const fs::path& step, std::optional<double> k, KopruHatasi& hata);

}  // namespace morvel::stepparca
