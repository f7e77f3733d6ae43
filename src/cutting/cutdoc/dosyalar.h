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

/// A cutting file that was saved and whose drawing is held no longer, but for what is drawn into it after
/// (`cizim.document`): a job's files are read again and drawn into once more, and need not be held meanwhile.
struct KaydedilenDosya {
  dxffile::SavedDrawing cizim;
  /// The box of all that the file draws, to which what is drawn after is added; none for an empty drawing. Where a
  /// text could not be measured, neither can the drawing once more be drawn into it, and its view stays.
  std::optional<Box2> kapsam;
  bool olculdu = false;
};

/// Saves as `kaydet` does and lets go of what the file now holds; on failure the drawing is as it was.
KaydedilenDosya kaydet_ve_birak(dxffile::Document& doc, const std::filesystem::path& klasor, std::string_view ad);
/// Saves the file again with what was drawn into it since, as `kaydet` would save the whole drawing, and gives its
/// path. Throws as `dxffile::save_again` does.
std::filesystem::path yeniden_kaydet(KaydedilenDosya& dosya);

}  // namespace morvel::cutdoc
