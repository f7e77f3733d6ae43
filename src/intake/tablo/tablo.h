// The raw tables of a parts list: a workbook's rows, and a PDF page's lines.
#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/cell.h"
#include "base/ordered_map.h"
#include "formats/pdf/pdf.h"

namespace morvel::tablo {

using MetinSatiri = std::vector<std::string>;

/// From the sheet's first row on. A row ends at its last value.
using Satirlar = std::vector<Row>;
using Sayfalar = OrderedMap<std::string, Satirlar>;

/// A merged range over more than one row: the cells under its first row show the user a value that they do not hold.
struct BirlesikAlan {
  std::string ad;     ///< "D5:D6"
  std::string deger;  ///< What its first cell holds, as text.
};

/// What a sheet keeps from the user, or shows otherwise than its cells hold. Rows and columns from 0.
struct SayfaGorunumu {
  std::vector<int> gizli_satirlar;  ///< From 1. They are read.
  std::vector<int> gizli_sutunlar;  ///< From 1, those that held a value. They are emptied.
  std::vector<BirlesikAlan> birlesikler;
  /// By row and column, the place in `birlesikler` of the range that covers the cell under its first row.
  std::map<std::pair<std::size_t, std::size_t>, std::size_t> kapsananlar;
  /// A formula that no program has computed reads as an empty cell: by row and column, its text.
  std::map<std::pair<std::size_t, std::size_t>, std::string> hesaplanmamislar;

  /// Why a cell holds no value of its own although the user may see one there; none for any other cell.
  std::optional<std::string> degersiz(std::size_t satir, std::size_t sutun) const;
};

struct Gorunum {
  std::vector<std::string> gizli_sayfalar;  ///< Left out of the sheets read.
  OrderedMap<std::string, SayfaGorunumu> sayfalar;
};

/// The visible sheets by name, in workbook order, as the user sees them: the cells of hidden columns are empty, the
/// rows that a sheet hides are read. An empty cell has no value, and a whole number is always an integer. What the
/// user does not see, or sees otherwise, is told in `gorunum` where it is given.
Sayfalar sayfalari_oku(const std::filesystem::path& yol, Gorunum* gorunum = nullptr);

/// A workbook as `sayfalari_oku` reads it, with what the user does not see.
struct Kitap {
  Sayfalar sayfalar;
  Gorunum gorunum;
  /// Why the view could not be told, as for a sheet of too many merged cells; the sheets are read without it.
  std::exception_ptr gorunum_hatasi = {};

  /// Throws what stopped the view.
  const Gorunum& gorunumu() const;
};

/// The workbooks of one job, each parsed once by the digest of its bytes, whichever of the job's readers asks for it
/// first: the recognition of its profile, the guess of its layout and the reading of its list.
class Kitaplar {
 public:
  /// Throws as `sayfalari_oku` does, each time it is asked.
  const Kitap& oku(const std::filesystem::path& yol);

 private:
  std::map<std::string, std::unique_ptr<const Kitap>, std::less<>> okunanlar_;
};

/// The rows of the first visible sheet, read as by `sayfalari_oku`.
Satirlar satirlari_oku(const std::filesystem::path& yol);

/// A row that only rules the list off: its filled cells hold no letter or digit ("---", "====").
bool ayirici_mi(const MetinSatiri& metinler);

/// Each cell as text; the empty text for an empty cell.
MetinSatiri metin_satiri(const Row& satir);
/// The same for the first `adet` rows, as far as there are any.
std::vector<MetinSatiri> metin_satirlari(const Satirlar& satirlar, std::size_t adet);

/// The widest gap in points inside one word of a parts list, whose columns stand close together.
inline constexpr double KELIME_ARALIGI = 1.5;

using PdfSatiri = std::vector<pdf::Word>;

/// The lines of a page from top to bottom, none empty, each from left to right.
std::vector<PdfSatiri> satirlara_bol(std::vector<pdf::Word> kelimeler);

}  // namespace morvel::tablo
