// The files of one job: names that never clash, on which writer and audit agree, and saving.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "formats/dxffile/dxffile.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel::cutdoc {

/// Keeps the files of a run from overwriting each other, also on file systems that ignore letter case.
class DosyaAdlari {
 public:
  /// The name itself the first time, and after that with "_2", "_3"... before its extension.
  std::string ayir(const std::string& ad);

 private:
  std::unordered_set<std::string> ayrilanlar_;
};

/// The name of each group's cutting file; no value for a group that has nothing to draw.
std::vector<std::optional<std::string>> kesim_dosyalari(std::span<const GrupSonucu> sonuclar, std::string_view kok_ad);

/// The cutting file that holds all groups: "4711_Kesim_Listesi.dxf".
std::string birlesik_dosyasi(std::string_view kok_ad);

/// Saves the drawing in `klasor` so that it opens on all that is drawn, and gives its path.
std::filesystem::path kaydet(dxffile::Document& doc, const std::filesystem::path& klasor, std::string_view ad);

}  // namespace morvel::cutdoc
