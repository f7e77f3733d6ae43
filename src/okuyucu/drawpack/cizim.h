// Internal: what one drawing of a package says: its title block and the rows of its parts table.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/pdf/pdf.h"

namespace morvel::drawpack {

/// Words whose tops differ by less stand on one line.
inline constexpr double SATIR_YUKSEKLIGI_PT = 2.5;

/// What the title block does not give is empty.
struct AntetAlanlari {
  std::string ad;
  std::string id;
  std::string rev;
  std::string malzeme;
  std::string aciklama;  ///< On a part drawing, the raw-material code.
  std::string tur;       ///< "ASSEM" or "PART", as a rule.
  std::optional<double> kg;
  double kg_payi = 0;  ///< Half a unit in the last decimal that the weight is printed to.
};

struct ListeSatiri {
  int item = 0;
  std::string id;
  std::string rev;
  std::string ad;
  double kg = 0;  ///< Of one piece.
  double adet = 0;
  std::string sorun = {};  ///< Why a figure of the row was refused; the row then counts none.
  double kg_payi = 0;      ///< Half a unit in the last decimal that the weight is printed to.

  bool operator==(const ListeSatiri&) const = default;
};

struct CizimBilgisi : AntetAlanlari {
  std::vector<ListeSatiri> satirlar;  ///< By `item`.
};

/// Half a unit in the last decimal of a figure as printed with a decimal point: "0.720" gives 0.0005, "3" gives 0.5.
double yuvarlama_payi(std::string_view rakam);

/// Whether a word looks like a revision: one or two capitals or digits.
bool revizyon_mu(std::string_view kelime);

/// The title block, which begins at the lowest NAME that has REVISION on its line.
AntetAlanlari antet(const pdf::Page& sayfa, std::span<const pdf::Word> kelimeler);

/// The rows above every header ITEM ... WEIGHT ... QTY, from the header upward. Lines of another shape are skipped;
/// a row whose weight or quantity does not read as a figure of its kind says why. A part number is every word under
/// the ITEM ID title, so one with a space in it is read whole.
std::vector<ListeSatiri> parca_listesi(std::span<const pdf::Word> kelimeler);

/// The first page's title block and the rows of all pages, as far as they can be read; never null. Without a part
/// number in the title block, that and the revision come from the file name, which also gives back the first words of
/// a number with a space in it. Throws only when there is no PDF reader.
std::shared_ptr<const CizimBilgisi> cizim_oku(const std::filesystem::path& dosya);
/// The same for each file, several at a time: nearly all of a reading is spent waiting for the PDF reader to start.
std::vector<std::shared_ptr<const CizimBilgisi>> cizimleri_oku(std::span<const std::filesystem::path> dosyalar);

}  // namespace morvel::drawpack
