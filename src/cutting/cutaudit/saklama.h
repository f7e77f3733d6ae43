// The audit of one cutting file, and what it is kept by for the next job that writes the same file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cutting/cutaudit/cutaudit.h"
#include "cutting/cutaudit/okuma.h"
#include "formats/dxffile/dxffile.h"

namespace morvel::cutaudit {

/// Everything that the audit of one file reads.
struct DenetimGirdisi {
  std::string icerik;  ///< content_digest of the bytes audited.
  double kenar = 0;
  double bosluk = 0;
  const std::optional<Adetler>* beklenen = nullptr;
};

/// The audit itself, kept by nobody: what dxf_denetle gives where nothing is kept.
std::vector<DenetimSatiri> dosyayi_denetle(const std::filesystem::path& dosya, double kenar, double bosluk,
                                           const std::optional<Adetler>& beklenen);
/// The same of a drawing already read.
std::vector<DenetimSatiri> cizimi_denetle(dxffile::Document okunan, double kenar, double bosluk,
                                          const std::optional<Adetler>& beklenen);
/// The same of what a file's tagged entities hold.
std::vector<DenetimSatiri> icerigi_denetle(const KesimDosyasi& icerik, double kenar, double bosluk,
                                           const std::optional<Adetler>& beklenen);

}  // namespace morvel::cutaudit
