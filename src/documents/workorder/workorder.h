// The shop's work orders for cutting, bending, welding, painting and final assembly: their rows, their summary and
// their printable pages. The order form for a supplier is in siparis_formu.h.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/analiz/kayit.h"
#include "base/cell.h"
#include "costing/operasyon/operasyon.h"
#include "intake/cizim/cizim.h"
#include "model/antet/antet.h"
#include "model/kalem/kalem.h"
#include "model/nestkayit/ayar.h"

namespace morvel::workorder {

inline constexpr std::array<std::string_view, 10> BASLIKLAR{
    "İş emri", "Operasyon", "Grup", "ObjektId", "Ad", "Adet", "Malzeme / Kalınlık", "Süre (saat)", "Belgeler", "Not"};

/// Number formats by column, counted from 1.
inline constexpr std::array<std::pair<int, std::string_view>, 2> BICIMLER{{{6, "0.###"}, {8, "0.00"}}};

/// One part or group on a work order. The rows of one order share its number.
struct WorkorderSatiri {
  std::string is_emri = {};    ///< "A100-K01"
  std::string operasyon = {};  ///< "Kesim", "Büküm", "Kaynak", "Boya / Kaplama" or "Montaj".
  std::string grup = {};       ///< What the order is about: a sheet, a bend, a welded group, a coating or the product.
  std::string objekt_id = {};
  std::string ad = {};
  Cell adet = {};  ///< A whole number prints as 4, a real as 4.0, and no value as nothing.
  std::string malzeme = {};
  std::optional<double> saat = {};
  std::string belge = {};  ///< The drawing file to work from.
  std::string not_ = {};
  /// The drawing is there but could not be read: it is still cited, since a viewer may open it, and marked.
  bool belge_okunamadi = false;

  /// The cells under BASLIKLAR.
  Row satir() const;
};

/// The mark after a cited drawing that is there but could not be read, in the drawing check's word.
inline constexpr std::string_view OKUNAMAYAN_BELGE = "okunamadı";

/// A cited file as the floor reads it: "X_DRW.pdf (okunamadı)" in `dil` when it could not be read, else its name.
std::string belge_metni(std::string_view dosya, bool okunamadi, std::string_view dil = "tr");

/// The drawing files of each part number.
using CizimHaritasi = std::unordered_map<std::string, cizim::CizimDosyaListesi>;

/// An order for each thickness and grade group (K), bent part (B), welded group (W) and coating (P), and one for the
/// final assembly (M), in this order. With the settings that nesting had, the cut groups are those of its sheets.
std::vector<WorkorderSatiri> is_emirleri(const Bom& bom, const analiz::HammaddeAnalizi& ha,
                                         const operasyon::OperasyonSonucu& op, const CizimHaritasi& cizim = {},
                                         const NestingAyari& nesting_ayari = {});

inline constexpr std::array<std::string_view, 6> OZET_BASLIKLAR{"İş emri", "Operasyon",   "Grup",
                                                                "Kalem",   "Toplam adet", "Süre (saat)"};

/// One work order, its sums rounded as they are shown.
struct WorkorderOzetSatiri {
  std::string is_emri = {};
  std::string operasyon = {};
  std::string grup = {};
  int kalem = 0;           ///< Its rows.
  double toplam_adet = 0;  ///< Of all its rows: a welded group counts beside its members.
  double saat = 0;

  /// The cells under OZET_BASLIKLAR.
  Row satir() const;
};

/// The orders as they first appear in `satirlar`.
std::vector<WorkorderOzetSatiri> workorder_ozeti(std::span<const WorkorderSatiri> satirlar);

/// One HTML document with an A4 page for each order. `baslangic` is the start of the plan, printed as it is given.
/// The document is English when `dil` is exactly "en": its words, and the words that the engine wrote into the rows
/// (operations, groups, notes), the list's own texts aside.
std::string workorder_html(std::span<const WorkorderSatiri> satirlar, const Firma& firma, const KokBilgisi& kok,
                           std::string_view baslangic = {}, std::string_view dil = "tr");

}  // namespace morvel::workorder
