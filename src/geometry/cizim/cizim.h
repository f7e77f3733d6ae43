// Finds a part's drawing, contour and model files in the customer's folder, by the profile's file-name templates.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "model/kalem/kalem.h"

namespace morvel::cizim {

/// Stands before the name of a file that exists only under another revision than the item's.
inline constexpr std::string_view BASKA_REV = "≠rev: ";

/// The names in a drawing folder, listed once. A run over many items makes one and passes it for each.
class Klasor {
 public:
  /// No folder.
  Klasor() = default;
  /// No value, the empty path and a folder that is missing or unreadable all hold no names.
  explicit Klasor(const std::optional<std::filesystem::path>& yol);

  /// Whether there is such a folder.
  bool var() const { return !yol_.empty(); }

  /// The names that fit a wildcard pattern, ascending. Letter case is ignored.
  std::vector<std::string_view> eslesenler(std::string_view desen) const;

  /// The file that an entry of `cizim_dosyalari` names, whichever revision it is; no value for the empty entry.
  std::optional<std::filesystem::path> dosya_yolu(std::string_view girdi) const;

 private:
  struct Girdi {
    std::string anahtar;  ///< The name as it is compared.
    std::string ad;
  };

  std::filesystem::path yol_;
  std::vector<Girdi> girdiler_;  ///< Sorted by `anahtar`.
};

/// For each drawing kind of the profile ("DRW", "DXF", "CON", "STP"), in its order: a bare file name, BASKA_REV and a
/// name, or the empty text. Read it with `value_or(tur, "")`, since a profile need not declare every kind.
using CizimDosyaListesi = OrderedMap<std::string, std::string>;

/// Of the files of the item's own revision the shortest name wins; failing those, the last name of any revision.
/// Throws InvalidValue for a template with an unknown placeholder.
CizimDosyaListesi cizim_dosyalari(const Kalem& kalem, const Klasor& klasor, const profil::Profil& profil);

/// The same for a single item: lists the folder for this one call.
CizimDosyaListesi cizim_dosyalari(const Kalem& kalem, const std::optional<std::filesystem::path>& klasor,
                                  const profil::Profil& profil);

/// Whether an entry names a file of another revision.
inline bool baska_rev_mi(std::string_view girdi) { return girdi.starts_with(BASKA_REV); }

/// The file name of an entry: without BASKA_REV and otherwise whole, even when it holds ": " itself.
std::string dosya_adi(std::string_view girdi);

}  // namespace morvel::cizim
