// Internal: the files beside an assembly, found by name whatever their letter case.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace morvel::nativecad {

inline constexpr std::string_view PARCA_UZANTISI = ".sldprt";
inline constexpr std::string_view MONTAJ_UZANTISI = ".sldasm";
/// The CAD program's own drawing of a part.
inline constexpr std::string_view CIZIM_UZANTISI = ".slddrw";

/// Whether the file has that extension, given in lower case.
bool uzantisi(const std::filesystem::path& dosya, std::string_view uzanti);

/// The file name of a path stored on any platform, without the CAD program's extension.
std::string yol_adi(std::string_view kayitli_yol);

/// A folder, listed once. One that cannot be listed is empty.
class Klasor {
 public:
  explicit Klasor(const std::filesystem::path& yol);

  /// The first file that is named by a candidate and an extension; each candidate is tried with all extensions.
  std::optional<std::filesystem::path> bul(std::initializer_list<std::string_view> adaylar,
                                           std::initializer_list<std::string_view> uzantilar) const;

  /// Whether there is a drawing of the part: the CAD program's `ad`.slddrw, or a cutting drawing `ad`.dxf or
  /// `ad`_*.dxf (or `ad`_*.slddrw).
  bool cizim_var(std::string_view ad) const;

 private:
  // Both go by the whole name in lower case.
  std::unordered_map<std::string, std::filesystem::path> dosyalar_;
  std::set<std::string> cizimler_;
};

}  // namespace morvel::nativecad
