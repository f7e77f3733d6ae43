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

/// A name of a drawing folder that is not read: a link that leads to no regular file or into the system's folders.
struct OkunmayanDosya {
  std::string ad;
  std::filesystem::path hedef;
  std::string neden;

  /// Says what is there in place of a drawing: "… konumuna bağlantı, bir sistem dosyası".
  std::string metin() const;
};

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

  /// The link left out of the names (see `disari_baglanti`) that the template `kalip` would have found for `kalem`,
  /// so that a drawing there that cannot be read is not taken for one that is missing.
  std::optional<OkunmayanDosya> okunmayan(const Kalem& kalem, std::string_view kalip) const;

 private:
  struct Girdi {
    std::string anahtar;  ///< The name as it is compared.
    std::string ad;
    std::string neden;  ///< Why a link left out is not read.
    std::filesystem::path hedef;
  };

  std::filesystem::path yol_;
  std::vector<Girdi> girdiler_;      ///< Sorted by `anahtar`.
  std::vector<Girdi> okunmayanlar_;  ///< Links that are not read, sorted likewise.
};

/// A link among a job's drawings that leads out of their folder, or nowhere: a customer's archive can hold one to
/// anything.
struct DisBaglanti {
  std::filesystem::path hedef;  ///< Where it leads, resolved as far as it exists.
  /// Why it is not read: it leads to no regular file, or into the system's own folders. Empty where it is read.
  std::string okunmama_nedeni;
};

/// Whether `girdi`, an entry of the drawing folder `klasor`, is such a link. `Klasor` lists none that is not read.
std::optional<DisBaglanti> disari_baglanti(const std::filesystem::path& girdi, const std::filesystem::path& klasor);

/// For each drawing kind of the profile ("DRW", "DXF", "CON", "STP"), in its order: a bare file name, BASKA_REV and a
/// name, or the empty text. Read it with `value_or(tur, "")`, since a profile need not declare every kind.
using CizimDosyaListesi = OrderedMap<std::string, std::string>;

/// What one drawing kind found for an item: the entry, or the names of the drawings that answer it alike.
struct CizimSecimi {
  std::string girdi;                 ///< As in CizimDosyaListesi; empty while several answer.
  std::vector<std::string> adaylar;  ///< Two or more names, ascending, of which none was taken.
};

/// For each drawing kind of the profile, in its order.
using CizimSecimleri = OrderedMap<std::string, CizimSecimi>;

/// Which file answers an item, for each drawing kind. A template that needs the item's number or drawing number
/// finds nothing while that is empty. Of the files of the item's own revision a name that only lengthens another's
/// ("123-flat.pdf" beside "123.pdf") gives way to it; where the template leaves the revision to a wildcard, names
/// that spell the item's revision as a word ("BR5_C.pdf" for rev C) outvote the rest. Names still left beside each
/// other are rival drawings: none is taken, and all are named. Failing any file of the item's revision, the last
/// name of any revision, marked. Throws InvalidValue for a template with an unknown placeholder.
CizimSecimleri cizim_secimleri(const Kalem& kalem, const Klasor& klasor, const profil::Profil& profil);

/// What `cizim_secimleri` finds for the kind whose template is `kalip`.
CizimSecimi cizim_secimi(const Kalem& kalem, const Klasor& klasor, std::string_view kalip);

/// The link not read that stands where the profile's drawing of kind `tur` for `kalem` would be.
std::optional<OkunmayanDosya> okunmayan_dosya(const Kalem& kalem, const Klasor& klasor, const profil::Profil& profil,
                                              std::string_view tur);

/// The entries of the choices, kind by kind.
CizimDosyaListesi girdileri(const CizimSecimleri& secimler);

/// The entries of `cizim_secimleri`.
CizimDosyaListesi cizim_dosyalari(const Kalem& kalem, const Klasor& klasor, const profil::Profil& profil);

/// The same for a single item: lists the folder for this one call.
CizimDosyaListesi cizim_dosyalari(const Kalem& kalem, const std::optional<std::filesystem::path>& klasor,
                                  const profil::Profil& profil);

/// Whether an entry names a file of another revision.
inline bool baska_rev_mi(std::string_view girdi) { return girdi.starts_with(BASKA_REV); }

/// The file name of an entry: without BASKA_REV and otherwise whole, even when it holds ": " itself.
std::string dosya_adi(std::string_view girdi);

/// The finding for a kind whose rival drawings left it without a file: names them and says how to choose.
std::string adaylar_metni(std::string_view tur, const CizimSecimi& secim);

}  // namespace morvel::cizim
